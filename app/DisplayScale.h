#pragma once
// The windows' scale as the player may have it: where the scale keys lead, which factors the
// menu offers, and the scale at start. A larger scale is taken only when the screen holds the
// machine at it; a smaller one always, so that the windows can be brought back onto a screen
// that cannot hold them (a smaller screen since the scale was chosen).

#include <vector>

#include "app/FaceLayout.h"

namespace velmora {

class TIniFile;

// The largest scale at which the screen holds the machine window (at a width of its own).
int LargestScaleForTheMachine(int width = FaceWidth);
// Whether the windows may go from the current scale to the factor.
bool ScaleAllowed(int factor, int current, int largest);
// Where a run of scale steps (+1 Ctrl+Plus, -1 Ctrl+Minus) leads, step by step: each one the
// screen does not allow is left out.
int ScaleAfterSteps(int current, const std::vector<int>& steps, int largest);
// At start: the scale kept in the settings, as far as the screen holds the machine at it; at
// first (none kept), the largest at which the machine with its data panel fits with a margin.
int ScaleAtStart(const TIniFile& settings);

}  // namespace velmora
