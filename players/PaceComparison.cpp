/*
 * Plays the same games at the frame-by-frame pace and at the fast pace and checks that they agree
 * after each judgement. Two players built from the same options advance one game at a time, and an
 * observer on each turns the judged game and the machine into a plain snapshot. The snapshots are
 * compared, and the first mismatch ends the run with both written out as text.
 */
#include "players/PaceComparison.h"

#include <sstream>

namespace velmora {

namespace {

// Keeps the last judged game's state.
struct LastJudged final : GameObserver {
  JudgedState State;
  // Taken from the record's Started, so it is true only for the game that started a bonus, not for
  // the games played inside it.
  bool BonusStarted = false;
  void GameJudged(const GameRecord& game, const MachineState& machine) override {
    State = JudgedStateOf(game, machine);
    BonusStarted = game.Started != BonusNone;
  }
};

// Passes of the frame loop one game may take before the comparison gives up on it: a game of
// auto play at the slowest reels takes a few thousand.
constexpr std::uint64_t FrameLimit = 1'000'000;

}  // namespace

JudgedMachine JudgedMachineOf(const MachineState& machine, std::uint32_t ms) {
  // Works on a copy, because paying the owed timer runs changes the generator and the player must
  // go on undisturbed. The fast pace leaves those runs owed until the next draw; unpaid, its seed
  // and hit numbers would lag behind the reference, which pays at every pause.
  MachineState m = machine;
  if (m.TimerRunsOwed != 0) m.PayTimerRuns();
  JudgedMachine j;
  j.Ms = ms;
  j.ReelPos = m.ReelPos;
  j.SlipCount = m.SlipCount;
  j.SpinFrames = m.SpinFrames;
  j.SpinSubCount = m.SpinSubCount;
  j.StopStage = m.StopStage;
  j.ReelStep = m.ReelStep;
  j.Payout = m.Payout;
  // Read after KeepCreditInPlay, so it can differ from the credit the payout left: 98 coins become
  // 5098 here.
  j.Credit = m.Credit;
  j.BonusCoins = m.BonusCoins;
  j.Seed = m.Seed;
  j.HitNumber = m.HitNumber;
  j.Flags = {m.FlagBig, m.FlagReg, m.FlagSingle, m.FlagCherry, m.FlagFruit, m.FlagJac, m.ChanceMode};
  j.ChanceCount = m.ChanceCount;
  j.BonusKind = m.BonusKind;
  j.BigGame = m.BigGame;
  j.JacGame = m.JacGame;
  j.BigGamesLeft = m.BigGamesLeft;
  j.JacGamesLeft = m.JacGamesLeft;
  j.JacWinsLeft = m.JacWinsLeft;
  j.JacInsLeft = m.JacInsLeft;
  j.BigJacsLeft = m.BigJacsLeft;
  j.JacSchedule = m.JacSchedule;
  j.JacIndex = m.JacIndex;
  j.GameCount = m.GameCount;
  j.PlayCount = m.PlayCount;
  j.BigCount = m.BigCount;
  j.RegCount = m.RegCount;
  return j;
}

// Covers only part of the snapshot: SlipCount, StopStage and GameCount, for example, are not
// printed, so equal texts do not prove equal states.
std::string Describe(const JudgedMachine& j) {
  std::ostringstream os;
  os << "at " << j.Ms << " ms: reels " << j.ReelPos[0] << ' ' << j.ReelPos[1] << ' ' << j.ReelPos[2] << ", paid "
     << j.Payout << ", credit " << j.Credit << ", seed " << j.Seed << ", bonus " << j.BonusKind << " (BIG left "
     << j.BigGamesLeft << ", JAC left " << j.JacGamesLeft << ", wins left " << j.JacWinsLeft << "), travel "
     << j.SpinFrames << '/' << j.SpinSubCount << ", flags";
  for (Flag f : j.Flags) os << ' ' << int{f};
  os << ", hit numbers";
  for (std::int32_t h : j.HitNumber) os << ' ' << h;
  return os.str();
}

JudgedState JudgedStateOf(const GameRecord& game, const MachineState& machine) {
  JudgedState j;
  j.Bet = game.Bet;
  j.Paid = game.Paid;
  j.LineSymbol = game.LineSymbol;
  j.CherryCoins = game.CherryCoins;
  j.Started = game.Started;
  j.BonusEnded = game.BonusEnded;
  j.Machine = JudgedMachineOf(machine, game.JudgedAt);
  return j;
}

std::string Describe(const JudgedState& j) {
  std::ostringstream os;
  os << "bet " << j.Bet << ", line " << j.LineSymbol << " (cherry coins " << j.CherryCoins << "), started "
     << j.Started << (j.BonusEnded ? ", bonus ended" : "") << "; " << Describe(j.Machine);
  return os.str();
}

PaceComparison ComparePaces(HeadlessOptions options, std::uint64_t games) {
  options.Pace = HeadlessPace::FrameByFrame;
  HeadlessPlayer reference(options);
  options.Pace = HeadlessPace::Fast;
  HeadlessPlayer fast(options);
  LastJudged byReference, byFast;
  PaceComparison result;
  for (std::uint64_t game = 1; game <= games; ++game) {
    // Both players take their game before anything is compared, so neither gets ahead. Play also
    // returns false at the frame limit.
    const bool referencePlays = reference.Play(1, &byReference, FrameLimit);
    const bool fastPlays = fast.Play(1, &byFast, FrameLimit);
    if (referencePlays != fastPlays || !(byReference.State == byFast.State)) {
      result.FirstDifference = "game " + std::to_string(game) + "\n  reference: " + Describe(byReference.State) +
                               "\n  fast:      " + Describe(byFast.State);
      return result;
    }
    ++result.GamesCompared;
    result.BonusesStarted += byReference.BonusStarted;
    if (!referencePlays) break;
  }
  return result;
}

}  // namespace velmora
