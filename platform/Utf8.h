#pragma once
// UTF-8 to characters and back. Bytes that are not valid UTF-8 become U+FFFD.

#include <string>

namespace velmora {

std::u32string Utf8ToChars(const std::string& utf8);
std::string CharsToUtf8(const std::u32string& chars);
std::string CharToUtf8(char32_t ch);
bool IsValidUtf8(const std::string& bytes);

}  // namespace velmora
