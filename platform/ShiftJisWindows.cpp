#include <windows.h>

#include <algorithm>
#include <iterator>

#include "platform/ShiftJisSystem.h"
#include "platform/Utf8.h"

namespace velmora {

namespace {

constexpr UINT CodePage = 932;

// Code page 932 as iconv has it, where Windows' own table differs: iconv also stores these
// characters (their look-alikes' codes; they read back as the look-alikes)...
struct OneWay {
  char32_t Char;
  unsigned Code;
};
constexpr OneWay StoredAsLookAlike[] = {
    {0x00A2, 0x8191}, {0x00A3, 0x8192}, {0x00A5, 0x5C},   {0x00AC, 0x81CA}, {0x2014, 0x815C},
    {0x2016, 0x8161}, {0x203E, 0x7E},   {0x2212, 0x817C}, {0x301C, 0x8160},
};
// ...and has no character for these single bytes, which Windows reads as U+0080 and
// private-use characters.
constexpr unsigned char Undefined[] = {0x80, 0xA0, 0xFD, 0xFE, 0xFF};

bool IsUndefined(unsigned char byte) { return std::find(std::begin(Undefined), std::end(Undefined), byte) != std::end(Undefined); }

void AppendCode(unsigned code, std::string& out) {
  if (code > 0xFF) out += static_cast<char>(code >> 8);
  out += static_cast<char>(code & 0xFF);
}

bool IsLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

}  // namespace

bool AppendSjisOf(char32_t ch, std::string& sjis) {
  for (const OneWay& oneWay : StoredAsLookAlike)
    if (oneWay.Char == ch) {
      AppendCode(oneWay.Code, sjis);
      return true;
    }
  if (ch > 0xFFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return false;
  const wchar_t wide = static_cast<wchar_t>(ch);
  char bytes[2];
  BOOL usedDefault = FALSE;
  const int n = ::WideCharToMultiByte(CodePage, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, sizeof bytes, nullptr, &usedDefault);
  if (n <= 0 || usedDefault) return false;
  if (n == 1 && IsUndefined(static_cast<unsigned char>(bytes[0]))) return false;
  sjis.append(bytes, static_cast<std::size_t>(n));
  return true;
}

bool AppendUtf8Of(const std::string& sjis, std::size_t& consumed, std::string& utf8) {
  while (consumed < sjis.size()) {
    const unsigned char first = static_cast<unsigned char>(sjis[consumed]);
    if (IsUndefined(first)) return false;
    const int length = IsLeadByte(first) ? 2 : 1;
    if (consumed + static_cast<std::size_t>(length) > sjis.size()) return false;  // cut off
    wchar_t wide[2];
    const int n = ::MultiByteToWideChar(CodePage, MB_ERR_INVALID_CHARS, sjis.data() + consumed, length, wide, 2);
    if (n != 1) return false;
    utf8 += CharToUtf8(static_cast<char32_t>(wide[0]));
    consumed += static_cast<std::size_t>(length);
  }
  return true;
}

}  // namespace velmora
