#include <iconv.h>

#include <cerrno>
#include <stdexcept>

#include "platform/ShiftJisSystem.h"
#include "platform/Utf8.h"

namespace velmora {

namespace {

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
