#pragma once
// Shift-JIS (code page 932), the encoding of the settings file and the unit of the name
// field's length limit. Conversion goes through the system's own tables (ShiftJisSystem.h).

#include <string>

namespace velmora {

// Bytes a character takes in Shift-JIS: ASCII and half-width katakana 1, others 2.
int SjisByteCount(char32_t ch);
int SjisByteCount(const std::string& utf8);
// The longest start of the text that a saved file stores in at most the given bytes (a
// character Shift-JIS cannot store takes the one byte of its "?"), ending between
// characters; text that fits is returned as it is.
std::string CutToSjisBytes(const std::string& utf8, int bytes);
// Whether Shift-JIS can store the character at all.
bool SjisEncodable(char32_t ch);

// UTF-8 to Shift-JIS; a character Shift-JIS cannot store becomes "?".
std::string Utf8ToSjis(const std::string& utf8);
// Shift-JIS to UTF-8. Returns false, and converts what it can with U+FFFD for the rest,
// when the bytes are not valid Shift-JIS.
bool SjisToUtf8(const std::string& sjis, std::string& utf8);

}  // namespace velmora
