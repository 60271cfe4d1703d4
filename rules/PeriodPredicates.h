#pragma once
// The frame step's questions about the play period's course (rules/FrameStep.h): may the lever
// be pulled, does auto play pull the next one, does the period end as game over. The window's
// lever and the headless player ask the first, the fast pace the others before it runs frames
// at once.

#include "machine/MachineState.h"

namespace velmora {

// The lever may be pulled: the last game is judged, nothing is running and three coins are there.
inline bool LeverReady(const MachineState& m) {
  return m.Judged == 1 && m.Judging == 0 && m.Betting == 0 && m.Credit >= GameBet;
}

// Auto play pulls the next lever after this frame's wait: the game is judged and the period runs.
inline bool AutoLeverDue(const MachineState& m) { return m.AutoPlay == 1 && m.Judged == 1 && m.Playing == 1; }

// Fewer than three coins after a judgement: the period ends as game over.
inline bool GameOverDue(const MachineState& m) { return m.Playing == 1 && m.Judged == 1 && m.Credit < GameBet; }

}  // namespace velmora
