#pragma once
// The system's own Shift-JIS (code page 932) tables, one file per system: iconv on POSIX
// systems, the code page functions on Windows. Both give the same bytes.

#include <cstddef>
#include <string>

namespace velmora {

// Appends the character's Shift-JIS bytes; false, appending nothing, when it has none.
bool AppendSjisOf(char32_t ch, std::string& sjis);
// Converts the bytes from consumed on, appending UTF-8; false when it stops at bytes that
// are not Shift-JIS, with consumed telling where.
bool AppendUtf8Of(const std::string& sjis, std::size_t& consumed, std::string& utf8);

}  // namespace velmora
