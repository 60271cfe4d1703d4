/*
 * Moves a bonus through its games by counters in MachineState: a start step sets them, and after
 * that a BIG step or a JAC step takes one game off per call. BonusKind says which bonus runs,
 * while BigGame and JacGame say whether its current game is a small-role or a JAC game. A BIG
 * switches between the two, and the single bonus and the REG are one JAC game from start to end.
 * Every stretch gets a fresh JacSchedule with JacIndex at 0. Ends write the finished bonus into
 * the Judgement before the counters are wiped.
 */
#include "rules/BonusProgression.h"

#include "machine/GameKind.h"
#include "machine/ReelStrips.h"
#include "rules/Lever.h"

namespace velmora {

namespace {


// --- Lamps and displays ---

void DrawJacInLamps(const MachineState& m, MachineFace& face) {
  face.LightLamp(Lamp::JacIns, false);
  face.LightFirstLamps(Lamp::JacIns, m.JacInsLeft);
}

// Changes state as well as lamps: both games-left counters become NoBonusGames. Callers must have
// finished testing them for zero, and a red lamp timer meant to stay on has to be switched on
// afterwards.
void ClearBonusDisplay(MachineState& m, MachineFace& face) {
  face.SetLampTimer(LampTimer::RedLamp, false);
  face.LightLamp(Lamp::LeftSide, false);
  face.LightLamp(Lamp::RightSide, false);
  face.LightLamp(Lamp::Center, false);
  m.JacGamesLeft = NoBonusGames;
  m.BigGamesLeft = NoBonusGames;
  face.ShowCounter(NoBonusGames, CounterBonusGamesLeft);
  face.SetLampTimer(LampTimer::BCount, false);
  face.LightLamp(Lamp::JacWins, false);
  face.LightLamp(Lamp::JacIns, false);
  face.RedrawReelsLit();  // JAC games light only the middle row
}

void StopBonusMusic(const MachineState& m, MachineFace& face) {
  StopCue(m, face, SoundBig2);
  StopCue(m, face, SoundJacGame);
  StopCue(m, face, SoundSingle);
}

// --- Schedule fills ---

void FillScheduleRandomly(MachineState& m, MachineFace& face, std::int32_t flags) {
  // The seed has a resolution of one second, so two fills within the same second give the same
  // schedule, and later draws continue from that seed.
  m.SeedRandom(static_cast<std::uint32_t>(face.CurrentSeconds()));
  m.JacSchedule.fill(0);
  m.JacIndex = 0;  // counts the entries set
  do {
    const std::int32_t r = m.NextRandom() % static_cast<std::int32_t>(m.JacSchedule.size());
    // An entry already set is drawn again, so exactly `flags` different entries end up as 1. For
    // two flags, draws of 5, 5, 9 set entries 5 and 9 in three draws. The loop ends only if
    // `flags` is no larger than the schedule.
    if (m.JacSchedule[r] == 0) {
      m.JacSchedule[r] = 1;
      ++m.JacIndex;
    }
  } while (m.JacIndex < flags);
  m.JacIndex = 0;
}

// --- The BIG step ---

bool WinsJac(const Judgement& j) { return j.JacHit && j.JacLineNumber == MiddleLine; }

// BigGamesLeft is left untouched, so the small-role games resume from it later. BigJacsLeft does
// not drop here but when the JAC game's wins are complete, so during a JAC game it is one more
// than JacInsLeft.
void EnterBigJacGame(MachineState& m, MachineFace& face) {
  FillScheduleTenOfTwelve(m, face);
  m.Payout = JacInCoins;
  --m.JacInsLeft;
  DrawJacInLamps(m, face);  // the JAC-ins still to come stay lit
  m.JacGamesLeft = JacGameLength;
  face.ShowCounter(JacGameLength, CounterBonusGamesLeft);
  m.JacWinsLeft = JacGameWins;
  m.JacGame = 1;
  m.BigGame = 0;
  StopCue(m, face, SoundBig2);
  PlayCue(m, face, SoundJacGame);
  ClearLotteryFlagsAndChance(m);
}

// Has to run before ResetGameCount, which zeroes the game count stored here.
void RecordBigEnd(const MachineState& m, Judgement& j) {
  j.EndedKind = BonusBig;
  j.EndedGames = m.GameCount;
}

void ResetGameCount(MachineState& m, MachineFace& face) {
  m.GameCount = 0;
  face.ShowCounter(0, CounterGames);
}

// No BIG, JAC game or bonus is left running. JacInsLeft is for the caller: a BIG that ran
// out of small-role games leaves it as it was.
void ClearBonusCounts(MachineState& m) {
  m.BigGame = 0;
  m.JacGame = 0;
  m.JacWinsLeft = 0;
  m.BigJacsLeft = 0;
  m.BonusKind = BonusNone;
}

void EndBigAfterSmallRoleGames(MachineState& m, MachineFace& face, Judgement& j) {
  RecordBigEnd(m, j);
  ClearBonusCounts(m);
  ClearBonusDisplay(m, face);
  ResetGameCount(m, face);
  StopCue(m, face, SoundBig2);
  StopCue(m, face, SoundJacGame);
  PlayCue(m, face, SoundBig1);
  ClearLotteryFlagsAndChance(m);
}

// The game is counted off before the JAC-in is tested. With 2 left, a JAC hit sees 1 and enters
// the JAC game; with 1 left it sees 0, is refused, and the BIG ends. Entering and ending therefore
// exclude each other.
void PlayBigSmallRoleGame(MachineState& m, MachineFace& face, Judgement& j) {
  --m.BigGamesLeft;
  face.ShowCounter(m.BigGamesLeft, CounterBonusGamesLeft);
  // In the last small-role game the JAC-in is refused.
  if (j.JacHit && m.BigGamesLeft > 0 && m.JacInsLeft > 0) EnterBigJacGame(m, face);
  if (m.BigGamesLeft == 0) EndBigAfterSmallRoleGames(m, face, j);
}

void ReturnToSmallRoleGames(MachineState& m, MachineFace& face) {
  FillScheduleTwoOfTwelve(m, face);
  face.ShowCounter(m.BigGamesLeft, CounterBonusGamesLeft);
  m.BigGame = 1;
  DrawJacInLamps(m, face);
  face.RedrawReelsLit();
  StopCue(m, face, SoundJacGame);
  PlayCue(m, face, SoundBig2);
  ClearLotteryFlagsAndChance(m);
}

void EndBigAfterJacGame(MachineState& m, MachineFace& face, Judgement& j) {
  RecordBigEnd(m, j);
  ClearBonusCounts(m);
  m.JacInsLeft = 0;
  ClearBonusDisplay(m, face);
  ResetGameCount(m, face);
  StopBonusMusic(m, face);
  PlayCue(m, face, SoundBig1);
  ClearLotteryFlagsAndChance(m);
}

// A game of any JAC game: one game less, and a win paid and counted.
void PlayJacGame(MachineState& m, MachineFace& face, const Judgement& j) {
  // The game counts whether it wins or not; only a JAC on the middle line pays and lowers
  // JacWinsLeft.
  --m.JacGamesLeft;
  face.ShowCounter(m.JacGamesLeft, CounterBonusGamesLeft);
  if (WinsJac(j)) {
    m.Payout = JacWinCoins;
    --m.JacWinsLeft;
  }
}

// A JAC game ends by its wins or by its length. Wins used up with games to spare lead back to the
// small-role games while JACs remain. Length used up ends the whole BIG, even if JAC-ins are still
// left.
void PlayBigJacGame(MachineState& m, MachineFace& face, Judgement& j) {
  PlayJacGame(m, face, j);
  if (m.JacWinsLeft == 0) {
    m.JacGame = 0;
    face.LightLamp(Lamp::JacWins, false);
    --m.BigJacsLeft;
    if (m.BigJacsLeft > 0 && m.BigGamesLeft > 0 && m.JacInsLeft > 0) ReturnToSmallRoleGames(m, face);
  }
  // Also when the eighth win came in the twelfth game: the return above is then undone.
  if (m.BigJacsLeft == 0 || m.JacGamesLeft == 0) EndBigAfterJacGame(m, face, j);
}

// --- The JAC step ---

void UpdateChanceCount(MachineState& m, MachineFace& face) {
  // The count rises before the test, so the bonus that reaches ChanceMusicFrom already starts the
  // music. Outside chance mode a leftover count is dropped together with its music and lamp.
  if (m.ChanceMode == 1) {
    ++m.ChanceCount;
    if (ChanceMusicPlays(m)) {
      PlayCue(m, face, SoundChance);
      face.SetLampTimer(LampTimer::RedLamp, true);
    }
  } else if (m.ChanceCount > 0) {
    m.ChanceCount = 0;
    StopCue(m, face, SoundChance);
    face.SetLampTimer(LampTimer::RedLamp, false);
  }
}

// The kind is read first because ClearBonusCounts wipes BonusKind. Only a REG is reported in the
// Judgement; a single bonus leaves EndedKind and EndedGames as they were.
void EndJacBonus(MachineState& m, MachineFace& face, Judgement& j) {
  const bool reg = m.BonusKind == BonusReg;
  if (reg) {
    j.EndedKind = BonusReg;
    j.EndedGames = m.GameCount;
  }
  m.JacGame = 0;
  face.LightLamp(Lamp::JacWins, false);
  if (reg) m.GameCount = 0;  // a single bonus keeps the count of normal games
  face.ShowCounter(m.GameCount, CounterGames);
  ClearBonusCounts(m);
  m.JacInsLeft = 0;
  ClearBonusDisplay(m, face);
  StopBonusMusic(m, face);
  ClearLotteryFlags(m);  // the REG and the single bonus leave chance mode alone
  // Comes last because ClearBonusDisplay has just switched the red lamp timer off; chance mode may
  // need it on again.
  UpdateChanceCount(m, face);
}

// --- The start step ---

void StartSingle(MachineState& m, MachineFace& face) {
  // Wins and games start from the same number, so the wins can run out only if every game wins,
  // and then in the last game. A single bonus thus always lasts SingleBonusGames games.
  m.BigGame = 0;
  m.JacInsLeft = 0;
  m.JacGame = 1;
  m.JacWinsLeft = SingleBonusGames;
  m.BigJacsLeft = 0;
  m.JacGamesLeft = SingleBonusGames;
  m.BigGamesLeft = 0;
  face.ShowCounter(SingleBonusGames, CounterBonusGamesLeft);
  m.FlagSingle = 0;
  m.BonusKind = BonusSingle;
  face.SetLampTimer(LampTimer::RedLamp, true);
  face.LightFirstLamps(Lamp::JacWins, m.JacWinsLeft);
  FillScheduleSingle(m);
  ClearLotteryFlags(m);
}

// Ends after JacGameWins wins or JacGameLength games, whichever comes first. Unlike the single
// bonus it restarts BonusCoins and adds to a bonus counter.
void StartReg(MachineState& m, MachineFace& face) {
  m.BigGame = 0;
  m.JacInsLeft = 0;
  m.JacGame = 1;
  m.JacWinsLeft = JacGameWins;
  m.BigJacsLeft = 0;
  m.JacGamesLeft = JacGameLength;
  m.BigGamesLeft = 0;
  face.ShowCounter(JacGameLength, CounterBonusGamesLeft);
  m.FlagReg = 0;
  m.BonusCoins = 0;
  ++m.RegCount;
  face.ShowCounter(m.RegCount, CounterReg);
  m.BonusKind = BonusReg;
  face.SetLampTimer(LampTimer::RedLamp, true);
  face.LightLamp(Lamp::JacWins, true);
  FillScheduleTenOfTwelve(m, face);
  ClearLotteryFlags(m);
}

void StartBig(MachineState& m, MachineFace& face) {
  m.BigGame = 1;
  // JacInsLeft counts JAC games still to be entered, BigJacsLeft those still to be completed; both
  // start at BigJacIns.
  m.JacInsLeft = BigJacIns;
  m.JacGame = 0;
  m.JacWinsLeft = 0;
  m.BigJacsLeft = BigJacIns;
  m.JacGamesLeft = 0;
  m.BigGamesLeft = BigSmallRoleGames;
  face.ShowCounter(BigSmallRoleGames, CounterBonusGamesLeft);
  m.FlagBig = 0;
  m.BonusCoins = 0;
  ++m.BigCount;
  face.ShowCounter(m.BigCount, CounterBig);
  m.BonusKind = BonusBig;
  face.SetLampTimer(LampTimer::RedLamp, true);
  face.LightLamp(Lamp::Center, true);
  face.LightLamp(Lamp::JacIns, true);
  FillScheduleTwoOfTwelve(m, face);
  ClearLotteryFlagsAndChance(m);
}

}  // namespace

void RunBigStep(MachineState& m, MachineFace& face, Judgement& j) {
  if (m.BonusKind != BonusBig) return;
  // The else matters: a game that wins the JAC-in turns the kind to Jac, but must not also count
  // as the first game of that JAC game.
  if (KindOf(m) == GameKind::BigSmallRole)
    PlayBigSmallRoleGame(m, face, j);
  else if (KindOf(m) == GameKind::Jac)
    PlayBigJacGame(m, face, j);
}

void RunJacStep(MachineState& m, MachineFace& face, Judgement& j) {
  // A BIG's JAC game has the same JacGame and BigGame values, so only BonusKind keeps it from
  // being counted here a second time.
  if (m.BonusKind != BonusSingle && m.BonusKind != BonusReg) return;
  if (m.JacGame != 1 || m.BigGame != 0) return;
  PlayJacGame(m, face, j);
  if (m.JacWinsLeft == 0 || m.JacGamesLeft == 0) EndJacBonus(m, face, j);
}

void RunStartStep(MachineState& m, MachineFace& face, const Judgement& j) {
  if (m.JacGame != 0 || m.BigGame != 0) return;
  switch (BonusStartedBy(j.LineSymbol)) {
    case BonusSingle: StartSingle(m, face); break;
    case BonusReg: StartReg(m, face); break;
    case BonusBig: StartBig(m, face); break;
    case BonusNone: break;
  }
}

void FillScheduleTwoOfTwelve(MachineState& m, MachineFace& face) {
  FillScheduleRandomly(m, face, BigSmallRoleJacFlags);
}

void FillScheduleTenOfTwelve(MachineState& m, MachineFace& face) { FillScheduleRandomly(m, face, JacGameJacFlags); }

// Each entry is drawn on its own, so the number of set entries varies from none to all, unlike the
// fixed number of the other two fills. The generator runs on without a new seed.
void FillScheduleSingle(MachineState& m) {
  for (auto& entry : m.JacSchedule) entry = m.NextRandom() % SingleJacDenominator < SingleJacBelow ? 1 : 0;
  m.JacIndex = 0;
}

}  // namespace velmora
