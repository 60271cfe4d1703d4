#pragma once
// The ten hit numbers the 23 ms timer keeps re-drawing. Each lottery draw wins when it comes
// out equal to its hit number. The generator draws them itself when it pays owed timer runs,
// so they live beside it.

#include "machine/MachineState.h"

namespace velmora {

// The ten numbers from the current setting, one draw each.
void DrawHitNumbers(MachineState& m);

}  // namespace velmora
