#pragma once
// The machine window's history of its play periods: every period of every player kept in the
// database beside the records (history/), from its start, game by game as each is judged, to
// its end with the setting. The window plays on without it: a database that cannot be had is
// told once in a box, and so is a write that fails, after which the period goes unrecorded.
// A build without the history (VELMORA_HISTORY off) keeps nothing and tells nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "players/HeadlessPlayer.h"

namespace velmora {

class HistoryStore;

class PeriodHistory {
 public:
  // Opens (or starts) the database beside the records file.
  explicit PeriodHistory(const std::string& recordsPath);
  ~PeriodHistory();
  PeriodHistory(const PeriodHistory&) = delete;
  PeriodHistory& operator=(const PeriodHistory&) = delete;

  // What the player is told about the database found at start, once; nothing when all is well.
  std::optional<std::string> TakeOpeningNotice();
  // What the player is told when a write failed, once.
  std::optional<std::string> TakeWriteFault();

  void BeginPeriod(int slot, const std::string& name, bool practice);
  // A game judged in the window's frame: counted now, written by WritePending in the frame's
  // wait, so the write costs the frame nothing.
  void CountGame(const GameRecord& game);
  void WritePending();
  // Around a run of games counted at once (fast-forward): one transaction for them all.
  void BeginBatch();
  void EndBatch();
  void EndPeriod(std::int32_t setting);
  // The registration of the slot under that name is deleted: its history goes with it. A
  // deletion the database refuses throws std::runtime_error with the text for the box.
  void ForgetPlayer(int slot, const std::string& name);

  // The database, for the windows that show it; none when there is none.
  const HistoryStore* Store() const;

 private:
  struct Kept;  // the database and its recorder
  std::unique_ptr<Kept> kept_;
  std::optional<std::string> openingNotice_;
};

}  // namespace velmora
