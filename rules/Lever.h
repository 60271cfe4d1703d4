#pragma once
// The start of every game: the bet with its coin animation, the lever, the count of the
// game, the internal lottery that decides what the coming game may show, and the release
// of the reels. Also the hit numbers that the 23 ms timer keeps re-drawing.

#include <cstdint>

#include "machine/MachineState.h"
#include "rules/MachineFace.h"

namespace velmora {

// Takes the bet, pulls the lever, draws the flags of the game and releases the reels.
// Does nothing while no play period runs.
void PullLever(MachineState& m, MachineFace& face);

// The lottery of a normal game. The order of its draws is part of the rules: a draw is
// taken even when its flag cannot be set, except where a draw depends on a condition.
void DrawNormalLottery(MachineState& m);

// The timer's re-draw of the ten hit numbers from the current setting; nothing outside a
// play period.
void RedrawHitNumbers(MachineState& m);

// The lottery flags of one game: BIG, REG, single, cherry, fruit and JAC.
void ClearLotteryFlags(MachineState& m);
// The same and chance mode.
void ClearLotteryFlagsAndChance(MachineState& m);

// Fill level of the coin tray for a credit: 0 empty, 1 below 100, one more per hundred, 5 from 400.
int TrayLevel(std::int32_t credit);

// Sound cues of the machine window sound only with the sound option on.
void PlayCue(const MachineState& m, MachineFace& face, SoundId sound);
void StopCue(const MachineState& m, MachineFace& face, SoundId sound);

}  // namespace velmora
