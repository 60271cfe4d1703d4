// The history survives a program killed at random moments in play: after every kill the
// database passes its integrity check, every ended period is there whole, and the period in
// play holds every game up to the last one whose judgement was written, and nothing after.
//
// The playing process is a child that plays period after period through the headless player,
// writing each game as the machine window does, and tells the parent on a pipe after each
// game's write ('g') and each period's end ('e'). Every period is a machine of a known seed,
// setting and length, so the parent plays the same games again to know what each must hold.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "analysis/Statistics.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryStore.h"
#include "support/Files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

const HistoryPlayer Player{1, "キル"};

// Period p of run r: its machine, and how many games it plays before it ends.
HeadlessOptions PeriodMachine(int run, int period) {
  HeadlessOptions options;
  options.Pace = HeadlessPace::Fast;
  options.Setting = (run + period) % 6;
  options.Start.Seconds = 1'700'000'000 + run * 1000 + period;
  return options;
}
std::uint64_t PeriodLength(int run, int period) { return 40 + static_cast<std::uint64_t>(run * 7 + period * 13) % 260; }

// Tells the parent after each game is written.
struct Telling final : GameObserver {
  HistoryRecorder& recorder;
  int out;
  Telling(HistoryRecorder& r, int fd) : recorder(r), out(fd) {}
  void GameJudged(const GameRecord& game, const MachineState& machine) override {
    recorder.GameJudged(game, machine);
    if (::write(out, "g", 1) != 1) ::_exit(1);
  }
};

[[noreturn]] void PlayUntilKilled(const std::string& path, int run, int out) {
  HistoryStore store(path);
  HistoryRecorder recorder(store);
  Telling telling(recorder, out);
  for (int period = 0;; ++period) {
    HeadlessPlayer player(PeriodMachine(run, period));
    recorder.BeginPeriod(Player, period % 3 == 2);
    player.Play(PeriodLength(run, period), &telling);
    recorder.EndPeriod(player.Machine().Setting);
    if (::write(out, "e", 1) != 1) ::_exit(1);
  }
}

// The differences after each game of a period and its tally, played again.
struct Expected {
  std::vector<std::int32_t> slump;
  GameTally tally;
};
struct Replay final : GameObserver {
  Expected& e;
  std::uint64_t upTo;
  std::int64_t diff = 0;
  Replay(Expected& expected, std::uint64_t games) : e(expected), upTo(games) {}
  void GameJudged(const GameRecord& game, const MachineState& machine) override {
    if (e.slump.size() >= upTo) return;
    e.tally.GameJudged(game, machine);
    diff += game.Paid - game.Bet;
    e.slump.push_back(static_cast<std::int32_t>(diff));
  }
};
Expected PlayAgain(int run, int period, std::uint64_t games) {
  Expected e;
  Replay replay(e, games);
  HeadlessPlayer player(PeriodMachine(run, period));
  player.Play(PeriodLength(run, period), &replay);
  return e;
}

// The period holds exactly the first `games` games of its machine.
void ExpectHolds(const HistoryStore& store, const PeriodEntry& entry, int run, int period, std::uint64_t games) {
  const Expected e = PlayAgain(run, period, games);
  ASSERT_EQ(entry.Figures.Games, static_cast<std::int64_t>(games));
  EXPECT_EQ(store.Slump(entry.Id), e.slump);
  EXPECT_EQ(entry.Figures.CoinsIn, static_cast<std::int64_t>(e.tally.CoinsIn));
  EXPECT_EQ(entry.Figures.CoinsOut, static_cast<std::int64_t>(e.tally.CoinsOut));
  EXPECT_EQ(entry.Figures.Bigs + entry.Figures.Regs + entry.Figures.Singles,
            static_cast<std::int64_t>(e.tally.Bigs + e.tally.Regs + e.tally.Singles));
  EXPECT_EQ(store.Bonuses(entry.Id).size(), static_cast<std::size_t>(e.tally.Bigs + e.tally.Regs + e.tally.Singles));
  EXPECT_EQ(entry.Practice, period % 3 == 2);
}

std::string IntegrityOf(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* check = nullptr;
  std::string verdict;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK && sqlite3_step(check) == SQLITE_ROW)
    verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
  sqlite3_finalize(check);
  sqlite3_close(db);
  return verdict;
}

TEST(HistoryKillsTest, AProgramKilledInPlayKeepsEveryEndedPeriodAndEveryWrittenGame) {
  const test::TemporaryFolder folder("velmora-history-kills");
  const std::string path = (folder / HistoryFileName).string();
  std::mt19937 random(std::random_device{}());
  // From a kill at once to one after some periods have ended.
  std::uniform_int_distribution<int> waitMicroseconds(0, 40000);
  constexpr int Runs = 120;
  std::size_t periodsBefore = 0;
  int killedInAWrite = 0, periodsEnded = 0;
  for (int run = 0; run < Runs; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipeFds[0]);
      PlayUntilKilled(path, run, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(waitMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended before the kill";
    std::uint64_t ended = 0, gamesTold = 0;
    char told = 0;
    while (::read(pipeFds[0], &told, 1) == 1) {
      if (told == 'e') {
        ++ended;
        gamesTold = 0;
      } else {
        ++gamesTold;
      }
    }
    ::close(pipeFds[0]);

    ASSERT_EQ(IntegrityOf(path), "ok");
    const HistoryStore store(path);
    ASSERT_EQ(store.Opening().State, HistoryOpening::Found::Usable);
    const std::vector<PeriodEntry> all = store.Periods(Player);
    ASSERT_GE(all.size(), periodsBefore);
    const std::vector<PeriodEntry> periods(all.begin() + static_cast<std::ptrdiff_t>(periodsBefore), all.end());
    periodsBefore = all.size();
    periodsEnded += static_cast<int>(ended);
    // The periods it told ended, whole; and perhaps one more, killed between its end and the word.
    ASSERT_GE(periods.size(), ended);
    for (std::size_t p = 0; p < periods.size(); ++p) {
      const int period = static_cast<int>(p);
      if (periods[p].EndedAt) {
        EXPECT_EQ(periods[p].Setting, PeriodMachine(run, period).Setting);
        ExpectHolds(store, periods[p], run, period, PeriodLength(run, period));
        continue;
      }
      ASSERT_EQ(p, periods.size() - 1) << "only the last period may be in play";
      ASSERT_EQ(p, ended) << "a period told ended is not";
      const auto games = static_cast<std::uint64_t>(periods[p].Figures.Games);
      ASSERT_GE(games, gamesTold) << "a game whose write was done is missing";
      ASSERT_LE(games, gamesTold + 1) << "the period holds a game after the one being written";
      if (games > gamesTold) ++killedInAWrite;
      ExpectHolds(store, periods[p], run, period, games);
    }
  }
  std::cout << Runs << " kills: " << periodsEnded << " periods ended whole, " << killedInAWrite
            << " kills between a game's commit and its word to the parent, " << fs::file_size(path) / 1024
            << " KB of history\n";
}

}  // namespace
}  // namespace velmora
