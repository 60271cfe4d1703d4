#include "reels/ReelMotion.h"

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

void MoveReels(MachineState& m) {
  for (int r = 0; r < 3; ++r) {
    if (m.ReelStopped[r] != 0) continue;
    m.ReelPos[r] -= m.ReelStep;
    if (m.ReelPos[r] < 48) m.ReelPos[r] += 1008;
  }
}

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

bool AutoStopWanted(const MachineState& m, int reel, std::int32_t p) {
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
  if (m.FlagFruit == 1 || m.FlagJac == 1) return true;
  return m.FlagBig == 0 && m.FlagReg == 0 && m.FlagSingle == 0 && m.FlagCherry == 0 && m.FlagFruit == 0 &&
         m.FlagJac == 0;
}

int AutoStopReel(const MachineState& m) {
  if (m.AutoPlay != 1 || m.SpinFrames <= 9) return -1;
  const auto& s = m.ReelStopped;
  if (s[0] == 0 && s[1] == 0 && s[2] == 0) return AutoStopWanted(m, 0, m.ReelPos[0]) ? 0 : -1;
  if (s[0] == 1 && s[1] == 0 && s[2] == 0) return AutoStopWanted(m, 1, m.ReelPos[1]) ? 1 : -1;
  if (s[0] == 1 && s[1] == 1 && s[2] == 0) return AutoStopWanted(m, 2, m.ReelPos[2]) ? 2 : -1;
  return -1;
}

void UseUpSlides(MachineState& m) {
  for (int r = 0; r < 3; ++r) {
    if (m.StopDone[r] != 1 || m.ReelPos[r] % 48 != 0 || m.ReelStopped[r] != 0 || m.StopPressed[r] != 1) continue;
    if (--m.SlipCount[r] == -1) {
      m.ReelStopped[r] = 1;
      m.StopPressed[r] = 0;
    }
  }
}

bool ReadyToJudge(const MachineState& m) {
  return m.ReelStopped[0] == 1 && m.ReelStopped[1] == 1 && m.ReelStopped[2] == 1 && m.Judged == 0;
}

void ChangeSpeedAtBoundaries(MachineState& m) {
  for (int r = 0; r < 3; ++r) {
    const std::int32_t step = StepTable[static_cast<std::size_t>(m.ReelStepNext - 1)];
    if (m.ReelPos[r] % 48 == 0 && m.ReelStopped[r] == 0 && step != m.ReelStep) m.ReelStep = step;
  }
}

void CountTravel(MachineState& m) {
  ++m.SpinSubCount;
  if (m.SpinSubCount >= 48 / m.ReelStep) {
    if (m.SpinFrames < 99999) ++m.SpinFrames;
    m.SpinSubCount = 0;
  }
}

bool PressStop(MachineState& m, int reel) {
  if (m.StopPressed[0] != 0 || m.StopPressed[1] != 0 || m.StopPressed[2] != 0) return false;
  if (m.SpinFrames <= 8 || m.ReelStopped[reel] != 0) return false;
  m.SpinFrames = 3;
  m.SpinSubCount = 0;
  m.StopPressed[reel] = 1;
  return true;
}

bool LeverReady(const MachineState& m) {
  return m.Judged == 1 && m.Judging == 0 && m.Betting == 0 && m.Credit > 2;
}

std::uint32_t FrameDeadline(const MachineState& m, std::uint32_t frameStart) {
  return frameStart + static_cast<std::uint32_t>(m.FrameWait + 5);
}

bool PressStopByKey(MachineState& m, int reel) {
  if (!PressStop(m, reel)) return false;
  m.StopStage = reel + 2;
  return true;
}

bool AutoLeverDue(const MachineState& m) { return m.AutoPlay == 1 && m.Judged == 1 && m.Playing == 1; }

bool GameOverDue(const MachineState& m) { return m.Playing == 1 && m.Judged == 1 && m.Credit < 3; }

}  // namespace velmora
