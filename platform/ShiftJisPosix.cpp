#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "platform/ShiftJisSystem.h"
#include "platform/Utf8.h"

namespace velmora {

namespace {

// The pieces of input iconv is handed at once: the shortest holds any character (two bytes of
// Shift-JIS, four of UTF-8), and what the longest converts to fits the output buffer.
constexpr std::size_t ShortestPiece = 16, LongestPiece = 1024;

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts from consumed on, appending to out; false when it stops at bytes it cannot
  // convert, with consumed telling where. iconv is handed the input a piece at a time, a
  // short piece first and longer ones while they convert whole: an iconv may look over all
  // it is handed at every call (the sanitizers' does), and a text with a bad byte every few
  // is converted up to each of them in turn. So a call's work is in proportion to what it
  // converts, and a whole text, however many bad bytes it holds, is read in one pass.
  bool Convert(const std::string& in, std::size_t& consumed, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // initial state
    char* src = const_cast<char*>(in.data()) + consumed;
    const char* const end = in.data() + in.size();
    std::size_t piece = ShortestPiece;
    char buffer[4096];
    while (src != end) {
      const auto rest = static_cast<std::size_t>(end - src);
      std::size_t srcLeft = std::min(piece, rest);
      const bool lastPiece = srcLeft == rest;
      char* dst = buffer;
      std::size_t dstLeft = sizeof buffer;
      const std::size_t result = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buffer, static_cast<std::size_t>(dst - buffer));
      if (result != static_cast<std::size_t>(-1)) {
        piece = std::min(2 * piece, LongestPiece);
        continue;
      }
      if (errno == E2BIG) continue;                  // the buffer is full: go on with an empty one
      if (errno == EINVAL && !lastPiece) continue;  // a character cut by the piece's end begins the next
      consumed = static_cast<std::size_t>(src - in.data());
      return false;
    }
    consumed = in.size();
    return true;
  }

 private:
  iconv_t cd_;
};

// One descriptor per direction and thread, opened at first use.
Converter& ToSjis() {
  static thread_local Converter converter("CP932", "UTF-8");
  return converter;
}
Converter& ToUtf8() {
  static thread_local Converter converter("UTF-8", "CP932");
  return converter;
}

}  // namespace

bool AppendSjisOf(char32_t ch, std::string& sjis) {
  std::size_t consumed = 0;
  return ToSjis().Convert(CharToUtf8(ch), consumed, sjis);
}

bool AppendUtf8Of(const std::string& sjis, std::size_t& consumed, std::string& utf8) {
  return ToUtf8().Convert(sjis, consumed, utf8);
}

}  // namespace velmora
