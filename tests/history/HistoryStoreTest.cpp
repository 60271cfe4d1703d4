/*
 * Drives HistoryStore on real database files in temporary folders. Periods are written by playing
 * a headless machine through a HistoryRecorder, then read back through the store or by direct SQL;
 * a GameTally fed the same games supplies the expected figures. The opening tests first prepare a
 * file (a first-version schema, a spoiled file, a higher version number), then check the state the
 * store reports and what is left on disk. A store is closed by the end of its scope before its
 * file is altered from outside or measured.
 */
#include "history/HistoryStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <tuple>
#include <string>

#include "analysis/Statistics.h"
#include "history/HistoryRecorder.h"
#include "support/Files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::TemporaryFolder;

// Hands each judged game to both the history and the period's tally.
struct BothObservers final : GameObserver {
  // Held by reference, so both observers must outlive this object; in PlayPeriod all three are
  // locals of the same call.
  GameObserver& a;
  GameObserver& b;
  BothObservers(GameObserver& first, GameObserver& second) : a(first), b(second) {}
  void GameJudged(const GameRecord& game, const MachineState& machine) override {
    a.GameJudged(game, machine);
    b.GameJudged(game, machine);
  }
};

// A question asked of the file directly, beside the store.
std::string Ask(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // Opened without the create flag, so asking about a missing file cannot make an empty database
  // in its place.
  sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  std::string answer;
  // Only the first column of the first row is taken, and a query that yields no row leaves the
  // answer empty. The text belongs to the statement, so it is copied before the statement is
  // finalized.
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
    answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  // The statement goes first, because sqlite3_close refuses a connection that still has one.
  // Finalizing a null statement does nothing, so a failed prepare needs no branch of its own.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return answer;
}

const HistoryPlayer Player{3, "ベルモラ太郎"};

// Plays one whole period for Player and returns the tally of the very games the recorder was
// given, so a caller can compare the stored figures with an independent count.
GameTally PlayPeriod(HistoryStore& store, std::uint64_t games, std::int32_t setting, bool practice = false) {
  // The function handed to the recorder returns a constant, so whatever it takes from there is the
  // same in each run.
  HistoryRecorder recorder(store, [] { return std::int64_t{1700000000}; });
  GameTally tally;
  BothObservers both(recorder, tally);
  HeadlessOptions options;
  options.Pace = HeadlessPace::Fast;
  options.Setting = setting;
  HeadlessPlayer player(options);
  // The period is begun before the first game and ended after the last, so each judged game
  // reaches the recorder while a period is open.
  recorder.BeginPeriod(Player, practice);
  player.Play(games, &both);
  recorder.EndPeriod(setting);
  return tally;
}

TEST(HistoryStore, KeepsEachPeriodsFiguresBonusesAndSlumpAcrossOpenings) {
  TemporaryFolder folder("history");
  const std::string path = (folder / HistoryFileName).string();
  GameTally first, second;
  {
    HistoryStore store(path);
    ASSERT_TRUE(store.Opened());
    EXPECT_EQ(store.Opening().State, HistoryOpening::Found::New);
    first = PlayPeriod(store, 3000, 5);
    second = PlayPeriod(store, 200, 0, true);
  }
  // The first store was destroyed with its scope, so what this one returns can only have come from
  // the file.
  HistoryStore store(path);
  EXPECT_EQ(store.Opening().State, HistoryOpening::Found::Usable);
  const std::vector<PeriodEntry> periods = store.Periods(Player);
  ASSERT_EQ(periods.size(), 2u);
  for (const auto& [period, tally, setting, practice] :
       {std::tuple{periods[0], first, 5, false}, std::tuple{periods[1], second, 0, true}}) {
    const PeriodFigures& f = period.Figures;
    EXPECT_EQ(period.Practice, practice);
    EXPECT_EQ(period.Setting, setting);
    EXPECT_TRUE(period.EndedAt.has_value());
    EXPECT_EQ(f.Games, static_cast<std::int64_t>(tally.LeverPulls));
    EXPECT_EQ(f.CoinsIn, static_cast<std::int64_t>(tally.CoinsIn));
    EXPECT_EQ(f.CoinsOut, static_cast<std::int64_t>(tally.CoinsOut));
    EXPECT_EQ(f.FinalDiff, f.CoinsOut - f.CoinsIn);
    EXPECT_EQ(std::tuple(f.Bigs, f.Regs, f.Singles),
              std::tuple(static_cast<std::int64_t>(tally.Bigs), static_cast<std::int64_t>(tally.Regs),
                         static_cast<std::int64_t>(tally.Singles)));

    const std::vector<std::int32_t> slump = store.Slump(period.Id);
    ASSERT_EQ(slump.size(), static_cast<std::size_t>(f.Games));
    EXPECT_EQ(slump.back(), f.FinalDiff);
    // The extremes include the start of the period, where the difference is 0. A slump of -3, -6,
    // 6 gives 6 and -6; one that never rises above the start has a highest value of 0, not a
    // negative one.
    EXPECT_EQ(std::max<std::int64_t>(0, *std::max_element(slump.begin(), slump.end())), f.MaxDiff);
    EXPECT_EQ(std::min<std::int64_t>(0, *std::min_element(slump.begin(), slump.end())), f.MinDiff);

    const std::vector<BonusEntry> bonuses = store.Bonuses(period.Id);
    ASSERT_EQ(bonuses.size(), static_cast<std::size_t>(f.Bigs + f.Regs + f.Singles));
    std::int64_t before = 0;
    for (const BonusEntry& b : bonuses) {
      // Strictly greater: bonuses come in the order of their games, two never share a start, and
      // the first starts at game 1 or later.
      EXPECT_GT(b.StartGame, before);
      // A bonus cannot count more games before it than lie between the two starts: after starts at
      // games 40 and 100, the second may have at most 60.
      EXPECT_LE(b.GamesBefore, b.StartGame - before);
      before = b.StartGame;
    }
  }
  EXPECT_GT(first.Bigs + first.Regs, 0u) << "a period long enough to hold bonuses";
  // These three settings are kept in the database file itself, so a separate connection can read
  // what the store set.
  EXPECT_EQ(Ask(path, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(Ask(path, "PRAGMA user_version"), std::to_string(HistorySchemaVersion));
  EXPECT_EQ(Ask(path, "PRAGMA application_id"), std::to_string(HistoryApplicationId));
}

TEST(HistoryStore, OpensAFirstVersionFileAndBringsItToTheCurrentSchema) {
  TemporaryFolder folder("history");
  const fs::path file = folder / HistoryFileName;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    // The file is built from SQL in the source tree and closed again, so the store meets a schema
    // it did not create in this run.
    const std::string sql = test::ReadWholeFile(fs::path(VELMORA_SOURCE_DIR) / "tests/history/version1.sql");
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  HistoryStore store(file.string());
  ASSERT_TRUE(store.Opened());
  EXPECT_EQ(store.Opening().State, HistoryOpening::Found::Usable);
  EXPECT_EQ(Ask(file, "PRAGMA user_version"), std::to_string(HistorySchemaVersion));
  // The version number alone would not show that the schema followed it, so the object is looked
  // up by name as well.
  EXPECT_EQ(Ask(file, "SELECT name FROM sqlite_schema WHERE name = 'periods_by_player'"), "periods_by_player");
  const std::vector<PeriodEntry> periods = store.Periods({2, "ななし"});
  ASSERT_EQ(periods.size(), 1u);
  // The figures agree with the slump below: two games at 3 coins lower it to -3 and -6, and the
  // third takes 3 more and pays 15, giving -6 - 3 + 15 = 6. That is 9 coins in, 15 out, and 6 as
  // both the final and the highest difference.
  EXPECT_EQ(periods[0].Figures, (PeriodFigures{3, 1, 0, 0, 9, 15, 6, 6, -6}));
  EXPECT_EQ(periods[0].Setting, 4);
  EXPECT_EQ(store.Slump(periods[0].Id), (std::vector<std::int32_t>{-3, -6, 6}));
  EXPECT_EQ(store.Bonuses(periods[0].Id), (std::vector<BonusEntry>{{3, 2, 2, 15, 1700000300}}));
  // and it goes on being written in the current schema
  PlayPeriod(store, 50, 1);
  EXPECT_EQ(store.Periods({2, "ななし"}).size(), 1u);
  EXPECT_EQ(store.Periods(Player).size(), 1u);
}

// "VelmoraHistory-YYYYMMDD-HHMMSS.sqlite" (GoogleTest's regular expressions on Windows know no
// character classes).
bool DatedName(const std::string& name) {
  const std::string stem = "VelmoraHistory-", ext = ".sqlite";
  // The stamp is 15 characters: 8 digits, a dash, 6 digits. Checking the length first means the
  // substr below always gets all of them.
  if (name.size() != stem.size() + 15 + ext.size() || !name.starts_with(stem) || !name.ends_with(ext)) return false;
  const std::string stamp = name.substr(stem.size(), 15);
  // Index 8 is the dash. Only the shape is checked, not that the digits form a real date. The cast
  // keeps isdigit from being given a negative value, which would be undefined.
  for (std::size_t i = 0; i < stamp.size(); ++i)
    if (i == 8 ? stamp[i] != '-' : !std::isdigit(static_cast<unsigned char>(stamp[i]))) return false;
  return true;
}

// A file the store cannot use, made from a whole history file.
void Corrupt(const fs::path& file) {
  std::string bytes = test::ReadWholeFile(file);
  // The first 100 bytes are SQLite's file header. They stay whole, so the file still looks like a
  // database and the damage lies behind the header. XOR with a nonzero value changes each byte it
  // touches.
  for (std::size_t i = 100; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
  test::WriteWholeFile(file, bytes);
}
// The extra 100 bytes make the cut fall inside a page: a file of 40960 bytes becomes 20580, which
// is five pages of 4096 and 100 bytes of a sixth.
void Truncate(const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2 + 100); }
void Foreign(const fs::path& file) {
  // Without the removal the table would be added to a whole history file. This way the result is a
  // sound SQLite database that holds no history.
  fs::remove(file);
  sqlite3* db = nullptr;
  sqlite3_open(file.string().c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE photos (id INTEGER PRIMARY KEY, data BLOB); INSERT INTO photos VALUES (1, x'00');",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
}
void Garbage(const fs::path& file) { test::WriteWholeFile(file, std::string(5000, 'x')); }
// The content stays whole; only writing is denied.
void ReadOnly(const fs::path& file) { fs::permissions(file, fs::perms::owner_read | fs::perms::group_read); }

TEST(HistoryStore, MovesAnUnusableFileAsideUnderADatedNameAndStartsANewOne) {
  struct Case {
    const char* name;
    void (*spoil)(const fs::path&);
  };
  for (const Case& c : {Case{"corrupt", Corrupt}, Case{"truncated", Truncate}, Case{"foreign", Foreign},
                        Case{"not a database", Garbage}, Case{"read-only", ReadOnly}}) {
    SCOPED_TRACE(c.name);
    TemporaryFolder folder("history");
    const fs::path file = folder / HistoryFileName;
    {
      HistoryStore store(file.string());
      PlayPeriod(store, 2000, 2);
    }
    c.spoil(file);
    // Permission bits do not stop root, so an attempt to open for appending shows whether the case
    // can be tested at all. It writes no bytes, and the file is left as it was.
    if (c.spoil == ReadOnly && std::ofstream(file, std::ios::app).good()) {
      std::cout << "this user may write a read-only file (root): no read-only case\n";
      continue;
    }
    // Read after the spoiling and before the store opens the file, because the file moved aside
    // must still hold exactly these bytes.
    const std::string before = test::ReadWholeFile(file);

    HistoryStore store(file.string());
    ASSERT_TRUE(store.Opened());
    EXPECT_EQ(store.Opening().State, HistoryOpening::Found::MovedAside);
    EXPECT_TRUE(store.Opening().TellPlayer());
    EXPECT_FALSE(store.Opening().Reason.empty());
    const fs::path aside = fs::u8path(store.Opening().AsidePath);
    EXPECT_EQ(aside.parent_path(), file.parent_path());
    EXPECT_TRUE(DatedName(aside.filename().string())) << aside;
    EXPECT_EQ(test::ReadWholeFile(aside), before);
    EXPECT_TRUE(store.Periods(Player).empty());
    PlayPeriod(store, 10, 0);
    EXPECT_EQ(store.Periods(Player).size(), 1u);
    EXPECT_EQ(Ask(file, "PRAGMA quick_check"), "ok");
  }
}

TEST(HistoryStore, LeavesANewerVersionsFileAloneAndKeepsNothing) {
  TemporaryFolder folder("history");
  const fs::path file = folder / HistoryFileName;
  { HistoryStore store(file.string()); }
  {
    // The number is raised through a plain connection, once the store that made the file has
    // closed.
    sqlite3* db = nullptr;
    sqlite3_open(file.string().c_str(), &db);
    sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  const std::string before = test::ReadWholeFile(file);
  HistoryStore store(file.string());
  EXPECT_FALSE(store.Opened());
  EXPECT_EQ(store.Opening().State, HistoryOpening::Found::Newer);
  HistoryRecorder recorder(store);
  recorder.BeginPeriod(Player, false);
  EXPECT_FALSE(recorder.InPeriod());
  EXPECT_EQ(test::ReadWholeFile(file), before);
  // One name in the folder means no file moved aside, no second database and no SQLite side file
  // beside the first.
  EXPECT_EQ(test::FileNames(folder.path()).size(), 1u);
}

TEST(HistoryStore, ForgettingAPlayerRemovesTheirPeriodsAndNoOneElses) {
  TemporaryFolder folder("history");
  const fs::path file = folder / HistoryFileName;
  HistoryStore store(file.string());
  PlayPeriod(store, 500, 3);
  const HistoryPlayer other{3, "別の人"};  // the same slot, registered again under another name
  HistoryRecorder recorder(store);
  recorder.BeginPeriod(other, false);
  // Ended without a single game, so this period adds no slump or bonus rows. That is why the
  // counts below can be expected to be 0 over the whole tables although the other player's period
  // remains.
  recorder.EndPeriod(1);
  store.ForgetPlayer(Player);
  EXPECT_TRUE(store.Periods(Player).empty());
  EXPECT_EQ(store.Periods(other).size(), 1u);
  EXPECT_EQ(Ask(file, "SELECT count(*) FROM slump"), "0");
  EXPECT_EQ(Ask(file, "SELECT count(*) FROM bonuses"), "0");
  EXPECT_EQ(Ask(file, "PRAGMA foreign_key_check"), "");
}

// A thousand periods of 10,000 games must fit in 200 MB: 200 KB a period, with room to spare.
TEST(HistoryStore, TenThousandGamesTakeUnderAHundredKilobytes) {
  TemporaryFolder folder("history");
  const fs::path file = folder / HistoryFileName;
  {
    HistoryStore store(file.string());
    PlayPeriod(store, 10000, 3);
  }
  // The size of a database without periods is subtracted, so the limit applies to what the games
  // add. 100 KB for 10,000 games is about 10 bytes a game, of which the 4 bytes PackSlump makes
  // for each difference are 40,000 in all.
  const std::uintmax_t empty = [&] {
    TemporaryFolder other("history");
    { HistoryStore store((other / HistoryFileName).string()); }
    // Measured only after the store has closed: while a WAL database is open, pages may still be
    // in the separate log, which file_size does not count.
    return fs::file_size(other / HistoryFileName);
  }();
  const std::uintmax_t size = fs::file_size(file) - empty;
  std::cout << "10,000 games: " << size / 1024 << " KB\n";
  EXPECT_LT(size, 100u * 1024);
}

TEST(HistoryStore, SlumpRowsPackAndUnpack) {
  // Both ends of the 32-bit range are included. The lowest is written as a subtraction because
  // 2147483648 does not fit an int literal.
  const std::vector<std::int32_t> diffs = {0, -1, 1, 2147483647, -2147483647 - 1, 3000, -4321};
  const std::string packed = PackSlump(diffs);
  EXPECT_EQ(packed.size(), diffs.size() * 4);
  EXPECT_EQ(UnpackSlump(packed.data(), packed.size()), diffs);
}

}  // namespace
}  // namespace velmora
