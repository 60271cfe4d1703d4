// Stop control of JAC games: only the middle row and only the JAC marks count. With the JAC
// win granted every reel brings a mark to the middle row; without it the first two reels
// stop where pressed and the last keeps its mark off the middle row. No random numbers.

#include "machine/ReelStrips.h"
#include "reels/StopControl.h"
#include "reels/StopTerms.h"

namespace velmora {

SlideChoice JacStopChoice(const StopDecisionInput& in) {
  const StopView at(in);
  const auto middleMarked = [&](int s) { return at.JacMark(at.Reel(), MiddleRow, s) == 1; };
  if (in.FlagJac == 1) return SmallestSlide(middleMarked);
  if (!at.IsLast()) return SlideChoice{0};
  return SmallestSlide([&](int s) { return !middleMarked(s); });
}

void StopReelJac(MachineState& m) {
  FillJacWindows(m);
  for (int r = 0; r < ReelCount; ++r) {
    if (m.StopPressed[static_cast<std::size_t>(r)] != 1) continue;
    SettleStop(m, r, JacStopChoice(StopDecisionInputOf(m, r)).Take(m));
  }
}

}  // namespace velmora
