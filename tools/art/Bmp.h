// Writes pictures as uncompressed Windows bitmaps: opaque ones in 24 bits, icons in 32 with alpha.
#pragma once

#include <string>
#include <vector>

#include "Surface.h"

namespace art {

// Bottom-up rows, BGR order, each row padded to a multiple of 4 bytes.
std::vector<unsigned char> encodeBmp(const Surface& picture);
// With its transparency: 32-bit bitmap with an alpha mask (a version 4 header), straight
// (not premultiplied) colours, for the windows' icons.
std::vector<unsigned char> encodeBmpWithAlpha(const Surface& picture);
void writeFile(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace art
