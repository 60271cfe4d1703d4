// Writes opaque pictures as uncompressed 24-bit Windows bitmaps.
#pragma once

#include <string>
#include <vector>

#include "Surface.h"

namespace art {

// Bottom-up rows, BGR order, each row padded to a multiple of 4 bytes.
std::vector<unsigned char> encodeBmp(const Surface& picture);
void writeFile(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace art
