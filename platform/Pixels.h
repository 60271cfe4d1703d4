#pragma once
// Whole-pixel magnification: each pixel of a picture becomes a square of scale x scale
// pixels, so pixel art stays exact at any integer scale. Both surfaces are 32-bit.

#include "platform/Types.h"

struct SDL_Surface;

namespace velmora {

// Copies the area of the source, magnified, with its top-left corner at (x, y) of the
// target (in the target's pixels); what falls outside the target is left out.
void Magnify(SDL_Surface* source, const TRect& area, SDL_Surface* target, int x, int y, int scale);

// The other way: one pixel of every scale x scale square of the source, into the target
// (scale times smaller), for drawing that is done at 1x and then magnified.
void Reduce(SDL_Surface* source, SDL_Surface* target, int scale);

}  // namespace velmora
