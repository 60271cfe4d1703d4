#pragma once
// One frame of a play period, its rule steps in their order, written once: the machine window's
// frame loop and the headless player's reference pace both run it. The host adds what differs
// between them: what the window draws and plays, auto play's presses and lever taken as the
// keys are, the waits and the clock. The fast pace skips runs of these frames (players/FastPace.h)
// and runs this step for every frame that has work.
//
// A host provides:
//   void ReelsMoved(const std::array<bool, ReelCount>& moved);  // the reels that spun before the move
//   void DecideStops();            // a stop is pending: hand it to the stop control
//   void AutoPressStop(int reel);  // auto play presses this reel's stop
//   void Judge();                  // the judgement, while Judging is 1
//   void Judged();                 // right after it, Judged set
//   bool WaitForFrameEnd();        // the frame's wait; false ends the frame before the lever
//   void Pause(int rounds, int sleepMs);  // auto play's pause before its lever
//   void AutoPullLever();          // auto play pulls the lever
//   void GameOver();               // too few coins after a judgement: the period ends
// A template rather than an interface: the headless player runs a million games a second and
// wants the steps compiled into its own loop.

#include <array>

#include "machine/MachineState.h"
#include "machine/ReelState.h"
#include "reels/ReelMotion.h"
#include "rules/AutoPlay.h"
#include "rules/PeriodPredicates.h"

namespace velmora {

template <class Host>
bool RunFrame(MachineState& m, Host& host) {
  const std::array<bool, ReelCount> moved = {Spinning(m, 0), Spinning(m, 1), Spinning(m, 2)};
  MoveReels(m);
  host.ReelsMoved(moved);

  if (StopDecisionPending(m)) host.DecideStops();
  if (const int reel = AutoStopReel(m); reel >= 0) host.AutoPressStop(reel);
  UseUpSlides(m);

  if (ReadyToJudge(m)) {
    m.Judging = 1;
    host.Judge();
    m.Judged = 1;
    m.Judging = 0;
    host.Judged();
  }

  ChangeSpeedAtBoundaries(m);
  CountTravel(m);
  if (!host.WaitForFrameEnd()) return false;

  if (AutoLeverDue(m)) {
    host.Pause(AutoLeverPauseRounds, AutoLeverPauseMs);
    if (m.AutoPlay == 1) host.AutoPullLever();
  }
  if (GameOverDue(m)) host.GameOver();
  return true;
}

}  // namespace velmora
