#include "platform/ShiftJis.h"

#include "platform/ShiftJisSystem.h"
#include "platform/Utf8.h"

namespace velmora {

namespace {

// The character as a saved file stores it: its code, or "?" where Shift-JIS has none.
void AppendStored(char32_t ch, std::string& out) {
  if (!AppendSjisOf(ch, out)) out += '?';
}

}  // namespace

int SjisByteCount(char32_t ch) { return ch < 0x80 || (ch >= 0xFF61 && ch <= 0xFF9F) ? 1 : 2; }

int SjisByteCount(const std::string& utf8) {
  int bytes = 0;
  for (char32_t ch : Utf8ToChars(utf8)) bytes += SjisByteCount(ch);
  return bytes;
}

std::string CutToSjisBytes(const std::string& utf8, int bytes) {
  const std::u32string chars = Utf8ToChars(utf8);
  std::size_t kept = 0;
  // Every character takes a byte at least, so the loop ends within bytes + 1 of them.
  for (std::size_t used = 0; kept < chars.size(); ++kept) {
    std::string stored;
    AppendStored(chars[kept], stored);
    if (used + stored.size() > static_cast<std::size_t>(bytes)) break;
    used += stored.size();
  }
  if (kept == chars.size()) return utf8;
  return CharsToUtf8(chars.substr(0, kept));
}

bool SjisEncodable(char32_t ch) {
  if (ch < 0x80) return true;
  std::string out;
  return AppendSjisOf(ch, out);
}

std::string Utf8ToSjis(const std::string& utf8) {
  // One character at a time: one that Shift-JIS has no code for then costs no more than the
  // others, where a whole-text conversion would start over after each.
  std::string out;
  for (const char32_t ch : Utf8ToChars(utf8)) AppendStored(ch, out);  // invalid bytes become U+FFFD
  return out;
}

bool SjisToUtf8(const std::string& sjis, std::string& utf8) {
  utf8.clear();
  std::size_t consumed = 0;
  bool valid = true;
  while (!AppendUtf8Of(sjis, consumed, utf8)) {
    valid = false;
    utf8 += CharToUtf8(0xFFFD);
    ++consumed;
  }
  return valid;
}

}  // namespace velmora
