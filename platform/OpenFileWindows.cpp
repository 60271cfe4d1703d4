/*
 * Converts path and mode to wide strings for _wfopen, whose null on failure is passed on.
 */
#include "platform/OpenFile.h"

#include "platform/Paths.h"

namespace velmora {

std::FILE* OpenFile(const std::string& utf8Path, const char* mode) {
  const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));  // ASCII
  return ::_wfopen(PathOf(utf8Path).c_str(), wideMode.c_str());
}

}  // namespace velmora
