// Stop control of the BIG's small-role games: one rule, chosen by the fruit and JAC flags.
// The JAC marks count as a second kind of symbol, no search ever leaves a cherry on the left
// reel, and there is no fallback: what finds nothing slides the full 4.

#include "machine/ReelStrips.h"
#include "reels/StopControl.h"
#include "reels/StopTerms.h"

namespace velmora {

namespace {

// Chest and ship alike: a first reel gets one entry even when it shows both.
int FruitEntries(const StopView& at, int s) {
  if (at.IsFirst()) return int{at.Shows(s, Chest) || at.Shows(s, Ship)};
  return at.LinesFor(s, Chest) + at.LinesFor(s, Ship);
}

int JacEntries(const StopView& at, int s) {
  if (at.IsFirst()) return int{at.ShowsJacMark(s)};
  return at.JacLines(s);
}

// What finds nothing slides the full 4.
template <class EntriesAt>
SlideChoice PickCherryFree(const StopView& at, EntriesAt entriesAt) {
  return SlideChoice::DrawFrom(ListOf([&](int s) { return at.LeftCherryFree(s) ? entriesAt(at, s) : 0; }))
      .value_or(SlideChoice{});
}

}  // namespace

SlideChoice BigStopChoice(const StopDecisionInput& in) {
  const StopView at(in);
  const bool fruit = in.FlagFruit == 1;
  const bool jac = in.FlagJac == 1;
  if (!fruit && !jac) return NothingDrawnSlide(at, true);
  if (fruit && !jac) return PickCherryFree(at, FruitEntries);
  if (jac && !fruit) return PickCherryFree(at, JacEntries);
  return {};  // both: the lottery never draws them together
}

namespace {

void StopReel(MachineState& m, int reel) {
  FillAllWindows(m);
  SettleStop(m, reel, BigStopChoice(StopDecisionInputOf(m, reel)).Take(m));
}

}  // namespace

void StopLeftReelBig(MachineState& m) { StopReel(m, 0); }
void StopMiddleReelBig(MachineState& m) { StopReel(m, 1); }
void StopRightReelBig(MachineState& m) { StopReel(m, 2); }

}  // namespace velmora
