#include "platform/ShiftJis.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

#include "platform/Utf8.h"

namespace velmora {

namespace {

// One conversion descriptor per direction and call; cheap enough for a settings file.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts from consumed on, appending to out; false when it stops at bytes it cannot
  // convert, with consumed telling where. The work is in proportion to what it converts.
  bool Convert(const std::string& in, std::size_t& consumed, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // initial state
    char* src = const_cast<char*>(in.data()) + consumed;
    std::size_t srcLeft = in.size() - consumed;
    char buffer[4096];
    bool ok = true;
    while (srcLeft > 0) {
      char* dst = buffer;
      std::size_t dstLeft = sizeof buffer;
      const std::size_t result = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buffer, static_cast<std::size_t>(dst - buffer));
      if (result != static_cast<std::size_t>(-1)) continue;
      if (errno == E2BIG) continue;  // the buffer is full: go on with an empty one
      ok = false;
      break;
    }
    consumed = in.size() - srcLeft;
    return ok;
  }

 private:
  iconv_t cd_;
};

// The character as a saved file stores it: its code, or "?" where Shift-JIS has none.
void AppendStored(Converter& toSjis, char32_t ch, std::string& out) {
  std::size_t consumed = 0;
  if (!toSjis.Convert(CharToUtf8(ch), consumed, out)) out += '?';
}

}  // namespace

int SjisByteCount(char32_t ch) { return ch < 0x80 || (ch >= 0xFF61 && ch <= 0xFF9F) ? 1 : 2; }

int SjisByteCount(const std::string& utf8) {
  int bytes = 0;
  for (char32_t ch : Utf8ToChars(utf8)) bytes += SjisByteCount(ch);
  return bytes;
}

std::string CutToSjisBytes(const std::string& utf8, int bytes) {
  Converter toSjis("CP932", "UTF-8");
  const std::u32string chars = Utf8ToChars(utf8);
  std::size_t kept = 0;
  // Every character takes a byte at least, so the loop ends within bytes + 1 of them.
  for (std::size_t used = 0; kept < chars.size(); ++kept) {
    std::string stored;
    AppendStored(toSjis, chars[kept], stored);
    if (used + stored.size() > static_cast<std::size_t>(bytes)) break;
    used += stored.size();
  }
  if (kept == chars.size()) return utf8;
  return CharsToUtf8(chars.substr(0, kept));
}

bool SjisEncodable(char32_t ch) {
  if (ch < 0x80) return true;
  Converter toSjis("CP932", "UTF-8");
  const std::string in = CharToUtf8(ch);
  std::size_t consumed = 0;
  std::string out;
  return toSjis.Convert(in, consumed, out) && consumed == in.size();
}

std::string Utf8ToSjis(const std::string& utf8) {
  // One character at a time: one that Shift-JIS has no code for then costs no more than the
  // others, where a whole-text conversion would start over after each.
  Converter toSjis("CP932", "UTF-8");
  std::string out;
  for (const char32_t ch : Utf8ToChars(utf8)) AppendStored(toSjis, ch, out);  // invalid bytes become U+FFFD
  return out;
}

bool SjisToUtf8(const std::string& sjis, std::string& utf8) {
  Converter toUtf8("UTF-8", "CP932");
  utf8.clear();
  std::size_t consumed = 0;
  bool valid = true;
  while (!toUtf8.Convert(sjis, consumed, utf8)) {
    valid = false;
    utf8 += CharToUtf8(0xFFFD);
    ++consumed;
  }
  return valid;
}

}  // namespace velmora
