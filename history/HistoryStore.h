#pragma once
// Every play period of every player, kept in one SQLite database beside the records file: the
// period's figures, its bonuses and its coin difference after every game (the slump graph).
// The records file stays as it is; the program plays on without the history when there is
// none. Every statement is prepared once with its values bound; no SQL is built from text.
//
// Tables (schema version in PRAGMA user_version, the file marked by PRAGMA application_id):
//   players  id, slot (0..4), name: a registration as the records know it
//   periods  id, player, practice, started_at, ended_at (NULL while in play), setting (NULL
//            until the end), games, bigs, regs, singles, coins_in, coins_out, final_diff,
//            max_diff, min_diff
//   bonuses  period, seq (1, 2, ...), kind (BonusKindValue), start_game, games_before, paid, at
//   slump    period, chunk, diffs: the difference after each game, SlumpChunkGames games a
//            row, packed as little-endian 32-bit numbers
// Times are seconds since 1970 (UTC).

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

namespace velmora {

inline constexpr const char* HistoryFileName = "VelmoraHistory.sqlite";
// The database beside the records file.
std::string HistoryPathBeside(const std::string& recordsPath);

// Marks the file as ours: another program's SQLite file is not taken for a history.
inline constexpr std::int32_t HistoryApplicationId = 0x56454C48;
inline constexpr std::int32_t HistorySchemaVersion = 2;
// Games per row of the slump graph: 10,000 games take about 50 KB (one row per game, 120 KB).
inline constexpr int SlumpChunkGames = 64;

// A write the database refused (a full disk, a file taken away).
struct HistoryError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct HistoryPlayer {
  int Slot = 0;
  std::string Name;
};

// A period's figures, as they stand after its last judged game.
struct PeriodFigures {
  std::int64_t Games = 0;
  std::int64_t Bigs = 0, Regs = 0, Singles = 0;
  std::int64_t CoinsIn = 0, CoinsOut = 0;
  std::int64_t FinalDiff = 0, MaxDiff = 0, MinDiff = 0;
  bool operator==(const PeriodFigures&) const = default;
};

struct BonusEntry {
  std::int32_t Kind = 0;          // BonusKindValue
  std::int64_t StartGame = 0;     // the period's game count at the bonus's first judgement
  std::int64_t GamesBefore = 0;   // games since the bonus before ended (or the period started)
  std::int64_t Paid = 0;          // coins its games paid
  std::int64_t At = 0;            // when it started
  bool operator==(const BonusEntry&) const = default;
};

struct PeriodEntry {
  std::int64_t Id = 0;
  bool Practice = false;
  std::int64_t StartedAt = 0;
  std::optional<std::int64_t> EndedAt;  // none: the period was in play when the program stopped
  std::optional<std::int32_t> Setting;
  PeriodFigures Figures;
};

// How the database was found when the store opened it.
struct HistoryOpening {
  enum class Found { Usable, New, MovedAside, Newer, Unusable };
  Found State = Found::New;
  std::string Reason;        // why a file was moved aside or left alone, for the box
  std::string AsidePath;     // where a file that could not be used went
  // The caller shows a box: the player's history file was not the one expected.
  bool TellPlayer() const { return State == Found::MovedAside || State == Found::Newer || State == Found::Unusable; }
};

class HistoryStore {
 public:
  // Opens the database at path, or makes a new one. A file that cannot be opened, is
  // corrupt, is cut short, cannot be written or is another program's is moved aside (with its
  // journal files) under a dated name and a new one is made; a file of a newer version is left
  // alone. Opened() is false when no database could be had: the program plays without it.
  explicit HistoryStore(const std::string& path);
  ~HistoryStore();
  HistoryStore(const HistoryStore&) = delete;
  HistoryStore& operator=(const HistoryStore&) = delete;

  bool Opened() const { return db_ != nullptr; }
  const HistoryOpening& Opening() const { return opening_; }
  const std::string& Path() const { return path_; }

  // A period starts for a player (the row of the player made when it is new); its id.
  std::int64_t BeginPeriod(const HistoryPlayer& player, bool practice, std::int64_t startedAt);
  // One judged game, in one transaction: the figures after it, the bonus it started or ran
  // in (its figures so far; seq counts the period's bonuses from 1), and the slump graph's
  // row that holds it (chunk, the differences of that row's games so far).
  struct GameWrite {
    const PeriodFigures* Figures = nullptr;
    std::int64_t BonusSeq = 0;  // 0: the game was not part of a bonus
    const BonusEntry* Bonus = nullptr;
    std::int64_t Chunk = 0;
    const std::vector<std::int32_t>* ChunkDiffs = nullptr;
  };
  void SaveGame(std::int64_t period, const GameWrite& game);
  // Games played at once (fast-forward): their writes in one transaction, committed by EndBatch.
  // A refused write in it rolls the batch back and ends it.
  void BeginBatch();
  void EndBatch();
  // The period ended, its setting known: written through to the disk before this returns.
  void EndPeriod(std::int64_t period, std::int32_t setting, std::int64_t endedAt);
  // The registration is deleted: the player's periods, bonuses and graphs with it.
  void ForgetPlayer(const HistoryPlayer& player);

  std::vector<HistoryPlayer> Players() const;                            // by slot, then name
  std::vector<PeriodEntry> Periods(const HistoryPlayer& player) const;  // oldest first
  std::vector<BonusEntry> Bonuses(std::int64_t period) const;           // in order
  std::vector<std::int32_t> Slump(std::int64_t period) const;           // one per game

  // A whole copy of the database at path (replaced), taken by SQLite's backup API: a copy of
  // the last committed state, whatever is written meanwhile. Throws HistoryError.
  void BackUpTo(const std::string& path) const;

  struct Statements;

 private:
  bool Open();
  void Prepare();
  std::optional<std::int64_t> FindPlayer(const HistoryPlayer& player) const;

  std::string path_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
  HistoryOpening opening_;
  bool inBatch_ = false;
};

// The packed form of a slump row and back.
std::string PackSlump(const std::vector<std::int32_t>& diffs);
std::vector<std::int32_t> UnpackSlump(const void* bytes, std::size_t size);

}  // namespace velmora
