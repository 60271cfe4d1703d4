// Checks of the finished pictures against what the game does with them.
// Each throws with a message naming the picture that fails.
#pragma once

#include "Pieces.h"
#include "Surface.h"

namespace art {

// The white-masked coin hand and the blue-masked tray levels show no halo
// and no holes when drawn the way the game draws them.
void checkMaskedPictures(const Surface& sheet);
// Pictures drawn over one another at run time agree where they overlap.
void checkOverlaysFit(const Surface& sheet);
// Symbol cells have their shade's background and a clear top and bottom.
void checkSymbols(const Surface& sheet);
// Hot spots lie on the hand, and the hand's rim is dark.
void checkCursor(const Surface& picture, int hotX, int hotY, bool pointing, const char* name);

}  // namespace art
