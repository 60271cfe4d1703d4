/*
 * Hands the UTF-8 path to fopen unchanged; failure returns null.
 */
#include "platform/OpenFile.h"

namespace velmora {

std::FILE* OpenFile(const std::string& utf8Path, const char* mode) { return std::fopen(utf8Path.c_str(), mode); }

}  // namespace velmora
