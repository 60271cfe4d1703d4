/*
 * Opens, upgrades and serves the SQLite database of play periods. The HistoryStore constructor
 * runs Open, which tests an existing file, moves an unusable one aside, configures the connection
 * and migrates the schema, and then Prepare, which compiles the statements kept for the store's
 * lifetime. Writes and reads share those statements, so each use must run its statement to the end
 * before the next can bind it. SaveGame makes its own transaction unless BeginBatch has opened
 * one, a state kept in inBatch_. Failures travel as HistoryError, which the constructor turns into
 * a closed store. Callers must see Opened() return true before they read or write.
 */
#include "history/HistoryStore.h"

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/Paths.h"

namespace velmora {

namespace fs = std::filesystem;

// Swaps the file name and keeps the folder: records at saves/records.dat give
// saves/VelmoraHistory.sqlite.
std::string HistoryPathBeside(const std::string& recordsPath) {
  return Utf8Of(PathOf(recordsPath).parent_path() / HistoryFileName);
}

namespace {

// One prepared statement, reset after each use so that it holds no read open.
class Statement {
 public:
  // When the prepare fails, SQLite leaves stmt_ null, so nothing leaks although the destructor
  // does not run after a throw from here. The persistent flag tells SQLite that the statement will
  // be kept for long.
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK)
      throw HistoryError(sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters count from 1, columns in the getters from 0. Returning the statement lets the binds
  // chain into Run. SQLite refuses a bind on a statement that is still in the middle of its rows.
  Statement& Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(stmt_, index, value));
    return *this;
  }
  Statement& Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the caller's string may be gone by
    // the time the statement steps.
    Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Statement& BindBlob(int index, const std::string& bytes) {
    Check(sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
    return *this;
  }
  // The next row: true while there is one.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    // Reached at the last row and on an error alike, so the statement is ready for its next use
    // either way. The bindings are cleared too: the next user must bind every parameter again, as
    // an unbound one counts as NULL.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    if (rc != SQLITE_DONE) throw HistoryError(sqlite3_errmsg(db_));
    return false;
  }
  // Steps through whatever rows remain. After a query that wants one row this is what brings the
  // statement to its reset, as Step resets only at the end.
  void Run() {
    while (Step()) {
    }
  }
  std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  bool Null(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
  std::string Text(int column) const {
    // The text is fetched before its byte count, since fetching may convert the value and the
    // count must describe the converted form. NULL becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
  }
  std::vector<std::int32_t> Diffs(int column) const {
    return UnpackSlump(sqlite3_column_blob(stmt_, column), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
  }

 private:
  void Check(int rc) const {
    if (rc != SQLITE_OK) throw HistoryError(sqlite3_errmsg(db_));
  }
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Runs fixed SQL of this file (never outside input), statement by statement.
void Execute(sqlite3* db, const char* sql) {
  while (sql && *sql) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, &tail) != SQLITE_OK) throw HistoryError(sqlite3_errmsg(db));
    int rc = SQLITE_ROW;
    // stmt stays null when only spaces or comments are left, and then nothing is stepped.
    while (stmt && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    sqlite3_finalize(stmt);
    if (stmt && rc != SQLITE_DONE) throw HistoryError(sqlite3_errmsg(db));
    sql = tail;
  }
}

// The first column of the first row, or 0 when the query returns no row.
std::int64_t ReadNumber(sqlite3* db, const char* sql) {
  Statement query(db, sql);
  const std::int64_t value = query.Step() ? query.Int(0) : 0;
  query.Run();
  return value;
}

// The schema's steps: step i takes a file of version i to version i + 1, so a file of any
// earlier version reaches the current one.
constexpr std::array<const char*, HistorySchemaVersion> Migrations = {
    // Version 1: the players, their periods, the bonuses and the slump graph.
    R"(CREATE TABLE players (id INTEGER PRIMARY KEY, slot INTEGER NOT NULL, name TEXT NOT NULL,
                            UNIQUE (slot, name));
       CREATE TABLE periods (id INTEGER PRIMARY KEY,
                             player INTEGER NOT NULL REFERENCES players (id) ON DELETE CASCADE,
                             practice INTEGER NOT NULL, started_at INTEGER NOT NULL, ended_at INTEGER,
                             setting INTEGER, games INTEGER NOT NULL DEFAULT 0,
                             bigs INTEGER NOT NULL DEFAULT 0, regs INTEGER NOT NULL DEFAULT 0,
                             singles INTEGER NOT NULL DEFAULT 0, coins_in INTEGER NOT NULL DEFAULT 0,
                             coins_out INTEGER NOT NULL DEFAULT 0, final_diff INTEGER NOT NULL DEFAULT 0,
                             max_diff INTEGER NOT NULL DEFAULT 0, min_diff INTEGER NOT NULL DEFAULT 0);
       CREATE TABLE bonuses (period INTEGER NOT NULL REFERENCES periods (id) ON DELETE CASCADE,
                             seq INTEGER NOT NULL, kind INTEGER NOT NULL, start_game INTEGER NOT NULL,
                             games_before INTEGER NOT NULL, paid INTEGER NOT NULL, at INTEGER NOT NULL,
                             PRIMARY KEY (period, seq)) WITHOUT ROWID;
       CREATE TABLE slump (period INTEGER NOT NULL REFERENCES periods (id) ON DELETE CASCADE,
                           chunk INTEGER NOT NULL, diffs BLOB NOT NULL,
                           PRIMARY KEY (period, chunk)) WITHOUT ROWID;
       PRAGMA user_version = 1;)",
    // Version 2: a player's periods found without reading everyone's (the past periods' list).
    R"(CREATE INDEX periods_by_player ON periods (player, started_at);
       PRAGMA user_version = 2;)",
};

// The version in the file picks the first step: a new file reads 0 and runs both, a file of
// version 1 runs only Migrations[1]. A step sets user_version inside its own transaction, so
// tables and version change together, and an interrupted upgrade resumes at the step that did not
// commit.
void Migrate(sqlite3* db) {
  for (auto version = ReadNumber(db, "PRAGMA user_version"); version < HistorySchemaVersion; ++version) {
    Execute(db, "BEGIN IMMEDIATE");
    try {
      Execute(db, Migrations[static_cast<std::size_t>(version)]);
      Execute(db, "COMMIT");
    } catch (...) {
      // Called directly with its result ignored: SQLite may have rolled back by itself already,
      // and a throw from Execute here would replace the error being passed on.
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }
}

// "VelmoraHistory-20270104-031637.sqlite", numbered on when that name is taken.
fs::path DatedNameBeside(const fs::path& file) {
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  // The first try has no number, the second ends in "-2", as in
  // VelmoraHistory-20270104-031637-2.sqlite.
  for (int n = 1;; ++n) {
    std::string name = file.stem().string() + "-" + stamp + (n > 1 ? "-" + std::to_string(n) : "") +
                       file.extension().string();
    fs::path aside = file.parent_path() / name;
    if (!fs::exists(aside)) return aside;
  }
}

// Appends to the whole name without a separator: VelmoraHistory.sqlite becomes
// VelmoraHistory.sqlite-wal, the name SQLite gives its log.
fs::path WithSuffix(fs::path file, const char* suffix) { return file += suffix; }

// What is wrong with an existing file, or nothing when it is ours and whole.
std::string FaultOf(sqlite3* db) {
  // Opening for read and write can quietly fall back to read-only on a protected file, so the
  // open's success alone does not show that it can be written.
  if (sqlite3_db_readonly(db, "main") == 1) return "書き込めません";
  // sqlite3_open_v2 does not read the file's content yet; a file that is no database shows itself
  // only at these first queries, as an exception.
  try {
    const std::int64_t id = ReadNumber(db, "PRAGMA application_id");
    const std::int64_t tables = ReadNumber(db, "SELECT count(*) FROM sqlite_schema");
    Statement check(db, "PRAGMA quick_check");
    const std::string verdict = check.Step() ? check.Text(0) : std::string();
    check.Run();
    if (verdict != "ok") return "壊れています";
    // An id of 0 is accepted only with no tables at all, as in a file of zero length, which can be
    // filled like a new one.
    if (id != HistoryApplicationId && (id != 0 || tables != 0)) return "別のプログラムのファイルです";
  } catch (const HistoryError&) {
    return "壊れています";
  }
  return {};
}

void Configure(sqlite3* db) {
  sqlite3_busy_timeout(db, 2000);
  // WAL: a commit appends to the log, so a kill never leaves a half-written page. NORMAL syncs
  // the log at each checkpoint (a period's end) rather than at every game's commit.
  Statement wal(db, "PRAGMA journal_mode = WAL");
  const std::string mode = wal.Step() ? wal.Text(0) : std::string();
  wal.Run();
  if (mode != "wal") throw HistoryError("WAL: " + mode);
  // SQLite keeps foreign_keys per connection, so it is set at every open. Without it the ON DELETE
  // CASCADE clauses do nothing and ForgetPlayer would leave the periods behind.
  Execute(db, "PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;");
}

}  // namespace

// Lowest byte first whatever the machine's own order: 300 gives 2C 01 00 00 and -3 gives FD FF FF
// FF. The unsigned copy keeps the shifts free of the sign.
std::string PackSlump(const std::vector<std::int32_t>& diffs) {
  std::string bytes;
  bytes.reserve(diffs.size() * 4);
  for (const std::int32_t diff : diffs) {
    const auto u = static_cast<std::uint32_t>(diff);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((u >> shift) & 0xFF));
  }
  return bytes;
}

std::vector<std::int32_t> UnpackSlump(const void* bytes, std::size_t size) {
  const auto* b = static_cast<const unsigned char*>(bytes);
  std::vector<std::int32_t> diffs;
  diffs.reserve(size / 4);
  // Takes whole groups of four only: 10 bytes give two numbers and the last two bytes are ignored.
  // With size 0 the pointer is not read, so it may be null.
  for (std::size_t i = 0; i + 4 <= size; i += 4) {
    // The top byte is widened to unsigned before its shift, since 0x80 or more moved up by 24 does
    // not fit a signed int.
    const std::uint32_t u = b[i] | (b[i + 1] << 8) | (b[i + 2] << 16) | (static_cast<std::uint32_t>(b[i + 3]) << 24);
    diffs.push_back(static_cast<std::int32_t>(u));
  }
  return diffs;
}

// Compiled against the live schema, so the tables must exist before one is built. The saves of
// bonuses and slump rows use INSERT OR REPLACE: a bonus or chunk that grows from game to game is
// written again under the same key and leaves one row.
struct HistoryStore::Statements {
  explicit Statements(sqlite3* db)
      : begin(db, "BEGIN IMMEDIATE"),
        commit(db, "COMMIT"),
        findPlayer(db, "SELECT id FROM players WHERE slot = ?1 AND name = ?2"),
        addPlayer(db, "INSERT INTO players (slot, name) VALUES (?1, ?2)"),
        players(db, "SELECT slot, name FROM players ORDER BY slot, name"),
        forgetPlayer(db, "DELETE FROM players WHERE slot = ?1 AND name = ?2"),
        beginPeriod(db, "INSERT INTO periods (player, practice, started_at) VALUES (?1, ?2, ?3)"),
        saveFigures(db,
                    "UPDATE periods SET games = ?2, bigs = ?3, regs = ?4, singles = ?5, coins_in = ?6, "
                    "coins_out = ?7, final_diff = ?8, max_diff = ?9, min_diff = ?10 WHERE id = ?1"),
        saveBonus(db,
                  "INSERT OR REPLACE INTO bonuses (period, seq, kind, start_game, games_before, paid, at) "
                  "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
        saveSlump(db, "INSERT OR REPLACE INTO slump (period, chunk, diffs) VALUES (?1, ?2, ?3)"),
        endPeriod(db, "UPDATE periods SET setting = ?2, ended_at = ?3 WHERE id = ?1"),
        periods(db,
                "SELECT id, practice, started_at, ended_at, setting, games, bigs, regs, singles, coins_in, "
                "coins_out, final_diff, max_diff, min_diff FROM periods WHERE player = ?1 ORDER BY started_at, id"),
        bonuses(db, "SELECT kind, start_game, games_before, paid, at FROM bonuses WHERE period = ?1 ORDER BY seq"),
        slump(db, "SELECT diffs FROM slump WHERE period = ?1 ORDER BY chunk") {}
  Statement begin, commit, findPlayer, addPlayer, players, forgetPlayer, beginPeriod, saveFigures, saveBonus, saveSlump,
      endPeriod, periods, bonuses, slump;
};

HistoryStore::HistoryStore(const std::string& path) : path_(path) {
  try {
    // False means a newer version's file: Open has closed it and set the reason, and statements_
    // stays null.
    if (!Open()) return;
    Prepare();
  } catch (const HistoryError& e) {
    // Statements are finalized before the connection closes, since SQLite refuses to close one
    // that still has any. Both calls accept null, so this serves a failure at any stage of
    // opening. The null db_ is what Opened() reports.
    statements_.reset();
    sqlite3_close(db_);
    db_ = nullptr;
    opening_.State = HistoryOpening::Found::Unusable;
    opening_.Reason = e.what();
  }
}

HistoryStore::~HistoryStore() {
  // Must come before the close: with statements left, sqlite3_close returns busy and the
  // connection stays open.
  statements_.reset();
  // The last connection's close checkpoints the log into the file and removes it.
  sqlite3_close(db_);
}

bool HistoryStore::Open() {
  const fs::path file = PathOf(path_);
  std::error_code error;
  if (fs::exists(file, error)) {
    // Opened without the create flag, so that a missing file is an error here and not a new empty
    // database.
    const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    std::string fault = rc == SQLITE_OK ? FaultOf(db_) : "開けません";
    if (fault.empty() && ReadNumber(db_, "PRAGMA user_version") > HistorySchemaVersion) {
      // A later version's history: kept for it, and this run plays without one.
      sqlite3_close(db_);
      db_ = nullptr;
      opening_ = {HistoryOpening::Found::Newer, "新しい版のファイルです", {}};
      return false;
    }
    if (fault.empty()) {
      opening_.State = HistoryOpening::Found::Usable;
    } else {
      sqlite3_close(db_);
      db_ = nullptr;
      // The connection is closed before the rename, as Windows does not rename a file that SQLite
      // holds open.
      const fs::path aside = DatedNameBeside(file);
      fs::rename(file, aside, error);
      // The old file stays where it is, and the constructor reports Unusable with this text;
      // nothing is created over it.
      if (error) throw HistoryError(fault + ": " + error.message());
      // SQLite finds these by the database's name. They follow the old file under its new name, so
      // it keeps commits still in its log and the new database does not meet a foreign one.
      for (const char* journal : {"-wal", "-shm", "-journal"})
        if (fs::exists(WithSuffix(file, journal))) fs::rename(WithSuffix(file, journal), WithSuffix(aside, journal), error);
      opening_ = {HistoryOpening::Found::MovedAside, fault, Utf8Of(aside)};
    }
  }
  // A null db_ here means there was no file or it was just moved aside; both go on to make a new
  // one.
  if (!db_) fs::create_directories(file.parent_path(), error);  // as the records' claim makes it
  if (!db_ && sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    throw HistoryError(db_ ? sqlite3_errmsg(db_) : "開けません");
  Configure(db_);
  Migrate(db_);
  if (ReadNumber(db_, "PRAGMA application_id") != HistoryApplicationId)
    Execute(db_, ("PRAGMA application_id = " + std::to_string(HistoryApplicationId)).c_str());
  return true;
}

void HistoryStore::Prepare() { statements_ = std::make_unique<Statements>(db_); }

std::optional<std::int64_t> HistoryStore::FindPlayer(const HistoryPlayer& player) const {
  Statement& find = statements_->findPlayer;
  find.Bind(1, player.Slot).Bind(2, player.Name);
  std::optional<std::int64_t> id;
  // The schema makes slot and name unique together, so there is one row at most.
  if (find.Step()) id = find.Int(0);
  find.Run();
  return id;
}

std::int64_t HistoryStore::BeginPeriod(const HistoryPlayer& player, bool practice, std::int64_t startedAt) {
  Statements& s = *statements_;
  std::optional<std::int64_t> id = FindPlayer(player);
  if (!id) {
    s.addPlayer.Bind(1, player.Slot).Bind(2, player.Name).Run();
    // Read straight after the insert, because the next insert on this connection changes it. The
    // id column is the table's rowid, so this is the new player's id.
    id = sqlite3_last_insert_rowid(db_);
  }
  s.beginPeriod.Bind(1, *id).Bind(2, practice ? 1 : 0).Bind(3, startedAt).Run();
  return sqlite3_last_insert_rowid(db_);
}

void HistoryStore::SaveGame(std::int64_t period, const GameWrite& game) {
  Statements& s = *statements_;
  // Inside a batch the transaction is already open, and SQLite does not nest BEGIN.
  if (!inBatch_) s.begin.Run();
  try {
    // Figures must be set for every game; Bonus and ChunkDiffs may be null, and then their tables
    // are left untouched.
    const PeriodFigures& f = *game.Figures;
    s.saveFigures.Bind(1, period).Bind(2, f.Games).Bind(3, f.Bigs).Bind(4, f.Regs).Bind(5, f.Singles);
    s.saveFigures.Bind(6, f.CoinsIn).Bind(7, f.CoinsOut).Bind(8, f.FinalDiff).Bind(9, f.MaxDiff).Bind(10, f.MinDiff).Run();
    if (game.Bonus) {
      const BonusEntry& b = *game.Bonus;
      s.saveBonus.Bind(1, period).Bind(2, game.BonusSeq).Bind(3, b.Kind).Bind(4, b.StartGame);
      s.saveBonus.Bind(5, b.GamesBefore).Bind(6, b.Paid).Bind(7, b.At).Run();
    }
    if (game.ChunkDiffs) s.saveSlump.Bind(1, period).Bind(2, game.Chunk).BindBlob(3, PackSlump(*game.ChunkDiffs)).Run();
    if (!inBatch_) s.commit.Run();
  } catch (...) {
    // In a batch this undoes the earlier games as well: if the 40th fails, the 39 before it go
    // too. With inBatch_ cleared, a later EndBatch does nothing and the next SaveGame opens its
    // own transaction.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    inBatch_ = false;
    throw;
  }
}

// Batches do not nest: a second call joins the open one, and the first EndBatch commits it all.
// The flag is set only once BEGIN has succeeded.
void HistoryStore::BeginBatch() {
  if (inBatch_) return;
  statements_->begin.Run();
  inBatch_ = true;
}

void HistoryStore::EndBatch() {
  if (!inBatch_) return;
  inBatch_ = false;
  statements_->commit.Run();
}

// End a batch before calling this: SQLite makes no checkpoint while the same connection has a
// write transaction open.
void HistoryStore::EndPeriod(std::int64_t period, std::int32_t setting, std::int64_t endedAt) {
  statements_->endPeriod.Bind(1, period).Bind(2, setting).Bind(3, endedAt).Run();
  // The checkpoint syncs the log: an ended period outlasts a power cut too.
  sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

// Deletes one row of players; the foreign keys cascade to periods and from there to bonuses and
// slump. An unknown player deletes nothing and is no error.
void HistoryStore::ForgetPlayer(const HistoryPlayer& player) {
  statements_->forgetPlayer.Bind(1, player.Slot).Bind(2, player.Name).Run();
}

std::vector<HistoryPlayer> HistoryStore::Players() const {
  std::vector<HistoryPlayer> players;
  Statement& q = statements_->players;
  while (q.Step()) players.push_back({static_cast<int>(q.Int(0)), q.Text(1)});
  return players;
}

void HistoryStore::BackUpTo(const std::string& path) const {
  sqlite3* copy = nullptr;
  if (sqlite3_open_v2(path.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle that carries the message and must be closed; it
    // is null only when memory ran out.
    const std::string why = copy ? sqlite3_errmsg(copy) : "out of memory";
    sqlite3_close(copy);
    throw HistoryError(path + ": " + why);
  }
  sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
  // -1 copies all pages in one step, so a complete copy ends in SQLITE_DONE and any other code is
  // a failure.
  int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(copy);
  if (backup) sqlite3_backup_finish(backup);
  // Copied into a string before the close, which frees the message.
  const std::string why = sqlite3_errmsg(copy);
  sqlite3_close(copy);
  if (rc != SQLITE_DONE) throw HistoryError(path + ": " + why);
}

std::vector<PeriodEntry> HistoryStore::Periods(const HistoryPlayer& player) const {
  std::vector<PeriodEntry> periods;
  const std::optional<std::int64_t> id = FindPlayer(player);
  // A player without a row has no periods: an empty list, not an error.
  if (!id) return periods;
  Statement& q = statements_->periods;
  q.Bind(1, *id);
  while (q.Step()) {
    PeriodEntry p;
    p.Id = q.Int(0);
    p.Practice = q.Int(1) != 0;
    p.StartedAt = q.Int(2);
    // SQLite reads NULL as the number 0, which would pass for an end in 1970, so NULL is tested
    // first and leaves the optional empty.
    if (!q.Null(3)) p.EndedAt = q.Int(3);
    if (!q.Null(4)) p.Setting = static_cast<std::int32_t>(q.Int(4));
    // Filled by position: columns 5 to 13 of the SELECT must keep the order of PeriodFigures'
    // members, Games first and MinDiff last. A change to one side alone would swap figures without
    // an error.
    p.Figures = {q.Int(5), q.Int(6), q.Int(7), q.Int(8), q.Int(9), q.Int(10), q.Int(11), q.Int(12), q.Int(13)};
    periods.push_back(p);
  }
  return periods;
}

std::vector<BonusEntry> HistoryStore::Bonuses(std::int64_t period) const {
  std::vector<BonusEntry> bonuses;
  Statement& q = statements_->bonuses;
  q.Bind(1, period);
  while (q.Step()) bonuses.push_back({static_cast<std::int32_t>(q.Int(0)), q.Int(1), q.Int(2), q.Int(3), q.Int(4)});
  return bonuses;
}

std::vector<std::int32_t> HistoryStore::Slump(std::int64_t period) const {
  std::vector<std::int32_t> diffs;
  Statement& q = statements_->slump;
  q.Bind(1, period);
  // Chunks arrive in ascending order, so joining them restores the order of the games: 150 games
  // in rows of 64, 64 and 22 come back as 150 numbers.
  while (q.Step()) {
    const std::vector<std::int32_t> chunk = q.Diffs(0);
    diffs.insert(diffs.end(), chunk.begin(), chunk.end());
  }
  return diffs;
}

}  // namespace velmora
