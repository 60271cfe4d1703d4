#include "reels/ReelStrips.h"

namespace velmora {

namespace {

// Walks down the strip from the window start, wrapping from index 0 to 20.
void FillWindow(const std::int32_t (&strip)[StripLength], std::int32_t reelPos, std::int32_t (&window)[7]) {
  std::int32_t index = WindowStart(reelPos);
  for (auto& cell : window) {
    cell = strip[index];
    index = index == 0 ? StripLength - 1 : index - 1;
  }
}

}  // namespace

void FillSymbolWindows(MachineState& m) {
  for (int r = 0; r < 3; ++r) FillWindow(ReelStrip[r], m.ReelPos[r], m.SymbolWindow[r]);
}

void FillJacWindows(MachineState& m) {
  for (int r = 0; r < 3; ++r) FillWindow(JacStrip[r], m.ReelPos[r], m.JacWindow[r]);
}

void FillAllWindows(MachineState& m) {
  FillSymbolWindows(m);
  FillJacWindows(m);
}

}  // namespace velmora
