#pragma once
// The machine's own auto play: which reel's stop it presses in a frame, and at which reel
// positions, by the lottery flags drawn. The frame step (rules/FrameStep.h) asks it in every
// frame, the window's and the headless player's alike; the fast pace (players/FastPace.h)
// looks ahead in the same table.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "machine/MachineState.h"
#include "machine/ReelState.h"

namespace velmora {

// Reel positions (ReelPos) from First to Last, both included.
struct ReelSpan {
  std::int32_t First;
  std::int32_t Last;
  constexpr bool Holds(std::int32_t pos) const { return pos >= First && pos <= Last; }
};

// Where auto play presses one reel's stop: inside a span, or everywhere outside it.
struct ReelPress {
  ReelSpan Span;
  bool Inside;
  constexpr bool At(std::int32_t pos) const { return Span.Holds(pos) == Inside; }
};
constexpr ReelPress PressWithin(ReelSpan span) { return {span, true}; }
constexpr ReelPress PressOutside(ReelSpan span) { return {span, false}; }
inline constexpr ReelPress PressAnywhere = PressWithin(
    {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()});

// The spans of the press table. Of a reel pressed at a position, the three rows show after a
// slide of s the symbols that were s .. s + 2 cells up from the bottom row at the next boundary.
// BIG: the middle and right reels' 7 in the top row or up to three symbols above it.
inline constexpr ReelSpan BigSevenNear{48, 192};
// REG: the middle and right reels' BAR one to three symbols above the top row.
inline constexpr ReelSpan RegBarNear{672, 768};
// Single bonus: where each reel's stop is held back (the left reel's one position shows no
// skull or viking in any cell).
inline constexpr ReelSpan SingleLeftHeld{672, 672};
inline constexpr ReelSpan SingleMiddleHeld{577, 815};
inline constexpr ReelSpan SingleRightHeld{481, 863};
// Cherry: where each reel's stop is pressed.
inline constexpr ReelSpan CherryLeft{192, 816};
inline constexpr ReelSpan CherryMiddle{624, 720};
inline constexpr ReelSpan CherryRight{576, 672};

// Auto play's press table: for each flag, where the left, middle and right reels' stops are
// pressed. With the fruit or the JAC drawn, or nothing, every stop is pressed anywhere
// (AutoStopsAnywhere).
using FlagPresses = std::array<ReelPress, ReelCount>;
struct AutoPressTable {
  FlagPresses Big, Reg, Single, Cherry;
};
inline constexpr AutoPressTable AutoPresses{
    .Big = {PressAnywhere, PressWithin(BigSevenNear), PressWithin(BigSevenNear)},
    .Reg = {PressAnywhere, PressWithin(RegBarNear), PressWithin(RegBarNear)},
    .Single = {PressOutside(SingleLeftHeld), PressOutside(SingleMiddleHeld), PressOutside(SingleRightHeld)},
    .Cherry = {PressWithin(CherryLeft), PressWithin(CherryMiddle), PressWithin(CherryRight)},
};

// The part of the table that says stop wherever a reel is: nothing drawn, the fruit or the JAC.
inline bool AutoStopsAnywhere(const MachineState& m) {
  if (m.FlagFruit == 1 || m.FlagJac == 1) return true;
  return m.FlagBig == 0 && m.FlagReg == 0 && m.FlagSingle == 0 && m.FlagCherry == 0;
}

// Auto play's stop table: would it press the stop of this reel at this position now?
inline bool AutoStopWanted(const MachineState& m, int reel, std::int32_t pos) {
  const auto r = static_cast<std::size_t>(reel);
  if (m.FlagBig == 1 && AutoPresses.Big[r].At(pos)) return true;
  if (m.FlagReg == 1 && AutoPresses.Reg[r].At(pos)) return true;
  if (m.FlagSingle == 1 && AutoPresses.Single[r].At(pos)) return true;
  if (m.FlagCherry == 1 && AutoPresses.Cherry[r].At(pos)) return true;
  return AutoStopsAnywhere(m);
}

// The reel auto play looks at, by which reels stand: left to right; -1 for none.
inline int AutoStopCandidate(const MachineState& m) {
  if (Spinning(m, 0) && Spinning(m, 1) && Spinning(m, 2)) return 0;
  if (Stands(m, 0) && Spinning(m, 1) && Spinning(m, 2)) return 1;
  if (Stands(m, 0) && Stands(m, 1) && Spinning(m, 2)) return 2;
  return -1;
}

// The reel auto play presses in this frame (0, 1, 2), or -1.
inline int AutoStopReel(const MachineState& m) {
  if (m.AutoPlay != 1 || !AutoPlayLooks(m)) return -1;
  const int reel = AutoStopCandidate(m);
  return reel >= 0 && AutoStopWanted(m, reel, m.ReelPos[reel]) ? reel : -1;
}

}  // namespace velmora
