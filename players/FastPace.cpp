#include "players/FastPace.h"

#include <algorithm>
#include <array>

#include "machine/ReelState.h"
#include "reels/ReelMotion.h"
#include "rules/AutoPlay.h"
#include "rules/PeriodPredicates.h"

namespace velmora {

// ---------------------------------------------------------------------------------------
// Quiet frames

namespace {

// Runs of frames are counted only with steps that meet every boundary: frames per symbol
// length for those steps, 0 for any other.
constexpr auto FramesPerSymbol = [] {
  std::array<std::int32_t, SymbolHeight + 1> table{};
  for (std::int32_t step = 1; step <= SymbolHeight; ++step)
    if (StepMeetsEveryBoundary(step)) table[static_cast<std::size_t>(step)] = FramesPerSymbolLength[static_cast<std::size_t>(step)];
  return table;
}();
// The same as divisors, for counting many frames at once without a division.
constexpr auto SymbolLengthDivisors = [] {
  std::array<Denominator, SymbolHeight + 1> table{};
  for (std::size_t step = 1; step < table.size(); ++step)
    if (FramesPerSymbol[step] != 0) table[step] = Denominator{FramesPerSymbol[step]};
  return table;
}();

// A turn of the strip as a divisor, exact for travels below 2^22 pixels.
constexpr Denominator Turn{StripPixels};
constexpr std::uint32_t TurnExactBelow = 1u << 22;

// MoveReel over `frames` frames, for a position in the usual range.
std::int32_t MovedBy(std::int32_t pos, std::int32_t step, std::int32_t frames) {
  // frames * step, less whole turns. Whether a run passes a whole turn is hard to foresee, so
  // the remainder is always taken; only runs far longer than the player's take the division.
  const auto travel = static_cast<std::uint32_t>(frames) * static_cast<std::uint32_t>(step);
  const auto back = static_cast<std::int32_t>(travel < TurnExactBelow
                                                  ? static_cast<std::uint32_t>(Turn.Remainder(static_cast<std::int32_t>(travel)))
                                                  : travel % static_cast<std::uint32_t>(StripPixels));
  const std::int32_t from = pos - FirstReelPos - back;
  return FirstReelPos + (from < 0 ? from + StripPixels : from);
}

// Travel counts until the first advance of SpinFrames; then one advance every `perSymbol`.
std::int32_t FramesToFirstAdvance(std::int32_t subCount, std::int32_t perSymbol) {
  return std::max(1, perSymbol - subCount);
}

// reel_step::CountTravel over `frames` frames.
void CountTravelBy(std::int32_t& spinFrames, std::int32_t& subCount, const Denominator& perSymbol,
                   std::int32_t frames) {
  const std::int32_t first = FramesToFirstAdvance(subCount, perSymbol.Value());
  if (frames < first) {
    subCount += frames;
    return;
  }
  // As many CountSymbolTravelled as the run passes symbol lengths, at once.
  const std::int32_t advances = 1 + perSymbol.Quotient(frames - first);
  spinFrames = static_cast<std::int32_t>(
      std::min<std::int64_t>(static_cast<std::int64_t>(spinFrames) + advances, SpinFramesCap));
  subCount = perSymbol.Remainder(frames - first);
}

// Moves until a reel lands on a symbol boundary; 0 if it never does (off its step's grid).
std::int32_t MovesToBoundary(std::int32_t pos, std::int32_t step, std::int32_t perSymbol) {
  // The pixels down to the boundary, a whole symbol from one: 1 .. 48, without a branch on the
  // position, which is as good as random.
  const std::int32_t distance = (pos - 1) % SymbolHeight + 1;
  const std::int32_t moves = distance * perSymbol / SymbolHeight;  // distance / step
  return moves * step == distance ? moves : 0;
}

// The first of the coming frames (0 for the next) in which auto play sees SpinFrames above AutoStopAfter.
std::int32_t FirstAutoStopLook(const MachineState& m, std::int32_t perSymbol) {
  if (AutoPlayLooks(m)) return 0;
  return FramesToFirstAdvance(m.SpinSubCount, perSymbol) + (AutoStopAfter - m.SpinFrames) * perSymbol;
}

// Frames per symbol length of the reels' step when the coming frames may be run at once:
// nothing waits for the frame loop (a stop decision, the judgement, the next lever, the game
// over) and the step meets every boundary; 0 otherwise.
std::int32_t FramesPerSymbolWhenFree(const MachineState& m, int limit) {
  if (limit <= 0 || m.Playing != 1) return 0;
  if (StopDecisionPending(m) || ReadyToJudge(m) || AutoLeverDue(m) || GameOverDue(m)) return 0;
  return StepInTable(m.ReelStep) ? FramesPerSymbol[static_cast<std::size_t>(m.ReelStep)] : 0;
}

// The frames that can run at once before one that must run on its own: the frame onto a
// boundary where a new speed is taken over, or where a sliding reel counts its slide down
// (with slidesCounted, only the one where its slide runs out and it halts). 0 when a spinning
// reel is off its strip.
std::int32_t FramesBeforeBoundaryWork(const MachineState& m, int limit, std::int32_t perSymbol, bool slidesCounted) {
  const std::int32_t step = m.ReelStep;
  const bool newSpeed = SpeedChangePending(m);
  std::int32_t frames = limit;
  for (int r = 0; r < ReelCount; ++r) {
    if (!Spinning(m, r)) continue;
    if (!OnStrip(m.ReelPos[r])) return 0;
    const bool sliding = Sliding(m, r);
    if (!newSpeed && !sliding) continue;
    const std::int32_t moves = MovesToBoundary(m.ReelPos[r], step, perSymbol);
    if (moves == 0) continue;
    if (newSpeed || !slidesCounted)
      frames = std::min(frames, moves - 1);
    else if (m.SlipCount[r] >= 0)
      frames = std::min(frames, moves + m.SlipCount[r] * perSymbol - 1);
  }
  return frames;
}

}  // namespace

int QuietFrames(const MachineState& m, int limit) {
  // Skips frames that only move the reels and count travel: nothing is pending, no boundary
  // asks for work, auto play's table says no.
  const std::int32_t step = m.ReelStep;
  const std::int32_t perSymbol = FramesPerSymbolWhenFree(m, limit);
  if (perSymbol == 0) return 0;
  // A sliding reel counts its slide down at the next boundary it moves onto.
  const std::int32_t frames = FramesBeforeBoundaryWork(m, limit, perSymbol, false);
  if (frames == 0) return 0;

  // Auto play looks at its stop table once SpinFrames has passed AutoStopAfter, and presses where it says so.
  const int reel = m.AutoPlay == 1 ? AutoStopCandidate(m) : -1;
  if (reel >= 0) {
    const std::int32_t firstLook = FirstAutoStopLook(m, perSymbol);
    // From then on every frame looks, at the position it has just moved to; the positions
    // repeat after one turn of the strip.
    const std::int32_t turn = perSymbol * StripLength;
    std::int32_t pos = MovedBy(m.ReelPos[reel], step, firstLook + 1);
    for (std::int32_t f = firstLook; f < frames && f < firstLook + turn; ++f, MoveReel(pos, step))
      if (AutoStopWanted(m, reel, pos)) return f;
  }
  return frames;
}

int RunQuietFrames(MachineState& m, int limit) {
  const std::int32_t frames = QuietFrames(m, limit);
  if (frames == 0) return 0;
  for (int r = 0; r < ReelCount; ++r)
    if (Spinning(m, r)) m.ReelPos[r] = MovedBy(m.ReelPos[r], m.ReelStep, frames);
  CountTravelBy(m.SpinFrames, m.SpinSubCount, SymbolLengthDivisors[static_cast<std::size_t>(m.ReelStep)], frames);
  return frames;
}

// ---------------------------------------------------------------------------------------
// Steady frames

const AutoStopFinder::Table& AutoStopFinder::TableFor(const MachineState& m, int reel) {
  std::unique_ptr<Table>& table = tables_[static_cast<std::size_t>(LotteryFlagBits(m) * 3 + reel)];
  if (table && table->Step == m.ReelStep) return *table;
  if (!table) table = std::make_unique<Table>();
  table->Step = m.ReelStep;
  // The positions a reel passes form rings (one per remainder of the step); around each ring,
  // walked against the reel's motion, the moves to the next stop grow by one until a stop.
  auto index = [](std::int32_t pos) { return static_cast<std::size_t>(pos - FirstReelPos); };
  for (std::int32_t start = FirstReelPos; start < FirstReelPos + m.ReelStep; ++start) {
    std::int32_t stopAt = -1;  // a position of this ring where the table says stop
    for (std::int32_t pos = start; pos < FirstReelPos + StripPixels; pos += m.ReelStep)
      if (AutoStopWanted(m, reel, pos)) stopAt = pos;
    if (stopAt < 0) {
      for (std::int32_t pos = start; pos < FirstReelPos + StripPixels; pos += m.ReelStep) table->Moves[index(pos)] = -1;
      continue;
    }
    // From the stop, backwards along the motion (upwards), one turn of the ring.
    std::int16_t moves = 0;
    std::int32_t pos = stopAt;
    for (std::int32_t n = 0; n < StripPixels / m.ReelStep; ++n) {
      moves = AutoStopWanted(m, reel, pos) ? 0 : static_cast<std::int16_t>(moves + 1);
      table->Moves[index(pos)] = moves;
      pos += m.ReelStep;
      if (pos >= FirstReelPos + StripPixels) pos -= StripPixels;
    }
  }
  return *table;
}

int AutoStopFinder::MovesToStop(const MachineState& m, int reel, std::int32_t pos) {
  if (AutoStopsAnywhere(m)) return 0;  // most games: no table needed
  return TableFor(m, reel).Moves[static_cast<std::size_t>(pos - FirstReelPos)];
}

int SteadyFrames(const MachineState& m, int limit, AutoStopFinder& finder) {
  // As QuietFrames, and also the boundaries where a sliding reel counts down without halting:
  // the counts are taken at once by RunSteadyFrames.
  const std::int32_t step = m.ReelStep;
  const std::int32_t perSymbol = FramesPerSymbolWhenFree(m, limit);
  if (perSymbol == 0) return 0;
  // A sliding reel halts at the boundary where its slide runs out, and only counts it down
  // at those before.
  std::int32_t frames = FramesBeforeBoundaryWork(m, limit, perSymbol, true);
  if (frames <= 0) return 0;

  const int reel = m.AutoPlay == 1 ? AutoStopCandidate(m) : -1;
  if (reel >= 0) {
    const std::int32_t firstLook = FirstAutoStopLook(m, perSymbol);
    if (firstLook < frames) {
      const int more = finder.MovesToStop(m, reel, MovedBy(m.ReelPos[reel], step, firstLook + 1));
      if (more >= 0) frames = std::min(frames, firstLook + more);
    }
  }
  return frames;
}

int RunSteadyFrames(MachineState& m, int limit, AutoStopFinder& finder) {
  const std::int32_t frames = SteadyFrames(m, limit, finder);
  if (frames == 0) return 0;
  const std::int32_t step = m.ReelStep;
  const std::int32_t perSymbol = FramesPerSymbol[static_cast<std::size_t>(step)];
  const Denominator& divisor = SymbolLengthDivisors[static_cast<std::size_t>(step)];
  for (int r = 0; r < ReelCount; ++r) {
    if (!Spinning(m, r)) continue;
    if (Sliding(m, r)) {
      // The boundaries passed count the slide down, none of them to its end.
      const std::int32_t moves = MovesToBoundary(m.ReelPos[r], step, perSymbol);
      if (moves > 0 && frames >= moves) m.SlipCount[r] -= 1 + divisor.Quotient(frames - moves);
    }
    m.ReelPos[r] = MovedBy(m.ReelPos[r], step, frames);
  }
  CountTravelBy(m.SpinFrames, m.SpinSubCount, divisor, frames);
  return frames;
}

int RunToAutoPress(MachineState& m, AutoStopFinder& finder) {
  // Skips the frames before the press: with no stop pressed and no speed change pending they
  // decide, halt, judge and change nothing, and auto play's table says no at every one of them.
  if (m.Playing != 1 || m.AutoPlay != 1 || m.Judged != 0 || AnyStopPressed(m)) return 0;
  const std::int32_t step = m.ReelStep;
  if (!StepInTable(step) || SpeedChangePending(m)) return 0;
  const std::int32_t perSymbol = FramesPerSymbol[static_cast<std::size_t>(step)];
  const int reel = AutoStopCandidate(m);
  if (perSymbol == 0 || reel < 0) return 0;
  for (int r = reel; r < ReelCount; ++r)
    if (!OnStrip(m.ReelPos[r])) return 0;

  // The frames before the press only move the reels and count their travel.
  const std::int32_t firstLook = FirstAutoStopLook(m, perSymbol);
  const int more = finder.MovesToStop(m, reel, MovedBy(m.ReelPos[reel], step, firstLook + 1));
  if (more < 0) return 0;
  const std::int32_t before = firstLook + more;
  for (int r = reel; r < ReelCount; ++r) m.ReelPos[r] = MovedBy(m.ReelPos[r], step, before + 1);
  CountTravelBy(m.SpinFrames, m.SpinSubCount, SymbolLengthDivisors[static_cast<std::size_t>(step)], before);
  // The press frame: the reels have moved, auto play presses, the travel is counted.
  PressStopByKey(m, reel);
  CountTravel(m);
  return before + 1;
}

int RunToHalt(MachineState& m) {
  // Skips the frames of the slide before the halt: a stop is pending, so no press is taken;
  // a reel still spins, so nothing is judged; the boundaries passed only count the slide down.
  if (m.Playing != 1 || m.Judged != 0) return 0;
  int reel = -1, spinning = 0;
  for (int r = 0; r < ReelCount; ++r) {
    if (!Spinning(m, r)) continue;
    if (!OnStrip(m.ReelPos[r])) return 0;
    if (m.StopPressed[r] == 1) {
      if (reel >= 0 || !Sliding(m, r)) return 0;
      reel = r;
    } else {
      ++spinning;
    }
  }
  if (reel < 0 || spinning == 0 || m.SlipCount[reel] < 0) return 0;
  const std::int32_t step = m.ReelStep;
  if (!StepInTable(step) || SpeedChangePending(m)) return 0;
  const std::int32_t perSymbol = FramesPerSymbol[static_cast<std::size_t>(step)];
  const std::int32_t moves = perSymbol == 0 ? 0 : MovesToBoundary(m.ReelPos[reel], step, perSymbol);
  if (moves == 0) return 0;

  // The boundaries before the last count the slide down; at the last it runs out.
  const std::int32_t before = moves + m.SlipCount[reel] * perSymbol - 1;
  for (int r = 0; r < ReelCount; ++r)
    if (Spinning(m, r)) m.ReelPos[r] = MovedBy(m.ReelPos[r], step, before + 1);
  CountTravelBy(m.SpinFrames, m.SpinSubCount, SymbolLengthDivisors[static_cast<std::size_t>(step)], before);
  // The halt frame: the reels have moved, the slide runs out (the boundaries before left it
  // at 0), the travel is counted.
  m.SlipCount[reel] = 0;
  CountSlideDown(m, reel);
  CountTravel(m);
  return before + 1;
}

}  // namespace velmora
