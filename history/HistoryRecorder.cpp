/*
 * Keeps a period's running totals in memory and passes them to the store. Counting a game updates
 * the figures, the bonus and the open slump row and marks them pending; WritePending then sends
 * that state as one write. Every store call goes through Write, which drops the period when the
 * store refuses. Games counted without a period are ignored, so BeginPeriod must come first.
 */
#include "history/HistoryRecorder.h"

#include <algorithm>
#include <chrono>

namespace velmora {

std::int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

HistoryRecorder::HistoryRecorder(HistoryStore& store, std::function<std::int64_t()> now)
    : store_(store), now_(std::move(now)) {}

void HistoryRecorder::Write(const std::function<void()>& write) {
  // Nothing here clears fault_, so after a refusal a later BeginPeriod on this recorder opens no
  // period either.
  if (!store_.Opened() || fault_) return;
  try {
    write();
  } catch (const HistoryError& e) {
    period_.reset();
    fault_ = e.what();
  }
}

void HistoryRecorder::BeginPeriod(const HistoryPlayer& player, bool practice) {
  // A waiting game belongs to the old period and must be written before its id and figures are
  // cleared.
  WritePending();
  period_.reset();
  figures_ = {};
  chunk_.clear();
  chunkIndex_ = 0;
  bonus_.reset();
  bonusRunning_ = false;
  bonusSeq_ = 0;
  lastBonusEnd_ = 0;
  Write([&] { period_ = store_.BeginPeriod(player, practice, now_()); });
}

void HistoryRecorder::CountBonus(const GameRecord& game) {
  if (game.Started != BonusNone) {
    if (game.Started == BonusBig) ++figures_.Bigs;
    if (game.Started == BonusReg) ++figures_.Regs;
    if (game.Started == BonusSingle) ++figures_.Singles;
    // Games already includes this game: if the last bonus ended at game 120 and this one starts at
    // 150, GamesBefore is 30. Paid starts at 0, and the starting game's own payout is not added.
    bonus_ = BonusEntry{game.Started, figures_.Games, figures_.Games - lastBonusEnd_, 0, now_()};
    bonusRunning_ = true;
    ++bonusSeq_;
    return;
  }
  if (!bonusRunning_ || game.BonusKind == BonusNone) return;
  bonus_->Paid += game.Paid;
  if (game.BonusEnded) {
    bonusRunning_ = false;
    lastBonusEnd_ = figures_.Games;
  }
}

void HistoryRecorder::GameJudged(const GameRecord& game, const MachineState&) {
  CountGame(game);
  WritePending();
}

void HistoryRecorder::CountGame(const GameRecord& game) {
  if (!period_) return;
  // Each write holds the period's state so far, so a later one covers an earlier one; only a
  // full row of the slump graph, or a bonus row about to give way to the next, must go first.
  if (chunk_.size() == static_cast<std::size_t>(SlumpChunkGames) || (game.Started != BonusNone && pendingBonus_))
    WritePending();
  // Taken before CountBonus, which clears bonusRunning_ in the game that ends the bonus although
  // that game still changes the row.
  const bool bonusBefore = bonusRunning_;
  ++figures_.Games;
  figures_.CoinsIn += game.Bet;
  figures_.CoinsOut += game.Paid;
  figures_.FinalDiff = figures_.CoinsOut - figures_.CoinsIn;
  figures_.MaxDiff = std::max(figures_.MaxDiff, figures_.FinalDiff);
  figures_.MinDiff = std::min(figures_.MinDiff, figures_.FinalDiff);
  CountBonus(game);
  // The row holds the running difference, not each game's own: from a fresh period, 3 in and 0
  // paid, then 3 in and 15 paid, give -3 and 9.
  chunk_.push_back(static_cast<std::int32_t>(figures_.FinalDiff));
  // The bonus's row changes while it runs and at its end, and stays to write until written.
  pendingBonus_ = (pending_ && pendingBonus_) || bonusRunning_ || bonusBefore;
  pending_ = true;
}

void HistoryRecorder::WritePending() {
  if (!pending_) return;
  pending_ = false;
  HistoryStore::GameWrite write{&figures_, 0, nullptr, chunkIndex_, &chunk_};
  if (pendingBonus_) {
    write.BonusSeq = bonusSeq_;
    write.Bonus = &*bonus_;
  }
  pendingBonus_ = false;
  if (period_) Write([&] { store_.SaveGame(*period_, write); });
  // Until the row is full, each write sends it again, longer, under the same index.
  if (chunk_.size() == static_cast<std::size_t>(SlumpChunkGames)) {
    chunk_.clear();
    ++chunkIndex_;
  }
}

void HistoryRecorder::EndPeriod(std::int32_t setting) {
  WritePending();
  // Tested after WritePending, since a refused write there has already dropped the period.
  if (!period_) return;
  Write([&] { store_.EndPeriod(*period_, setting, now_()); });
  period_.reset();
}

void HistoryRecorder::BeginBatch() {
  Write([&] { store_.BeginBatch(); });
}

void HistoryRecorder::EndBatch() {
  WritePending();
  Write([&] { store_.EndBatch(); });
}

std::optional<std::string> HistoryRecorder::TakeFault() {
  std::optional<std::string> fault;
  if (fault_ && !told_) {
    fault = fault_;
    // fault_ itself stays set, because it is what keeps Write from calling the store again.
    told_ = true;
  }
  return fault;
}

}  // namespace velmora
