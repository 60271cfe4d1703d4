#pragma once
// The judgement of a game once all three reels stand: what lines up, what it pays, which
// cells blink, the bonus fanfares, the bonus steps, the payout with its tray animation,
// the start of a new bonus, the goal on plays and the graph point.

#include <cstdint>

#include "machine/GameKind.h"
#include "machine/MachineState.h"
#include "rules/MachineFace.h"

namespace velmora {

// What one judgement found and what its bonus steps report back.
struct Judgement {
  std::int32_t LineSymbol = NoLine;  // symbol of the winning line
  std::int32_t LineNumber = 0;       // 1 bottom, 2 rising, 3 middle, 4 falling, 5 top; 0 none
  std::int32_t CherryCoins = 0;      // what the cherry rules added to the pay; 0 where lines do not pay
  bool JacHit = false;               // some line shows the JAC combination
  std::int32_t JacLineNumber = 0;    // the line that shows it
  BonusKindValue EndedKind = BonusNone;  // the BIG or REG that ended in this judgement
  std::int32_t EndedGames = 0;       // GameCount when it ended, for its history row
};

// Judges the standing reels and settles the game; returns the lines it read. Does nothing
// (and reads no line) while no play period runs.
Judgement JudgeResult(MachineState& m, MachineFace& face);

// The JAC scan and the line scan over the symbol windows; a later line overwrites an earlier one.
void ReadLines(const MachineState& m, Judgement& j);

// Lines pay in a normal game, and in a small-role game without the JAC flag (which may show
// the JAC-in instead); never in a JAC game.
bool LinesPayIn(GameKind kind, Flag flagJac);

// The winning line's coins: a cherry line along the middle pays two less.
std::int32_t LineCoins(const Judgement& j);

// The pay of the winning line and the cherry rules, with their cells set blinking; notes the
// cherry rules' coins in the judgement.
void EvaluatePay(MachineState& m, Judgement& j);

}  // namespace velmora
