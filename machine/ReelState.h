#pragma once
// The small rules about the reels every layer asks: whether a reel spins, stands or slides, a
// reel's move and its symbol boundaries, the speed it takes next, and when stop presses count.
// The window's frame, the reference pace and the fast pace all ask these, so each is written once.

#include <array>
#include <cstddef>
#include <cstdint>

#include "machine/MachineState.h"

namespace velmora {

// --- One reel ---

inline bool Spinning(const MachineState& m, int r) { return m.ReelStopped[static_cast<std::size_t>(r)] == 0; }
inline bool Stands(const MachineState& m, int r) { return m.ReelStopped[static_cast<std::size_t>(r)] == 1; }
inline bool AllReelsStand(const MachineState& m) { return Stands(m, 0) && Stands(m, 1) && Stands(m, 2); }

// Pressed, and the stop control has not decided its slide yet.
inline bool StopPending(const MachineState& m, int r) {
  const auto i = static_cast<std::size_t>(r);
  return m.StopPressed[i] == 1 && m.StopDone[i] == 0;
}
inline bool StopDecisionPending(const MachineState& m) {
  return StopPending(m, 0) || StopPending(m, 1) || StopPending(m, 2);
}
// Any stop pressed and not halted yet: no other press is taken meanwhile.
inline bool AnyStopPressed(const MachineState& m) {
  return m.StopPressed[0] != 0 || m.StopPressed[1] != 0 || m.StopPressed[2] != 0;
}

// Decided and pressed, still moving: it counts its slide down at each symbol boundary.
inline bool Sliding(const MachineState& m, int r) {
  const auto i = static_cast<std::size_t>(r);
  return m.StopDone[i] == 1 && m.ReelStopped[i] == 0 && m.StopPressed[i] == 1;
}
// The slide is used up: the reel stands and its stop button is free again.
inline void HaltReel(MachineState& m, int r) {
  const auto i = static_cast<std::size_t>(r);
  m.ReelStopped[i] = 1;
  m.StopPressed[i] = 0;
}
// A sliding reel on a symbol boundary: one symbol less to slide; past the last it halts.
inline void CountSlideDown(MachineState& m, int r) {
  if (--m.SlipCount[static_cast<std::size_t>(r)] == -1) HaltReel(m, r);
}

// --- Positions ---

// One frame's move of a spinning reel: down by its step, wrapping below FirstReelPos.
inline void MoveReel(std::int32_t& pos, std::int32_t step) {
  pos -= step;
  if (pos < FirstReelPos) pos += StripPixels;
}
constexpr bool OnBoundary(std::int32_t pos) { return pos % SymbolHeight == 0; }
// The positions a reel takes by MoveReel; a stored position may lie outside (a test's, a saved one).
constexpr bool OnStrip(std::int32_t pos) { return pos >= FirstReelPos && pos < FirstReelPos + StripPixels; }

// --- Speed ---

inline std::int32_t StepOfSpeed(std::int32_t speed) { return StepTable[static_cast<std::size_t>(speed - 1)]; }
// The player changed the speed; it is taken over at a spinning reel's next boundary.
inline bool SpeedChangePending(const MachineState& m) { return StepOfSpeed(m.ReelStepNext) != m.ReelStep; }

// Frames a reel takes for one symbol length at a step (SymbolHeight / step), for every step.
inline constexpr auto FramesPerSymbolLength = [] {
  std::array<std::int32_t, SymbolHeight + 1> table{};
  for (std::int32_t step = 1; step <= SymbolHeight; ++step)
    table[static_cast<std::size_t>(step)] = SymbolHeight / step;
  return table;
}();
constexpr bool StepInTable(std::int32_t step) { return step >= 1 && step <= SymbolHeight; }
// A step that lands on every symbol boundary; every StepTable step does.
constexpr bool StepMeetsEveryBoundary(std::int32_t step) { return StepInTable(step) && SymbolHeight % step == 0; }

// --- Travel and presses ---

// The travel since the lever or the last press (SpinFrames) is far enough for a stop press.
inline bool StopsTakePresses(const MachineState& m) { return m.SpinFrames > StopPressAfter; }
// ... and for auto play to look at its stop table.
inline bool AutoPlayLooks(const MachineState& m) { return m.SpinFrames > AutoStopAfter; }
// One more symbol length travelled, up to the cap.
inline void CountSymbolTravelled(std::int32_t& spinFrames) {
  if (spinFrames < SpinFramesCap) ++spinFrames;
}

}  // namespace velmora
