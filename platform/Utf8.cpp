/*
 * Decodes UTF-8 strictly and encodes it back. One decoder serves both the conversion, which puts
 * U+FFFD where it fails, and the validity check, which stops at the first failure.
 */
#include "platform/Utf8.h"

namespace velmora {

namespace {
constexpr char32_t Replacement = 0xFFFD;

// Decodes one character at i and moves i past it; false for an invalid sequence.
bool DecodeOne(const std::string& s, std::size_t& i, char32_t& out) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  int extra = 0;
  char32_t ch = 0;
  // The smallest character that needs this many bytes; anything below it is an overlong form.
  char32_t least = 0;
  if (lead < 0x80) {
    out = lead;
    ++i;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, ch = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, ch = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, ch = lead & 0x07, least = 0x10000;
  } else {
    // Every failure skips a single byte, so decoding resumes at the next one: E3 81 41 gives
    // U+FFFD twice, then "A".
    ++i;
    return false;
  }
  if (s.size() - i <= static_cast<std::size_t>(extra)) {  // cut short
    ++i;
    return false;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char next = byte(i + static_cast<std::size_t>(k));
    if ((next & 0xC0) != 0x80) {
      ++i;
      return false;
    }
    // Each following byte adds six bits: E3 81 82 goes 0x3, 0xC1, 0x3042.
    ch = (ch << 6) | (next & 0x3F);
  }
  // Refuses overlong forms, surrogates and values past Unicode's end: C1 81 would decode to 0x41,
  // below the least 0x80.
  if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) {
    ++i;
    return false;
  }
  i += static_cast<std::size_t>(extra) + 1;
  out = ch;
  return true;
}
}  // namespace

std::u32string Utf8ToChars(const std::string& utf8) {
  std::u32string chars;
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t ch = 0;
    chars.push_back(DecodeOne(utf8, i, ch) ? ch : Replacement);
  }
  return chars;
}

bool IsValidUtf8(const std::string& bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    char32_t ch = 0;
    if (!DecodeOne(bytes, i, ch)) return false;
  }
  return true;
}

std::string CharToUtf8(char32_t ch) {
  std::string out;
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    // Four, six and six bits: U+FFFD becomes EF BF BD.
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
  return out;
}

std::string CharsToUtf8(const std::u32string& chars) {
  std::string out;
  for (char32_t ch : chars) out += CharToUtf8(ch);
  return out;
}

}  // namespace velmora
