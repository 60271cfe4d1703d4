/*
 * Settles a finished game in one pass: JudgeResult fills the windows, reads the lines into a
 * Judgement and passes that record on to the pay, the blinking, the fanfares, the bonus steps and
 * the payout. The line's and the cherries' coins gather in m.Payout, and PayOut then moves them
 * into the credit one at a time. The order matters, since later steps read what earlier ones left
 * in the Judgement and in the machine.
 */
#include "rules/Judgement.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "machine/GameKind.h"
#include "machine/ReelStrips.h"
#include "rules/BonusProgression.h"
#include "rules/Lever.h"

namespace velmora {

namespace {

struct Cell {
  int reel;
  int row;
};

// The five pay lines in scan order: bottom row, rising diagonal, middle row, falling diagonal, top row.
constexpr auto PayLines = [] {
  std::array<std::array<Cell, ReelCount>, PayLineCount> lines{};
  for (std::size_t line = 0; line < lines.size(); ++line)
    for (int reel = 0; reel < ReelCount; ++reel)
      lines[line][static_cast<std::size_t>(reel)] = {reel, PayLineRows[line][reel]};
  return lines;
}();

std::int32_t SymbolAt(const MachineState& m, Cell c) { return m.SymbolWindow[c.reel][c.row]; }
bool IsCherry(const MachineState& m, Cell c) { return SymbolAt(m, c) == Cherry; }

// The cell starts in its lit phase. Marking it twice changes nothing, so lines and cherry rules
// may share cells.
void SetCellBlinking(MachineState& m, Cell c) {
  m.LineBlink[CellOf(c.reel, c.row)] = 1;
  m.LineBlinkDark[CellOf(c.reel, c.row)] = 0;
}

// There is no range check here: the number must be 1 to PayLineCount, because 0 (no line) would
// index before the table.
void SetLineBlinking(MachineState& m, std::int32_t lineNumber) {
  for (const Cell c : PayLines[lineNumber - 1]) SetCellBlinking(m, c);
}

bool IsLineNumber(std::int32_t n) { return n >= 1 && n <= PayLineCount; }

bool LinesPay(const MachineState& m) { return LinesPayIn(KindOf(m), m.FlagJac); }

// Cherries counted from the left reel; each rule is tested on its own.
void PayCherries(MachineState& m, Judgement& j) {
  const auto cherry = [&m](int reel, int row) { return IsCherry(m, {reel, row}); };
  std::int32_t coins = 0;
  // Rules that hold together add up. Cherries at left bottom, centre bottom and centre middle,
  // with none on the right reel, meet two of the two-cherry rules and pay TwoCherriesCoins twice.
  const auto rule = [&m, &coins](bool holds, std::int32_t ruleCoins, std::initializer_list<Cell> cells) {
    if (!holds) return;
    coins += ruleCoins;
    for (const Cell c : cells) SetCellBlinking(m, c);
  };
  // A corner cell lies on two lines, so a lone cherry there pays only if neither line continues
  // with a cherry on the middle reel. The left middle cell lies on one line and needs one such
  // test.
  rule(cherry(0, BottomRow) && !cherry(1, BottomRow) && !cherry(1, MiddleRow), OneCherryCoins, {{0, BottomRow}});
  rule(cherry(0, MiddleRow) && !cherry(1, MiddleRow), OneMiddleCherryCoins, {{0, MiddleRow}});
  rule(cherry(0, TopRow) && !cherry(1, MiddleRow) && !cherry(1, TopRow), OneCherryCoins, {{0, TopRow}});
  // The two-cherry rules exclude a third cherry on the same line, because a full cherry line is
  // already paid through LineCoins.
  rule(cherry(0, BottomRow) && cherry(1, BottomRow) && !cherry(2, BottomRow), TwoCherriesCoins,
       {{0, BottomRow}, {1, BottomRow}});
  rule(cherry(0, BottomRow) && cherry(1, MiddleRow) && !cherry(2, TopRow), TwoCherriesCoins,
       {{0, BottomRow}, {1, MiddleRow}});
  rule(cherry(0, MiddleRow) && cherry(1, MiddleRow) && !cherry(2, MiddleRow), TwoMiddleCherriesCoins,
       {{0, MiddleRow}, {1, MiddleRow}});
  rule(cherry(0, TopRow) && cherry(1, MiddleRow) && !cherry(2, BottomRow), TwoCherriesCoins,
       {{0, TopRow}, {1, MiddleRow}});
  rule(cherry(0, TopRow) && cherry(1, TopRow) && !cherry(2, TopRow), TwoCherriesCoins, {{0, TopRow}, {1, TopRow}});
  j.CherryCoins = coins;
  m.Payout += coins;
}

void SetJacLineBlinking(MachineState& m, const Judgement& j) {
  // In a BIG game the JAC line blinks only if the JAC flag was drawn; in a JAC game only the
  // middle line counts.
  if (m.BigGame == 1 && m.FlagJac == 1 && IsLineNumber(j.JacLineNumber)) SetLineBlinking(m, j.JacLineNumber);
  if (m.JacGame == 1 && j.JacLineNumber == MiddleLine) SetLineBlinking(m, MiddleLine);
}

// --- Fanfares ---

void PlaySingleFanfare(MachineState& m, MachineFace& face) {
  StopCue(m, face, SoundChance);
  PlayCue(m, face, SoundSin);
  face.Pause(SingleFanfareRounds, FanfareRoundMs);
  PlayCue(m, face, SoundSingle);
  face.SetLampTimer(LampTimer::BCount, true);
}

void PlayRegFanfare(MachineState& m, MachineFace& face) {
  StopCue(m, face, SoundChance);
  PlayCue(m, face, SoundReg);
  face.Pause(RegFanfareRounds, FanfareRoundMs);
  PlayCue(m, face, SoundJacGame);
  // The last argument opens a new history row with blank coins; UpdateHistoryCoins later passes 0
  // there and fills in the net.
  face.ShowHistory(m.GameCount, BonusReg, HistoryCoinsBlank, 1);
  face.SetLampTimer(LampTimer::BCount, true);
}

void PlayBigFanfare(MachineState& m, MachineFace& face) {
  StopCue(m, face, SoundChance);
  // Only the BIG fanfare ends chance mode; the single and REG fanfares leave it as it is.
  m.ChanceMode = 0;
  PlayCue(m, face, SoundBig1);
  face.Pause(BigFanfareRounds, FanfareRoundMs);
  PlayCue(m, face, SoundBig2);
  face.ShowHistory(m.GameCount, BonusBig, HistoryCoinsBlank, 1);
  face.SetLampTimer(LampTimer::BCount, true);
}

void PlayFanfares(MachineState& m, MachineFace& face, const Judgement& j) {
  if (!IsNormalGame(m)) return;
  switch (BonusStartedBy(j.LineSymbol)) {
    case BonusSingle: PlaySingleFanfare(m, face); break;
    case BonusReg: PlayRegFanfare(m, face); break;
    case BonusBig: PlayBigFanfare(m, face); break;
    case BonusNone: break;
  }
}

// --- Payout ---

void AnimatePaidCoin(const MachineState& m, MachineFace& face) {
  face.AnimatePayout(PayoutFrames, TrayLevel(m.Credit), PayoutFrameRounds, PayoutFrameRoundMs);
}

// The running bonus's row, or the row of the bonus that ended in this game, shows the net coins.
void UpdateHistoryCoins(MachineState& m, MachineFace& face, const Judgement& j) {
  if (m.BonusKind == BonusBig) face.ShowHistory(m.GameCount, BonusBig, m.BonusCoins, 0);
  if (m.BonusKind == BonusReg) face.ShowHistory(m.GameCount, BonusReg, m.BonusCoins, 0);
  if (HasHistoryRow(j.EndedKind)) face.ShowHistory(j.EndedGames, j.EndedKind, m.BonusCoins, 0);
}

void PayOut(MachineState& m, MachineFace& face, const Judgement& j) {
  if (m.Payout <= 0) return;
  // The cap applies to the sum of line and cherry coins, not to each part.
  m.Payout = std::min(m.Payout, PayoutCap);
  for (std::int32_t coin = 1; coin <= m.Payout; ++coin) {
    PlayCue(m, face, SoundPayout);
    ++m.Credit;
    face.ShowCounter(m.Credit, CounterCredit);
    face.ShowCounter(coin, CounterPayout);
    // Standing exactly at CreditCap is allowed. The first coin beyond it sets the credit back to
    // the cap and ends the payout, and that coin is not added to BonusCoins.
    if (m.Credit > CreditCap) {
      m.Credit = CreditCap;
      face.GoalReached();
      return;  // the coins left over are not paid
    }
    AnimatePaidCoin(m, face);
    // InsertCoin takes each bet coin off this count, so it holds the net: three coins bet and
    // eight paid move it up by five.
    ++m.BonusCoins;
    UpdateHistoryCoins(m, face, j);
  }
}

void CheckPlayGoal(const MachineState& m, MachineFace& face) {
  if (m.PlayCount + m.PlayCountBefore >= PlayGoal) face.GoalReached();
}

}  // namespace

void ReadLines(const MachineState& m, Judgement& j) {
  // Every line is read whatever the others show, without a branch on the symbols: what stands
  // on the reels is as good as random, and a guessed branch is wrong half the time.
  for (std::int32_t n = 1; n <= PayLineCount; ++n) {
    const auto& line = PayLines[n - 1];
    const bool jac = (m.JacWindow[line[0].reel][line[0].row] == 1) & (m.JacWindow[line[1].reel][line[1].row] == 1) &
                     (m.JacWindow[line[2].reel][line[2].row] == 1);
    j.JacHit |= jac;
    j.JacLineNumber = jac ? n : j.JacLineNumber;
  }
  for (std::int32_t n = 1; n <= PayLineCount; ++n) {
    const auto& line = PayLines[n - 1];
    const std::int32_t symbol = SymbolAt(m, line[0]);
    const bool lined = (SymbolAt(m, line[1]) == symbol) & (SymbolAt(m, line[2]) == symbol);
    // Without a match the earlier result is kept. If the bottom and top rows both line up,
    // LineNumber ends at 5, and only the top row gets line coins and blinks.
    j.LineSymbol = lined ? symbol : j.LineSymbol;
    j.LineNumber = lined ? n : j.LineNumber;
  }
}

bool LinesPayIn(GameKind kind, Flag flagJac) {
  return kind == GameKind::Normal || (kind == GameKind::BigSmallRole && flagJac == 0);
}

std::int32_t LineCoins(const Judgement& j) {
  // EvaluatePay calls this without a winning line too, so NoLine must be a valid index into
  // PayTable.
  const std::int32_t coins = PayTable[static_cast<std::size_t>(j.LineSymbol)];
  return j.LineSymbol == Cherry && j.LineNumber == MiddleLine ? coins - CherryMiddleLineLess : coins;
}

void EvaluatePay(MachineState& m, Judgement& j) {
  m.Payout += LineCoins(j);
  PayCherries(m, j);
  if (IsLineNumber(j.LineNumber)) SetLineBlinking(m, j.LineNumber);
}

Judgement JudgeResult(MachineState& m, MachineFace& face) {
  if (m.Playing == 0) return {};
  // The pay steps only add to Payout, so the last game's coins must be cleared first.
  m.Payout = 0;
  Judgement j;
  FillAllWindows(m);
  ReadLines(m, j);
  if (LinesPay(m)) EvaluatePay(m, j);
  SetJacLineBlinking(m, j);
  face.SetLampTimer(LampTimer::BingoLine, true);
  PlayFanfares(m, face, j);
  RunBigStep(m, face, j);
  RunJacStep(m, face, j);
  // PayOut follows the BIG and JAC steps because it needs the EndedKind and EndedGames they report
  // to update the row of a bonus that has just ended.
  PayOut(m, face, j);
  RunStartStep(m, face, j);
  CheckPlayGoal(m, face);
  face.PlotGraph();
  return j;
}

}  // namespace velmora
