#pragma once
// The reel work of one frame, shared by the machine window's frame loop and the headless
// player: moving the reels, handing pressed stops to the stop control, auto play's stop
// decisions, using up the slides, the speed change at symbol boundaries and the travel count.

#include <cstdint>

#include "rules/MachineState.h"

namespace velmora {

// The stop-control routines the frame hands pressed reels to; the default runs the real ones.
class StopRoutines {
 public:
  virtual ~StopRoutines() = default;
  virtual void StopNormal(MachineState& m, int reel);
  virtual void StopBig(MachineState& m, int reel);
  virtual void StopJac(MachineState& m);
};

// Moves every spinning reel by ReelStep, wrapping below 48 by 1008.
void MoveReels(MachineState& m);
// Hands each pressed, undecided reel to the stop control of the game that runs.
void DecidePressedStops(MachineState& m, StopRoutines& routines);
// Auto play's stop table: would it press the stop of this reel at this position now?
bool AutoStopWanted(const MachineState& m, int reel, std::int32_t reelPos);
// The reel auto play presses in this frame (0, 1, 2), or -1.
int AutoStopReel(const MachineState& m);
// Counts the slides down at symbol boundaries and halts reels whose slide is used up.
void UseUpSlides(MachineState& m);
// All three reels stand and the game is not judged yet.
bool ReadyToJudge(const MachineState& m);
// Takes over a changed reel speed at the boundary of any spinning reel.
void ChangeSpeedAtBoundaries(MachineState& m);
// Counts symbol lengths travelled since the lever (SpinFrames, at most 99999).
void CountTravel(MachineState& m);

// Accepts a stop press of a reel as the stop buttons and keys do; false when refused
// (a stop is pending, the reels have not travelled far enough, or the reel stands).
bool PressStop(MachineState& m, int reel);
// The lever may be pulled: the last game is judged, nothing is running and three coins are there.
bool LeverReady(const MachineState& m);

// The frame's deadline: FrameWait + 5 ms from its start, on the wrapping millisecond clock.
std::uint32_t FrameDeadline(const MachineState& m, std::uint32_t frameStart);
// A stop key (B, N, M) as the key handler takes it: the stop press, then the auto-play hand's
// stage (2, 3, 4 after the left, middle, right stop). False when the press is refused.
bool PressStopByKey(MachineState& m, int reel);
// Auto play pulls the next lever after this frame's wait: the game is judged and the period runs.
bool AutoLeverDue(const MachineState& m);
// The pause before auto play's next lever: rounds of { process messages; sleep }.
inline constexpr int AutoLeverPauseRounds = 100;
inline constexpr int AutoLeverPauseMs = 3;
// Fewer than three coins after a judgement: the period ends as game over.
bool GameOverDue(const MachineState& m);

}  // namespace velmora
