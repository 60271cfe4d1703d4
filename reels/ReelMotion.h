#pragma once
// The reel work of one frame, which the frame step (rules/FrameStep.h) runs in its order:
// moving the reels, handing pressed stops to the stop control, auto play's stop decisions,
// using up the slides, the speed change at symbol boundaries and the travel count; the tests
// around them (the deadline, the stop key, the next lever, the game over); and the fast pace's
// runs of frames taken at once, each over the same small rules (machine/ReelState.h).

#include <array>
#include <cstdint>
#include <memory>

#include "machine/LotteryFlags.h"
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
// Auto play's stop table: would it press the stop of this reel at this position now?
inline bool AutoStopWanted(const MachineState& m, int reel, std::int32_t reelPos);
// The part of the table that says stop wherever a reel is: nothing drawn, the fruit or the JAC.
inline bool AutoStopsAnywhere(const MachineState& m);
// The reel auto play presses in this frame (0, 1, 2), or -1.
inline int AutoStopReel(const MachineState& m);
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
// The lever may be pulled: the last game is judged, nothing is running and three coins are there.
inline bool LeverReady(const MachineState& m);

// The frame's deadline: FrameWait + FrameOverheadMs from its start, on the wrapping millisecond clock.
inline std::uint32_t FrameDeadline(const MachineState& m, std::uint32_t frameStart);
// A stop key (B, N, M) as the key handler takes it: the stop press, then the auto-play hand's
// stage (StageLeftStopped + the reel). False when the press is refused.
inline bool PressStopByKey(MachineState& m, int reel);
// Auto play pulls the next lever after this frame's wait: the game is judged and the period runs.
inline bool AutoLeverDue(const MachineState& m);
// Fewer than three coins after a judgement: the period ends as game over.
inline bool GameOverDue(const MachineState& m);

// How many of the coming frames, at most `limit`, would do nothing but move the reels and
// count their travel: no stop to decide, press or count down at a boundary, no judgement, no
// speed change, no next lever, no game over. Input from outside the frame loop is not foreseen.
// Such frames can be run with MoveReels and CountTravel alone.
int QuietFrames(const MachineState& m, int limit);
// Does the reel work of those frames at once, as that many MoveReels and CountTravel would;
// returns how many frames it ran. Their waits are the caller's.
int RunQuietFrames(MachineState& m, int limit);

// Auto play's stop table looked up rather than scanned: for a set of lottery flags, a reel
// and a reel step, how many more moves until the table says stop, from every position. Each
// answer is worked out once, the first time it is asked for, from AutoStopWanted itself.
class AutoStopFinder {
 public:
  // Moves of the reel from pos (0 if the table says stop at pos itself), or -1 if it never
  // says stop on the positions the reel passes.
  int MovesToStop(const MachineState& m, int reel, std::int32_t pos);

 private:
  static constexpr std::int32_t Positions = StripPixels;
  struct Table {
    std::int32_t Step = 0;
    std::array<std::int16_t, Positions> Moves{};
  };
  const Table& TableFor(const MachineState& m, int reel);
  // By the six lottery flags (as bits) and the reel.
  std::array<std::unique_ptr<Table>, LotteryFlagCombinations * 3> tables_;
};

// Like QuietFrames, and also passing the symbol boundaries where a sliding reel only counts
// its slide down: how many of the coming frames, at most `limit`, would change nothing but
// the reels' positions, their travel and the slides left. The frame in which a reel halts,
// auto play presses, a stop is decided or the game is judged is not one of them.
int SteadyFrames(const MachineState& m, int limit, AutoStopFinder& finder);
// Does the reel work of those frames at once; returns how many frames it ran.
int RunSteadyFrames(MachineState& m, int limit, AutoStopFinder& finder);

// Auto play between its presses: no stop pressed, the reels from the candidate on spinning at
// their set speed, the game not judged. Runs the frames up to and including the one in which
// auto play presses the candidate's stop, as that many frames of the frame loop would (the
// press frame's steps are the reel steps, the press and the travel count); returns how many
// frames it ran, or 0 without a change in any other state or if auto play never presses.
int RunToAutoPress(MachineState& m, AutoStopFinder& finder);

// A decided reel sliding to its halt while another still spins: runs the frames up to and
// including the one in which it halts, as that many frames of the frame loop would (no press
// is taken while a stop is pending, and no judgement follows a halt that leaves a reel
// spinning); returns how many frames it ran, or 0 without a change in any state.
int RunToHalt(MachineState& m);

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

// The reel auto play looks at, by which reels stand; -1 for none.
inline int AutoStopCandidate(const MachineState& m) {
  if (Spinning(m, 0) && Spinning(m, 1) && Spinning(m, 2)) return 0;
  if (Stands(m, 0) && Spinning(m, 1) && Spinning(m, 2)) return 1;
  if (Stands(m, 0) && Stands(m, 1) && Spinning(m, 2)) return 2;
  return -1;
}

}  // namespace reel_step

inline void MoveReels(MachineState& m) {
  for (int r = 0; r < 3; ++r)
    if (Spinning(m, r)) MoveReel(m.ReelPos[r], m.ReelStep);
}

inline bool AutoStopWanted(const MachineState& m, int reel, std::int32_t p) {
  auto in = [p](std::int32_t lo, std::int32_t hi) { return p >= lo && p <= hi; };
  if (m.FlagBig == 1 && (reel == 0 || in(48, 192))) return true;
  if (m.FlagReg == 1 && (reel == 0 || in(672, 768))) return true;
  if (m.FlagSingle == 1) {
    if (reel == 0 && p != 672) return true;
    if (reel == 1 && (p <= 576 || p >= 816)) return true;
    if (reel == 2 && (p <= 480 || p >= 864)) return true;
  }
  if (m.FlagCherry == 1) {
    if (reel == 0 && in(192, 816)) return true;
    if (reel == 1 && in(624, 720)) return true;
    if (reel == 2 && in(576, 672)) return true;
  }
  return AutoStopsAnywhere(m);
}

inline bool AutoStopsAnywhere(const MachineState& m) {
  if (m.FlagFruit == 1 || m.FlagJac == 1) return true;
  return m.FlagBig == 0 && m.FlagReg == 0 && m.FlagSingle == 0 && m.FlagCherry == 0 && m.FlagFruit == 0 &&
         m.FlagJac == 0;
}

inline int AutoStopReel(const MachineState& m) {
  if (m.AutoPlay != 1 || !AutoPlayLooks(m)) return -1;
  const int reel = reel_step::AutoStopCandidate(m);
  return reel >= 0 && AutoStopWanted(m, reel, m.ReelPos[reel]) ? reel : -1;
}

inline void UseUpSlides(MachineState& m) {
  // The position is asked last: whether a reel is on a boundary is as good as random, the
  // other states follow the game's course.
  for (int r = 0; r < 3; ++r) {
    if (Sliding(m, r) && OnBoundary(m.ReelPos[r])) CountSlideDown(m, r);
  }
}

inline bool ReadyToJudge(const MachineState& m) {
  return AllReelsStand(m) && m.Judged == 0;
}

inline void ChangeSpeedAtBoundaries(MachineState& m) {
  for (int r = 0; r < 3; ++r)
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

inline bool LeverReady(const MachineState& m) {
  return m.Judged == 1 && m.Judging == 0 && m.Betting == 0 && m.Credit >= GameBet;
}

inline std::uint32_t FrameDeadline(const MachineState& m, std::uint32_t frameStart) {
  return frameStart + static_cast<std::uint32_t>(m.FrameWait + FrameOverheadMs);
}

inline bool PressStopByKey(MachineState& m, int reel) {
  if (!PressStop(m, reel)) return false;
  m.StopStage = StageLeftStopped + reel;
  return true;
}

inline bool AutoLeverDue(const MachineState& m) { return m.AutoPlay == 1 && m.Judged == 1 && m.Playing == 1; }

inline bool GameOverDue(const MachineState& m) { return m.Playing == 1 && m.Judged == 1 && m.Credit < GameBet; }

}  // namespace velmora
