#include "rules/Lever.h"

#include <algorithm>

#include "machine/GameKind.h"
#include "machine/HitNumbers.h"
#include "machine/ReelState.h"

namespace velmora {

namespace {

// The draw comes first: it pays the timer runs owed, which set the hit numbers read after it.
bool Draw(MachineState& m, std::int32_t denominator, HitSlot slot) {
  const std::int32_t drawn = m.NextRandom() % denominator;
  return drawn == m.HitNumber[slot];
}
bool Draw(MachineState& m, const Denominator& denominator, HitSlot slot) {
  const std::int32_t drawn = denominator.Remainder(m.NextRandom());
  return drawn == m.HitNumber[slot];
}

// --- The bet ---

// Draws every blinking cell lit again and stops the blinking of the last game's win.
void EndLineBlinking(MachineState& m, MachineFace& face) {
  m.LineBlinkDark.fill(1);
  face.BlinkCells();
  m.LineBlink.fill(0);
  face.BlinkCells();
  face.SetLampTimer(LampTimer::BingoLine, false);
}

void InsertCoin(MachineState& m, MachineFace& face) {
  face.AnimateBet(BetFrames, BetFrameRounds, BetFrameRoundMs);  // the coin goes into the slot
  PlayCue(m, face, SoundBet);
  --m.BonusCoins;
  if (m.BonusKind == BonusReg) face.ShowHistory(m.GameCount, BonusReg, m.BonusCoins, 0);
  if (m.BonusKind == BonusBig) face.ShowHistory(m.GameCount, BonusBig, m.BonusCoins, 0);
  --m.Credit;
  face.ShowCounter(m.Credit, CounterCredit);
  face.DrawTray(TrayLevel(m.Credit));
}

void TakeBet(MachineState& m, MachineFace& face) {
  if (m.AutoPlay == 1) face.ShowStopHand(2, StopHand::Away);
  m.Betting = 1;
  EndLineBlinking(m, face);
  face.ShowCounter(BlankCounter, CounterPayout);
  const int coins = m.JacGame == 1 ? JacGameBet : GameBet;
  for (int coin = 0; coin < coins; ++coin) InsertCoin(m, face);
  face.RestoreCoinSlot();
}

// --- The lever ---

// The player's cursor goes down with the lever, then back to it.
void ShowLeverPulled(const MachineState& m, MachineFace& face, Control cursorAt) {
  face.ShowLever(LeverPose::Pulled);
  if (m.AutoPlay == 0) face.SendCursorTo(cursorAt);
  if (m.AutoPlay == 1) face.ShowLeverHand(LeverHand::Pulling);
}

// Only normal games count; the games of a bonus do not.
void CountNormalGame(MachineState& m, MachineFace& face) {
  m.GameCount = std::min(m.GameCount + 1, CountCap);
  m.PlayCount = std::min(m.PlayCount + 1, CountCap);
  face.ShowCounter(m.GameCount, CounterGames);
  face.ShowCounter(m.PlayCount, CounterPlays);
}

// The JAC flag of a bonus game comes from the schedule of its stretch.
void TakeJacFlagFromSchedule(MachineState& m) {
  ClearLotteryFlags(m);
  // A small-role stretch without a JAC-in can outlast its twelve scheduled games; those get no flag.
  if (m.JacIndex >= static_cast<std::int32_t>(m.JacSchedule.size())) return;
  if (m.JacSchedule[m.JacIndex] == 1) m.FlagJac = 1;
  ++m.JacIndex;
}

void DrawBigSmallRoleFlags(MachineState& m) {
  TakeJacFlagFromSchedule(m);
  if (m.FlagJac == 0 && m.NextRandom() % BigFruitDenominator < BigFruitBelow) m.FlagFruit = 1;
}

void DrawForGame(MachineState& m) {
  if (IsNormalGame(m)) DrawNormalLottery(m);
  if (m.JacGame == 1) TakeJacFlagFromSchedule(m);
  if (m.BigGame == 1) DrawBigSmallRoleFlags(m);
}

void ReleaseReels(MachineState& m) {
  for (int r = 0; r < ReelCount; ++r) {
    m.SlipCount[r] = MaxSlide;
    m.ReelStopped[r] = 0;
    m.StopPressed[r] = 0;
    m.StopDone[r] = 0;
  }
  m.SpinFrames = 0;
  m.SpinSubCount = 0;
  m.Judged = 0;
}

void PullLeverDown(MachineState& m, MachineFace& face) {
  PlayCue(m, face, SoundStart);
  ShowLeverPulled(m, face, Control::PulledLever);
  if (IsNormalGame(m)) CountNormalGame(m, face);
  ShowLeverPulled(m, face, Control::Lever);
  DrawForGame(m);
  ReleaseReels(m);
}

// --- Hand and cursor ---

void MoveHandAndCursor(MachineState& m, MachineFace& face) {
  if (m.AutoPlay == 0 && m.LeverByKey == 0) {
    if (m.AssistOn == 1) face.SendCursorTo(Control::LeftStop);
    face.ShowLever(LeverPose::Down);
  }
  if (m.AutoPlay == 0 && m.LeverByKey == 1) {
    face.SendCursorTo(Control::LeftStop);  // after SPACE the pointer goes to the left stop whatever the assist says
    face.ShowLever(LeverPose::Down);
  }
  if (m.AutoPlay == 1) {
    face.ShowStopHand(0, StopHand::OnDark);
    face.ShowLeverHand(LeverHand::Away);
    face.ShowLever(LeverPose::Down);
  }
  m.Betting = 0;
  m.StopStage = StageLeverPulled;
}

// --- The lottery of a normal game ---

void DrawChanceModeBlock(MachineState& m) {
  const auto& d = LotteryDenominators[static_cast<std::size_t>(m.Setting)];
  const bool big = Draw(m, d[LotBig], HitBig);
  if (big && m.FlagReg == 0) m.FlagBig = 1;
  const bool reg = Draw(m, d[LotReg], HitReg);
  if (reg && m.FlagBig == 0) m.FlagReg = 1;
  if (m.FlagBig == 0 && m.FlagReg == 0 && Draw(m, ChanceSingleDenominator, HitChanceSingle)) m.FlagSingle = 1;
  if (Draw(m, ChanceFruitDenominator, HitChanceFruit)) m.FlagFruit = 1;
  if (m.FlagFruit == 0 && Draw(m, ChanceCherryDenominator, HitChanceCherry)) m.FlagCherry = 1;
  if (Draw(m, d[LotChanceExit], HitChanceExit)) m.ChanceMode = 0;
}

void DrawNormalModeBlock(MachineState& m) {
  const auto& d = LotteryDenominators[static_cast<std::size_t>(m.Setting)];
  // Every one of the draws is taken, so they are taken at once.
  const auto drawn = m.NextRandoms<NormalModeDraws>();
  const auto hit = [&](std::int32_t number, LotteryColumn column, HitSlot slot) {
    return d[column].Remainder(number) == m.HitNumber[slot];
  };
  const bool big = hit(drawn[0], LotBig, HitBig);
  if (big && m.FlagReg == 0 && m.FlagSingle == 0) m.FlagBig = 1;
  const bool reg = hit(drawn[1], LotReg, HitReg);
  if (reg && m.FlagBig == 0 && m.FlagSingle == 0) m.FlagReg = 1;
  const bool single = hit(drawn[2], LotSingle, HitSingle);
  if (single && m.FlagBig == 0 && m.FlagReg == 0) m.FlagSingle = 1;
  if (hit(drawn[3], LotCherry, HitCherry)) m.FlagCherry = 1;
  const bool fruit = hit(drawn[4], LotFruit, HitFruit);
  if (fruit && m.FlagCherry == 0) m.FlagFruit = 1;
  if (hit(drawn[5], LotChanceEntry, HitChanceEntry)) {
    m.ChanceMode = 1;
    m.ChanceCount = 0;
  }
}

void DrawBonusCherry(MachineState& m) {
  if (m.NextRandom() % BonusCherryDenominator == BonusCherryHit) m.FlagCherry = 1;
}

}  // namespace

void PullLever(MachineState& m, MachineFace& face) {
  if (m.Judged == 1 && AllReelsStand(m) && m.Playing == 1) TakeBet(m, face);
  // The bet pauses; a return to the menu in there ends the period, and the game does not start.
  if (m.Playing == 1) PullLeverDown(m, face);
  if (m.Playing == 1) MoveHandAndCursor(m, face);
}

void DrawNormalLottery(MachineState& m) {
  m.FlagCherry = 0;
  m.FlagFruit = 0;
  if (m.ChanceMode == 1) DrawChanceModeBlock(m);
  // Also right after the chance exit: the game that leaves chance mode runs both blocks.
  if (m.ChanceMode == 0) DrawNormalModeBlock(m);
  if (m.FlagBig == 1 || m.FlagReg == 1) DrawBonusCherry(m);
}

void RedrawHitNumbers(MachineState& m) {
  if (m.Playing != 0) DrawHitNumbers(m);
}

void ClearLotteryFlags(MachineState& m) {
  m.FlagBig = 0;
  m.FlagReg = 0;
  m.FlagCherry = 0;
  m.FlagFruit = 0;
  m.FlagSingle = 0;
  m.FlagJac = 0;
}

void ClearLotteryFlagsAndChance(MachineState& m) {
  ClearLotteryFlags(m);
  m.ChanceMode = 0;
}

int TrayLevel(std::int32_t credit) {
  if (credit <= 0) return 0;
  return std::min(credit / TrayCoinsPerLevel + 1, TrayFullLevel);
}

void PlayCue(const MachineState& m, MachineFace& face, SoundId sound) {
  if (m.SoundOn == 1) face.PlaySound(sound);
}

void StopCue(const MachineState& m, MachineFace& face, SoundId sound) {
  if (m.SoundOn == 1) face.StopSound(sound);
}

}  // namespace velmora
