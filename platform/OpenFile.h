#pragma once
// A C stream on a file named by its UTF-8 path (one file per system: Windows opens it by its
// UTF-16 name, where the narrow fopen would read the name in the machine's code page).

#include <cstdio>
#include <string>

namespace velmora {

std::FILE* OpenFile(const std::string& utf8Path, const char* mode);

}  // namespace velmora
