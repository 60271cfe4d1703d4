// The menu window's background tile: a grey, finely grained wall.
#pragma once

#include "Surface.h"

namespace art {

constexpr int kWallWidth = 211;
constexpr int kWallHeight = 115;

// Every texture layer wraps at the tile's edges, so the tile repeats
// without seams.
Surface wallPicture();

}  // namespace art
