// The headless player, at both its paces, against the real machine window: the same period
// start (seed time, setting, coins), auto play on both, the window on the virtual clock under the application's
// own message loop. Game for game they must agree on everything the rules decide: where the
// reels stand, what is paid, the flags, the bonus state, the generator and the hit numbers,
// and the millisecond at which each game is judged. Nothing is allowed to differ: on the
// virtual clock the window's handlers take no time, and the headless player keeps the same
// time (frame waits, pauses, Timer1), so even the animations last equally long.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "analysis/Statistics.h"
#include "app/MachineWindowFixture.h"
#include "menu/Members.h"
#include "players/PaceComparison.h"

namespace velmora::test {
namespace {

using Judged = JudgedMachine;

class Collector : public GameObserver {
 public:
  std::vector<Judged> Games;
  void GameJudged(const GameRecord& game, const MachineState& m) override {
    Games.push_back(JudgedMachineOf(m, game.JudgedAt));
  }
};

constexpr int Games = 400;
constexpr std::int32_t Setting = 5;  // setting 6: the most bonuses in a short run
constexpr std::int32_t Coins = 5000;

// The first period start, from a second on, whose first games bring a whole BIG, a REG and
// chance mode, so that the schedule fills (which reseed from the clock) and the chance-mode
// draws are compared too.
std::int64_t StartWithBonuses(std::int64_t from, std::uint32_t startMs, std::uint32_t timer1Due) {
  struct Seen : GameObserver {
    GameTally Tally;
    bool Chance = false;
    void GameJudged(const GameRecord& game, const MachineState& m) override {
      Tally.GameJudged(game, m);
      Chance = Chance || m.ChanceMode == 1;
    }
  };
  for (std::int64_t seconds = from;; ++seconds) {
    HeadlessOptions options;
    options.Setting = Setting;
    options.Credit = Coins;
    options.Start = {startMs, seconds, timer1Due};
    HeadlessPlayer player(options);
    Seen seen;
    player.Play(Games - 20, &seen);
    if (seen.Tally.BigsEnded > 0 && seen.Tally.Regs > 0 && seen.Chance) return seconds;
  }
}

using HeadlessMatchesWindowTest = MachineWindowTest;

TEST_F(HeadlessMatchesWindowTest, SameStartSameGamesJudgedAtTheSameMillisecond) {
  // Both start at this millisecond with Timer1 due when it is, and with whole seconds that
  // tick every 1000 ms from here (a fresh virtual clock, so its seconds count from now).
  const std::uint32_t startMs = timeGetTime();
  const std::uint32_t timer1Due = form->Timer1.DueTime();
  const std::int64_t seconds = StartWithBonuses(1'700'000'000, startMs, timer1Due);
  InstallClock(std::make_shared<VirtualClock>(startMs, seconds));

  // The window: a player with the coins, the period start, the setting, auto play by its key.
  struct KeepRecords {
    std::array<TSetMember, MemberCount> members = Members;
    std::int32_t selected = SelectedMember;
    ~KeepRecords() {
      Members = members;
      SelectedMember = selected;
    }
  } keep;
  SelectedMember = 0;
  Members[0] = TSetMember{};
  Members[0].Set = true;
  Members[0].Coin = Coins;
  Machine.Playing = 1;
  form->StartPlay();
  Machine.Setting = Setting;
  WORD key = 'A';
  form->FormKeyDown(form.get(), key, 0);
  ASSERT_EQ(Machine.AutoPlay, 1);
  {
    // Both periods start from one and the same game state, field for field.
    HeadlessOptions options;
    options.Setting = Setting;
    options.Credit = Coins;
    options.Start = {startMs, seconds, timer1Due};
    HeadlessPlayer player(options);
    ASSERT_TRUE(player.Machine() == Machine) << "headless: " << Describe(JudgedMachineOf(player.Machine(), startMs))
                                             << "\nwindow:   " << Describe(JudgedMachineOf(Machine, startMs));
  }

  std::vector<Judged> window;
  form->OnJudge = [&] {
    form->TForm1::JudgeResult();
    KeepCreditInPlay(Machine);  // the same purse as the headless player's
    window.push_back(JudgedMachineOf(Machine, timeGetTime()));
    if (window.size() == Games) app->Terminate();
  };
  app->Run();
  ASSERT_EQ(window.size(), static_cast<std::size_t>(Games));

  // Both paces of the headless player: the frame-by-frame reference and the fast one.
  for (const HeadlessPace pace : {HeadlessPace::FrameByFrame, HeadlessPace::Fast}) {
    SCOPED_TRACE(pace == HeadlessPace::Fast ? "fast pace" : "frame by frame");
    HeadlessOptions options;
    options.Pace = pace;
    options.Setting = Setting;
    options.Credit = Coins;
    options.Start = {startMs, seconds, timer1Due};
    HeadlessPlayer player(options);
    Collector headless;
    ASSERT_TRUE(player.Play(Games, &headless));
    EXPECT_EQ(player.Face().GoalsReached(), 0u);

    for (std::size_t i = 0; i < window.size(); ++i)
      ASSERT_TRUE(headless.Games[i] == window[i])
          << "game " << i + 1 << "\nheadless: " << Describe(headless.Games[i]) << "\nwindow:   " << Describe(window[i]);
  }
  // The run did what it was chosen for.
  EXPECT_GT(window.back().BigCount, 0);
  EXPECT_GT(window.back().RegCount, 0);
  EXPECT_TRUE(std::any_of(window.begin(), window.end(), [](const Judged& j) { return j.Flags[6] == 1; }));
}

}  // namespace
}  // namespace velmora::test
