#pragma once
// The history's side of a play period: fed every judged game (as the headless player's
// observer, or by the machine window at each judgement), it keeps the period's figures, its
// bonus in progress and the slump graph's open row, and writes each game in one transaction
// (or a batch of games in one).
// A write the database refuses stops the history for the rest of the period; the play goes
// on, and the caller learns of it once.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "history/HistoryStore.h"
#include "players/HeadlessPlayer.h"

namespace velmora {

// Seconds since 1970 by the system's clock.
std::int64_t SecondsNow();

class HistoryRecorder final : public GameObserver {
 public:
  explicit HistoryRecorder(HistoryStore& store, std::function<std::int64_t()> now = SecondsNow);

  void BeginPeriod(const HistoryPlayer& player, bool practice);
  // Counts the game and writes it at once.
  void GameJudged(const GameRecord& game, const MachineState& machine) override;
  // Counts the game and leaves its write for WritePending, so that a window can write it in
  // its frame's wait rather than in the frame's work; a game counted while one waits writes
  // that one first, and so does the period's end.
  void CountGame(const GameRecord& game);
  void WritePending();
  // Games played at once: counted by CountGame, their writes in one transaction to EndBatch,
  // and only the ones a later write does not cover.
  void BeginBatch();
  void EndBatch();
  // The period ends with the setting it was played on.
  void EndPeriod(std::int32_t setting);

  bool InPeriod() const { return period_.has_value(); }
  const PeriodFigures& Figures() const { return figures_; }
  // The reason the history stopped, once: the caller tells the player.
  std::optional<std::string> TakeFault();

 private:
  // Runs a write; a refused one ends the history of this period.
  void Write(const std::function<void()>& write);
  void CountBonus(const GameRecord& game);

  HistoryStore& store_;
  std::function<std::int64_t()> now_;
  std::optional<std::int64_t> period_;
  PeriodFigures figures_;
  std::vector<std::int32_t> chunk_;  // the open row of the slump graph
  std::int64_t chunkIndex_ = 0;
  std::optional<BonusEntry> bonus_;  // the bonus in progress, or the last one until the next
  bool bonusRunning_ = false;
  std::int64_t bonusSeq_ = 0;
  std::int64_t lastBonusEnd_ = 0;  // the game count at which the last bonus ended
  bool pending_ = false;       // a game counted and not yet written
  bool pendingBonus_ = false;  // and its bonus's row changed
  std::optional<std::string> fault_;
  bool told_ = false;
};

}  // namespace velmora
