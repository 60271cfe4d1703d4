#pragma once
// The reel work of one frame, which the frame step (rules/FrameStep.h) runs in its order:
// moving the reels, handing pressed stops to the stop control, using up the slides, the speed
// change at symbol boundaries and the travel count; the stop presses, and the frame's deadline.
// Each over the same small rules (machine/ReelState.h) the fast pace (players/FastPace.h) runs
// many frames of at once.

#include <cstdint>

#include "machine/MachineState.h"
#include "machine/ReelState.h"

namespace velmora {

// The stop-control routines the frame hands pressed reels to; the default runs the real ones.
class StopRoutines {
 public:
  virtual ~StopRoutines() = default;
  virtual void StopNormal(MachineState& m, int reel);
  virtual void StopBig(MachineState& m, int reel);
  virtual void StopJac(MachineState& m);
};

// Moves every spinning reel by ReelStep, wrapping below FirstReelPos by StripPixels.
inline void MoveReels(MachineState& m);
// Hands each pressed, undecided reel to the stop control of the game that runs.
void DecidePressedStops(MachineState& m, StopRoutines& routines);
// Counts the slides down at symbol boundaries and halts reels whose slide is used up.
inline void UseUpSlides(MachineState& m);
// All three reels stand and the game is not judged yet.
inline bool ReadyToJudge(const MachineState& m);
// Takes over a changed reel speed at the boundary of any spinning reel.
inline void ChangeSpeedAtBoundaries(MachineState& m);
// Counts symbol lengths travelled since the lever (SpinFrames, at most SpinFramesCap).
inline void CountTravel(MachineState& m);

// Accepts a stop press of a reel as the stop buttons and keys do; false when refused
// (a stop is pending, the reels have not travelled far enough, or the reel stands).
inline bool PressStop(MachineState& m, int reel);

// The frame's deadline: FrameWait + FrameOverheadMs from its start, on the wrapping millisecond clock.
inline std::uint32_t FrameDeadline(const MachineState& m, std::uint32_t frameStart);
// A stop key (B, N, M) as the key handler takes it: the stop press, then the auto-play hand's
// stage (StageLeftStopped + the reel). False when the press is refused.
inline bool PressStopByKey(MachineState& m, int reel);

// ---------------------------------------------------------------------------------------
// The small steps are defined here, inline: the headless player runs a million games a second
// and wants them compiled into its own frame.

namespace reel_step {

// One frame's travel count: SpinFrames advances once per symbol length (looked up: the count
// runs in every frame).
inline void CountTravel(std::int32_t& spinFrames, std::int32_t& subCount, std::int32_t step) {
  ++subCount;
  const std::int32_t frames =
      StepInTable(step) ? FramesPerSymbolLength[static_cast<std::size_t>(step)] : SymbolHeight / step;
  if (subCount >= frames) {
    CountSymbolTravelled(spinFrames);
    subCount = 0;
  }
}

}  // namespace reel_step

inline void MoveReels(MachineState& m) {
  for (int r = 0; r < ReelCount; ++r)
    if (Spinning(m, r)) MoveReel(m.ReelPos[r], m.ReelStep);
}

inline void UseUpSlides(MachineState& m) {
  // The position is asked last: whether a reel is on a boundary is as good as random, the
  // other states follow the game's course.
  for (int r = 0; r < ReelCount; ++r) {
    if (Sliding(m, r) && OnBoundary(m.ReelPos[r])) CountSlideDown(m, r);
  }
}

inline bool ReadyToJudge(const MachineState& m) {
  return AllReelsStand(m) && m.Judged == 0;
}

inline void ChangeSpeedAtBoundaries(MachineState& m) {
  for (int r = 0; r < ReelCount; ++r)
    if (SpeedChangePending(m) && Spinning(m, r) && OnBoundary(m.ReelPos[r]))
      m.ReelStep = StepOfSpeed(m.ReelStepNext);  // a change is rare
}

inline void CountTravel(MachineState& m) { reel_step::CountTravel(m.SpinFrames, m.SpinSubCount, m.ReelStep); }

inline bool PressStop(MachineState& m, int reel) {
  if (AnyStopPressed(m) || !StopsTakePresses(m) || !Spinning(m, reel)) return false;
  m.SpinFrames = TravelAfterPress;
  m.SpinSubCount = 0;
  m.StopPressed[reel] = 1;
  return true;
}

inline std::uint32_t FrameDeadline(const MachineState& m, std::uint32_t frameStart) {
  return frameStart + static_cast<std::uint32_t>(m.FrameWait + FrameOverheadMs);
}

inline bool PressStopByKey(MachineState& m, int reel) {
  if (!PressStop(m, reel)) return false;
  m.StopStage = StageLeftStopped + reel;
  return true;
}

}  // namespace velmora
