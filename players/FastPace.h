#pragma once
// The fast pace of the headless player: runs of frames taken at once where the frame step
// (rules/FrameStep.h) would only move the reels, count their travel and their slides, up to
// the frame with work: auto play's press (looked up in its table, rules/AutoPlay.h), a halt,
// a stop to decide, the judgement. Each run leaves the machine as that many frames would.

#include <array>
#include <cstdint>
#include <memory>

#include "machine/LotteryFlags.h"
#include "machine/MachineState.h"

namespace velmora {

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

}  // namespace velmora
