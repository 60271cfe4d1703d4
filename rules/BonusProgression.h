#pragma once
// The bonus state machine: the single bonus, the REG and the BIG, all built from JAC games.
// Its three steps run inside the judgement: the BIG step and the JAC step after the fanfares,
// the start step after the payout.

#include "machine/MachineState.h"
#include "machine/ReelStrips.h"
#include "rules/Judgement.h"
#include "rules/MachineFace.h"

namespace velmora {

// The bonus that a line of this symbol starts in a normal game: red 7 the BIG, BAR the REG,
// skull or viking the single bonus. Its fanfare plays in the judgement, the bonus starts in
// the start step.
constexpr BonusKindValue BonusStartedBy(std::int32_t lineSymbol) {
  if (lineSymbol == Seven) return BonusBig;
  if (lineSymbol == Bar) return BonusReg;
  if (lineSymbol == Skull || lineSymbol == Viking) return BonusSingle;
  return BonusNone;
}

// In chance mode, once ChanceMusicFrom bonuses have ended in it, the chance music plays and
// the red lamp blinks.
inline bool ChanceMusicPlays(const MachineState& m) { return m.ChanceMode == 1 && m.ChanceCount >= ChanceMusicFrom; }

// Counts a game of a running BIG: JAC-in, JAC win, the return to the small-role games, the end.
// Does nothing unless a BIG runs.
void RunBigStep(MachineState& m, MachineFace& face, Judgement& j);

// Counts a game of the single bonus's or the REG's JAC game and ends the bonus when it is over.
// Does nothing unless one of them is in its JAC game.
void RunJacStep(MachineState& m, MachineFace& face, Judgement& j);

// Starts the bonus whose line came up, when no bonus game runs now.
void RunStartStep(MachineState& m, MachineFace& face, const Judgement& j);

// The JAC flags of a stretch of bonus games. The first two reseed the generator from the clock.
void FillScheduleTwoOfTwelve(MachineState& m, MachineFace& face);  // BIG small-role games
void FillScheduleTenOfTwelve(MachineState& m, MachineFace& face);  // REG and BIG JAC games
void FillScheduleSingle(MachineState& m);                          // each game SingleJacBelow in SingleJacDenominator

}  // namespace velmora
