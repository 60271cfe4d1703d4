// Fast-forward against frame-by-frame play in the machine window: the same practice period
// start on the virtual clock, played once by the window's own frame loop in auto play (auto
// play stopped at the judgement where the fast-forward stops) and once fast-forwarded. They
// must leave the same machine state, window state, bonus history, coin graph, counters and
// tally. And over long runs the fast-forwarded games show their setting's rates.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "analysis/SettingRates.h"
#include "app/MachineWindowFixture.h"
#include "platform/Application.h"
#include "platform/Clock.h"

namespace velmora::test {
namespace {

constexpr std::int32_t Setting6 = 5, Setting1 = 0;

std::vector<TColor> PixelsOf(const TCanvas& canvas, int x0, int y0, int w, int h) {
  std::vector<TColor> pixels;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) pixels.push_back(canvas.Pixel(x, y));
  return pixels;
}

// What a period leaves for the player to see and count.
struct Played {
  MachineState Machine;
  MachineWindowState State;
  GameTally Tally;
  StopCaseTally::Counts StopCases{};
  std::vector<TColor> History, Graph, Counters;
  std::uint64_t Games = 0;
};

class FastForwardTest : public MachineWindowTest {
 protected:
  // A fresh window and virtual clock, and a practice period started in it for slot 1.
  void StartPractice(std::int32_t setting, std::int64_t seconds) {
    form.reset();
    Machine = MachineState{};
    InstallClock(std::make_shared<VirtualClock>(1000, seconds));
    form = std::make_unique<ScriptedForm1>();
    app->MainForm = form.get();
    Members[0] = TSetMember{};
    Members[0].Name = "Tester";
    Members[0].Set = true;
    SelectedMember = 0;
    form->Show();
    Machine.Playing = 1;
    form->StartPractice(0, {setting});
  }

  Played Seen(std::uint64_t games) const {
    Played p{Machine, form->State, form->PeriodTally(), form->Panel().Tally().CaseCounts(), {}, {}, {}, games};
    const MachinePictures& pictures = form->Pictures;
    p.History = PixelsOf(*pictures.HistoryPanel.Canvas(), 0, 0, layout::HistoryPanel.W, layout::HistoryPanel.H);
    p.Graph = PixelsOf(*pictures.GraphPanel.Canvas(), 0, 0, layout::GraphPanel.W, layout::GraphPanel.H);
    for (const layout::CounterPlace& place : layout::Counters) {
      const std::vector<TColor> digits = PixelsOf(*form->Canvas(), place.X, place.Y, place.Count * place.Step(), 17);
      p.Counters.insert(p.Counters.end(), digits.begin(), digits.end());
    }
    return p;
  }

  // The window's own frame loop in auto play (switched on by its key) until `stopsAfter` says the
  // game just judged is the last: auto play stops in that judgement, as fast-forward stops it.
  Played PlayFrameByFrame(const std::function<bool(const GameTally&)>& stopsAfter) {
    WORD key = 'A';
    form->FormKeyDown(form.get(), key, 0);
    std::uint64_t games = 0;
    bool stopped = false;
    form->OnJudge = [&] {
      form->TForm1::JudgeResult();
      ++games;
      if (stopsAfter(form->PeriodTally()) || Machine.Credit < GameBet) {
        Machine.AutoPlay = 0;
        stopped = true;
      }
    };
    // The application's message loop, pass by pass: its messages, then the idle handler's frame.
    while (!stopped) {
      app->ProcessMessages();
      Frame();
    }
    form->OnJudge = nullptr;
    return Seen(games);
  }

  Played FastForward(FastForwardGoal goal) {
    form->FastForward(goal);
    Frame();  // the idle handler runs it, between games
    EXPECT_FALSE(form->FastForwarding());
    EXPECT_TRUE(form->LastFastForward().has_value());
    return Seen(form->LastFastForward() ? form->LastFastForward()->Games : 0);
  }
};

// The blink phases run on the lamp timers' own time, which fast-forward does not spend: the
// cells' and lamps' phases are left out, and only they.
void ExpectSamePlay(Played framed, const Played& fast) {
  framed.Machine.LineBlinkDark = fast.Machine.LineBlinkDark;
  framed.State.RedLampPhase = fast.State.RedLampPhase;
  framed.State.BCountPhase = fast.State.BCountPhase;
  EXPECT_EQ(fast.Games, framed.Games);
  EXPECT_TRUE(fast.Machine == framed.Machine) << "credit " << fast.Machine.Credit << " vs " << framed.Machine.Credit
                                              << ", seed " << fast.Machine.Seed << " vs " << framed.Machine.Seed;
  EXPECT_TRUE(fast.State == framed.State);
  EXPECT_TRUE(fast.Tally == framed.Tally);
  EXPECT_TRUE(fast.StopCases == framed.StopCases) << "the diagnostic panel's stop-order counts differ";
  EXPECT_TRUE(fast.History == framed.History) << "the bonus history differs";
  EXPECT_TRUE(fast.Graph == framed.Graph) << "the coin graph differs";
  EXPECT_TRUE(fast.Counters == framed.Counters) << "the counters differ";
}

TEST_F(FastForwardTest, FastForwardLeavesWhatFrameByFramePlayLeaves) {
  constexpr std::int64_t Seconds = 1'700'000'000;
  struct Case {
    const char* name;
    FastForwardGoal goal;
    std::function<bool(const GameTally&)> stopsAfter;
    FastForwardEnd end;
  };
  // 1,200 games of setting 6 fill the graph until it scrolls and bring more bonuses than the
  // history's five rows; the next bonus comes within the first few hundred.
  const Case cases[] = {
      {"1200 games", {1200}, [](const GameTally& t) { return t.LeverPulls == 1200; }, FastForwardEnd::Played},
      {"next bonus", {}, [](const GameTally& t) { return t.Bigs + t.Regs > 0; }, FastForwardEnd::BonusStarted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartPractice(Setting6, Seconds);
    const Played framed = PlayFrameByFrame(c.stopsAfter);
    StartPractice(Setting6, Seconds);
    const Played fast = FastForward(c.goal);
    ExpectSamePlay(framed, fast);
    EXPECT_EQ(form->LastFastForward()->End, c.end);
    EXPECT_EQ(Machine.Playing, 1);
    EXPECT_EQ(Machine.Judged, 1);
    EXPECT_EQ(Machine.AutoPlay, 0);  // as the player had it
    if (c.end == FastForwardEnd::Played) {
      EXPECT_GT(fast.Tally.Bigs + fast.Tally.Regs, static_cast<std::uint64_t>(layout::HistoryRows));
      EXPECT_GT(fast.Machine.PlayCount, layout::GraphColumns * layout::GraphGamesPerColumn);
    }
  }
}

TEST_F(FastForwardTest, EscStopsItAfterTheGameOnTheReelsAsFrameByFramePlayWouldStop) {
  constexpr std::int64_t Seconds = 1'700'000'123;
  StartPractice(Setting6, Seconds);
  // Esc waits in the queue: the fast-forward's first look at the messages takes it, and the game
  // it plays then is its last.
  PushKeyDown(form->WindowId(), VK_ESCAPE);
  PushKeyUp(form->WindowId(), VK_ESCAPE);
  int boxes = 0;
  app->MessageBoxHook = [&](const MessageBoxRequest&) -> std::optional<int> {
    ++boxes;
    return IDNO;
  };
  const Played fast = FastForward({FastForwardMostGames});
  ASSERT_EQ(form->LastFastForward()->End, FastForwardEnd::Stopped);
  EXPECT_GT(fast.Games, 0u);
  EXPECT_EQ(fast.Tally.LeverPulls, fast.Games);
  EXPECT_LT(fast.Games, static_cast<std::uint64_t>(FastForwardMostGames));
  EXPECT_EQ(boxes, 0) << "Esc during fast-forward only stops it";
  EXPECT_EQ(Machine.Playing, 1);

  StartPractice(Setting6, Seconds);
  const Played framed = PlayFrameByFrame([&](const GameTally& t) { return t.LeverPulls == fast.Games; });
  ExpectSamePlay(framed, fast);
}

TEST_F(FastForwardTest, OutsidePracticeItIsRefusedAndItsItemsAreGreyed) {
  StartPeriod(5000);
  form->PopupMenu1.OnPopup(&form->PopupMenu1);
  EXPECT_FALSE(form->fastforward.Enabled);
  form->FastForward({100});
  Frame();
  EXPECT_FALSE(form->LastFastForward().has_value());
  EXPECT_EQ(form->PeriodTally().LeverPulls, 0u);

  StartPractice(Setting6, 1'700'000'000);
  form->PopupMenu1.OnPopup(&form->PopupMenu1);
  EXPECT_TRUE(form->fastforward.Enabled);
  EXPECT_TRUE(form->fastforwardGames.back().Enabled);
}

// Practice periods fast-forwarded until each ends (by a goal or game over), over 100,000 games in
// all: their BIG, REG and cherry counts fall within the measured table's intervals, five
// standard deviations wide, for setting 1 and setting 6 alike.
TEST_F(FastForwardTest, PracticeAtSettingsOneAndSixFastForwardedShowsTheirRates) {
  app->MessageBoxHook = [](const MessageBoxRequest&) -> std::optional<int> { return IDOK; };
  for (const std::int32_t setting : {Setting1, Setting6}) {
    SCOPED_TRACE(setting + 1);
    GameTally all;
    std::int64_t seconds = 1'700'100'000;
    while (all.LeverPulls < static_cast<std::uint64_t>(FastForwardMostGames)) {
      StartPractice(setting, seconds++);
      while (Machine.Playing == 1) {
        form->FastForward({FastForwardMostGames});
        Frame();  // the fast-forward, then the frame of a game over if it came to one
      }
      all.Merge(form->PeriodTally());
    }
    const SettingRates& rates = MeasuredSettingRates().Settings[static_cast<std::size_t>(setting)];
    const auto expectWithin = [&](const char* count, std::uint64_t seen, const CountRate& rate) {
      const double mean = rate.PerGame * static_cast<double>(all.NormalGames);
      const double deviation = std::sqrt(rate.Spread * mean);
      EXPECT_NEAR(static_cast<double>(seen), mean, 5 * deviation) << count << " over " << all.NormalGames;
    };
    expectWithin("BIG", all.Bigs, rates.Big);
    expectWithin("REG", all.Regs, rates.Reg);
    expectWithin("cherry", all.CherryWins, rates.Cherry);
    std::printf("setting %d: %llu normal games, BIG 1/%.1f, REG 1/%.1f, cherry 1/%.1f\n", setting + 1,
                static_cast<unsigned long long>(all.NormalGames),
                static_cast<double>(all.NormalGames) / static_cast<double>(all.Bigs),
                static_cast<double>(all.NormalGames) / static_cast<double>(all.Regs),
                static_cast<double>(all.NormalGames) / static_cast<double>(all.CherryWins));
  }
}

}  // namespace
}  // namespace velmora::test
