#include "reels/ReelMotion.h"

#include <algorithm>
#include <array>

#include "reels/StopControl.h"

namespace velmora {

void StopRoutines::StopNormal(MachineState& m, int reel) {
  if (reel == 0) StopLeftReel(m);
  if (reel == 1) StopMiddleReel(m);
  if (reel == 2) StopRightReel(m);
}

void StopRoutines::StopBig(MachineState& m, int reel) {
  if (reel == 0) StopLeftReelBig(m);
  if (reel == 1) StopMiddleReelBig(m);
  if (reel == 2) StopRightReelBig(m);
}

void StopRoutines::StopJac(MachineState& m) { StopReelJac(m); }

void DecidePressedStops(MachineState& m, StopRoutines& routines) {
  for (int r = 0; r < 3; ++r) {
    if (m.StopPressed[r] != 1 || m.StopDone[r] != 0) continue;
    if (m.JacGame == 0 && m.BigGame == 0)
      routines.StopNormal(m, r);
    else if (m.JacGame == 1 && m.BigGame == 0)
      routines.StopJac(m);
    else if (m.JacGame == 0 && m.BigGame == 1)
      routines.StopBig(m, r);
  }
}

// ---------------------------------------------------------------------------------------
// Quiet frames

namespace {

constexpr std::int32_t SymbolPixels = 48;
constexpr std::int32_t FirstPos = 48;  // ReelPos stays in FirstPos .. FirstPos + StripPixels - 1
constexpr std::int32_t StripPixels = 1008;
constexpr std::int32_t SpinFramesCap = 99999;
constexpr std::int32_t AutoStopAfter = 9;  // auto play presses once SpinFrames has passed this

// Frames per symbol length for each step that divides a symbol, 0 for any other step: the
// count works only with steps that meet every boundary, and does without division.
constexpr auto FramesPerSymbol = [] {
  std::array<std::int32_t, SymbolPixels + 1> table{};
  for (std::int32_t step = 1; step <= SymbolPixels; ++step)
    if (SymbolPixels % step == 0) table[static_cast<std::size_t>(step)] = SymbolPixels / step;
  return table;
}();

// reel_step::MoveReel over `frames` frames, for a position in the usual range.
std::int32_t MovedBy(std::int32_t pos, std::int32_t step, std::int32_t frames) {
  const std::int32_t back = (frames % StripPixels) * step % StripPixels;  // frames * step, one turn at most
  const std::int32_t from = pos - FirstPos - back;
  return FirstPos + (from < 0 ? from + StripPixels : from);
}

// Travel counts until the first advance of SpinFrames; then one advance every `perSymbol`.
std::int32_t FramesToFirstAdvance(std::int32_t subCount, std::int32_t perSymbol) {
  return std::max(1, perSymbol - subCount);
}

// reel_step::CountTravel over `frames` frames.
void CountTravelBy(std::int32_t& spinFrames, std::int32_t& subCount, std::int32_t perSymbol, std::int32_t frames) {
  const std::int32_t first = FramesToFirstAdvance(subCount, perSymbol);
  if (frames < first) {
    subCount += frames;
    return;
  }
  const std::int32_t advances = 1 + (frames - first) / perSymbol;
  spinFrames = static_cast<std::int32_t>(
      std::min<std::int64_t>(static_cast<std::int64_t>(spinFrames) + advances, SpinFramesCap));
  subCount = (frames - first) % perSymbol;
}

bool Sliding(const MachineState& m, int r) {
  return m.StopDone[r] == 1 && m.StopPressed[r] == 1 && m.ReelStopped[r] == 0;
}

// Moves until a reel lands on a symbol boundary; 0 if it never does (off its step's grid).
std::int32_t MovesToBoundary(std::int32_t pos, std::int32_t step, std::int32_t perSymbol) {
  const std::int32_t offset = pos % SymbolPixels;
  if (offset == 0) return perSymbol;
  const std::int32_t moves = offset * perSymbol / SymbolPixels;  // offset / step
  return moves * step == offset ? moves : 0;
}

}  // namespace

int QuietFrames(const MachineState& m, int limit) {
  if (limit <= 0 || m.Playing != 1) return 0;
  for (int r = 0; r < 3; ++r)
    if (m.StopPressed[r] == 1 && m.StopDone[r] == 0) return 0;  // the stop control decides next
  if (ReadyToJudge(m) || AutoLeverDue(m) || GameOverDue(m)) return 0;
  const std::int32_t step = m.ReelStep;
  const std::int32_t perSymbol = step > 0 && step <= SymbolPixels ? FramesPerSymbol[static_cast<std::size_t>(step)] : 0;
  if (perSymbol == 0) return 0;

  // A sliding reel counts its slide down at the next boundary it moves onto; a new speed is
  // taken over at the next boundary of any spinning reel.
  const bool newSpeed = StepTable[static_cast<std::size_t>(m.ReelStepNext - 1)] != step;
  std::int32_t frames = limit;
  for (int r = 0; r < 3; ++r) {
    if (m.ReelStopped[r] != 0) continue;
    if (m.ReelPos[r] < FirstPos || m.ReelPos[r] >= FirstPos + StripPixels) return 0;
    if (!newSpeed && !Sliding(m, r)) continue;
    if (const std::int32_t moves = MovesToBoundary(m.ReelPos[r], step, perSymbol); moves > 0)
      frames = std::min(frames, moves - 1);
  }
  if (frames == 0) return 0;

  // Auto play looks at its stop table once SpinFrames has passed 9, and presses where it says so.
  const int reel = m.AutoPlay == 1 ? reel_step::AutoStopCandidate(m) : -1;
  if (reel >= 0) {
    std::int32_t firstLook = 0;  // the first frame that sees SpinFrames above 9
    if (m.SpinFrames <= AutoStopAfter)
      firstLook = FramesToFirstAdvance(m.SpinSubCount, perSymbol) + (AutoStopAfter - m.SpinFrames) * perSymbol;
    // From then on every frame looks, at the position it has just moved to; the positions
    // repeat after one turn of the strip.
    const std::int32_t turn = perSymbol * (StripPixels / SymbolPixels);
    std::int32_t pos = MovedBy(m.ReelPos[reel], step, firstLook + 1);
    for (std::int32_t f = firstLook; f < frames && f < firstLook + turn; ++f, reel_step::MoveReel(pos, step))
      if (AutoStopWanted(m, reel, pos)) return f;
  }
  return frames;
}

int RunQuietFrames(MachineState& m, int limit) {
  const std::int32_t frames = QuietFrames(m, limit);
  if (frames == 0) return 0;
  for (int r = 0; r < 3; ++r)
    if (m.ReelStopped[r] == 0) m.ReelPos[r] = MovedBy(m.ReelPos[r], m.ReelStep, frames);
  CountTravelBy(m.SpinFrames, m.SpinSubCount, FramesPerSymbol[static_cast<std::size_t>(m.ReelStep)], frames);
  return frames;
}

}  // namespace velmora
