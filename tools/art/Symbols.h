// The nine reel symbol pictures (80x48) in their three lightings.
#pragma once

#include "Surface.h"

namespace art {

// Picture k (0 red 7, 1 BAR, 2 cherry, 3 skull, 4 viking helmet, 5 chest,
// 6 ship, 7 chest with JAC, 8 ship with JAC); shade 0 lit on white,
// 1 shaded on light grey, 2 dark on darker grey.
Surface symbolPicture(int k, int shade);

// The red 7 alone, in the 80x48 cell's coordinates (the icon reuses it).
void paintRedSeven(cairo_t* cr);

// Lighting factor of a shade: the white background becomes this grey.
double shadeFactor(int shade);

}  // namespace art
