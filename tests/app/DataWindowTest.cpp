// The data window: opened and closed by D and by its menu item, the period's figures as the
// machine counted them, the player's totals in the settings file, and a period that plays the
// same with the window open as without it.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <numeric>
#include <sstream>
#include <vector>

#include "analysis/SettingGuess.h"
#include "analysis/Statistics.h"
#include "app/DataWindow.h"
#include "app/MachineWindowFixture.h"
#include "app/PeriodTotals.h"
#include "menu/Members.h"
#include "platform/IniFile.h"
#include "players/PaceComparison.h"
#include "stats/GuessReport.h"
#include "support/Snapshot.h"

namespace velmora::test {
namespace {

class DataWindowTest : public MachineWindowTest {
 protected:
  ~DataWindowTest() override {
    Members = {};
    SelectedMember = 0;
  }
  TDataWindow& Data() { return *form->DataWindow(); }
  bool DataShown() { return form->DataWindow() != nullptr && form->DataWindow()->Visible(); }
  // The menu item, clicked as the popup menu does, within a pass of the message pump.
  void ClickDataItem() {
    form->datashow.OnClick(&form->datashow);
    app->ProcessMessages();
  }
  // The message loop's passes, each its message pump and a frame, until `games` more games are
  // judged or a judgement says enough; auto play is switched on for them, and off by the last
  // judgement, so that no lever follows it.
  void AutoPlay(int games, const std::function<bool()>& enough = [] { return false; }) {
    const int start = form->Judgements;
    bool stop = false;
    form->OnJudge = [&] {
      form->TForm1::JudgeResult();
      stop = form->Judgements - start >= games || enough();
      if (stop) {
        WORD key = 'A';
        form->FormKeyDown(form.get(), key, 0);
      }
    };
    Key('A');
    for (int i = 0; i < 2'000'000 && !stop && Machine.Playing == 1; ++i) {
      app->ProcessMessages();
      Frame();
    }
    form->OnJudge = nullptr;
    ASSERT_EQ(Machine.AutoPlay, 0);
  }
};

TEST(DataWindowTextTest, RatesPayoutAndPercentages) {
  struct Case {
    std::uint64_t count, games;
    const char* rate;
  };
  for (const Case& c : {Case{0, 0, "—"}, Case{0, 500, "—"}, Case{1, 0, "1/0.0"}, Case{3, 370, "1/123.3"},
                        Case{7, 7, "1/1.0"}, Case{2, 1001, "1/500.5"}})
    EXPECT_EQ(RateText(c.count, c.games), c.rate) << c.count << " in " << c.games;
  EXPECT_EQ(PayoutText(0, 0), "—");
  EXPECT_EQ(PayoutText(300, 291), "97.0%");
  EXPECT_EQ(PayoutText(3, 15), "500.0%");
  EXPECT_EQ(PercentText(0.0), "0.0%");
  EXPECT_EQ(PercentText(1.0), "100.0%");
  EXPECT_EQ(PercentText(0.12345), "12.3%");
}

TEST_F(DataWindowTest, DKeyAndMenuItemOpenAndCloseItWithTheCheckMarkFollowing) {
  StartPeriod();
  app->ProcessMessages();
  // The item right after the first end command, unchecked until the window shows.
  const auto& items = form->PopupMenu1.Items;
  const auto end = std::find(items.begin(), items.end(), &form->end);
  ASSERT_NE(end, items.end());
  ASSERT_EQ(*(end + 1), &form->datashow);
  EXPECT_EQ(form->datashow.Caption, "データ表示 (D)");
  EXPECT_FALSE(form->datashow.Checked);
  EXPECT_FALSE(DataShown());

  Key('D');
  ASSERT_TRUE(DataShown());
  EXPECT_TRUE(form->datashow.Checked);
  EXPECT_EQ(Data().Caption(), "データ表示");
  EXPECT_GE(Data().Left(), form->Left() + FaceWidth) << "beside the machine window, on its right";
  Key('D');
  EXPECT_FALSE(DataShown());
  EXPECT_FALSE(form->datashow.Checked);

  ClickDataItem();
  EXPECT_TRUE(DataShown());
  EXPECT_TRUE(form->datashow.Checked);
  // D in the data window itself closes it again.
  PushKeyDown(Data().WindowId(), 'D');
  PushKeyUp(Data().WindowId(), 'D');
  app->ProcessMessages();
  EXPECT_FALSE(DataShown());
  EXPECT_FALSE(form->datashow.Checked);
  ClickDataItem();
  EXPECT_TRUE(DataShown());
  ClickDataItem();
  EXPECT_FALSE(DataShown());
  EXPECT_FALSE(form->datashow.Checked);
  // Closing it by its frame's button is the same, and the program and the period go on.
  ClickDataItem();
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = Data().WindowId();
  SDL_PushEvent(&close);
  app->ProcessMessages();
  EXPECT_FALSE(DataShown());
  EXPECT_FALSE(form->datashow.Checked);
  EXPECT_FALSE(app->Terminated());
  EXPECT_EQ(Machine.Playing, 1);
  // Other keys in the data window are the machine's: A switches auto play.
  Key('D');
  PushKeyDown(Data().WindowId(), 'A');
  PushKeyUp(Data().WindowId(), 'A');
  app->ProcessMessages();
  EXPECT_EQ(Machine.AutoPlay, 1);
  EXPECT_TRUE(DataShown());
  Key('A');
  Key('D');
  ASSERT_FALSE(DataShown());
  // With the data panel folded (V) it opens right beside the narrow machine.
  Key('V');
  ASSERT_EQ(form->Width(), NarrowWidth);
  Key('D');
  EXPECT_GE(Data().Left(), form->Left() + NarrowWidth);
  EXPECT_LT(Data().Left(), form->Left() + FaceWidth);
}

TEST_F(DataWindowTest, OpeningItWhileOpenOrClosingItWhileClosedChangesNothingHoweverFastTheyCome) {
  StartPeriod();
  Key('D');
  ASSERT_TRUE(DataShown());
  // The player put it elsewhere.
  PushWindowMove(Data().WindowId(), {Data().ScreenPosition().X + 40, Data().ScreenPosition().Y + 30});
  app->ProcessMessages();
  const int left = Data().Left(), top = Data().Top();
  form->ShowDataWindow(true);
  app->ProcessMessages();
  EXPECT_EQ(Data().Left(), left) << "an opening of the open window moved it";
  EXPECT_EQ(Data().Top(), top);
  EXPECT_TRUE(form->datashow.Checked);
  form->ShowDataWindow(false);
  form->ShowDataWindow(false);
  app->ProcessMessages();
  EXPECT_FALSE(DataShown());
  EXPECT_FALSE(form->datashow.Checked);
  // A storm of presses queued at once, faster than windows map: each press counts, and the
  // window is shown or hidden once for all of them.
  std::vector<Uint8> changes;
  auto watch = [](void* seen, SDL_Event* e) {
    if (e->type == SDL_WINDOWEVENT && (e->window.event == SDL_WINDOWEVENT_SHOWN || e->window.event == SDL_WINDOWEVENT_HIDDEN))
      static_cast<std::vector<Uint8>*>(seen)->push_back(e->window.event);
    return 0;
  };
  SDL_AddEventWatch(watch, &changes);
  auto storm = [&](unsigned window, int presses) {
    changes.clear();
    for (int press = 0; press < presses; ++press) {
      PushKeyDown(window, 'D');
      PushKeyUp(window, 'D');
    }
    app->ProcessMessages();
  };
  storm(form->WindowId(), 31);
  EXPECT_TRUE(DataShown());
  EXPECT_EQ(changes, (std::vector<Uint8>{SDL_WINDOWEVENT_SHOWN}));
  storm(form->WindowId(), 30);
  EXPECT_TRUE(DataShown());
  EXPECT_TRUE(changes.empty()) << "an even number of presses changed the window";
  storm(Data().WindowId(), 31);  // D in the data window closes it, however often
  EXPECT_FALSE(DataShown());
  EXPECT_EQ(changes, (std::vector<Uint8>{SDL_WINDOWEVENT_HIDDEN}));
  EXPECT_FALSE(form->datashow.Checked);
  SDL_DelEventWatch(watch, &changes);
  Key('D');
  EXPECT_TRUE(DataShown());
  EXPECT_EQ(Machine.Playing, 1);
}

TEST_F(DataWindowTest, CountsAndRatesFollowTheMachineThroughABig) {
  StartPeriod(5000);
  Machine.Setting = 5;
  Machine.FrameWait = 0;
  const std::int32_t creditAtStart = Machine.Credit;
  Key('D');
  ASSERT_TRUE(DataShown());
  for (std::size_t i = 1; i <= 4; ++i) EXPECT_EQ(Data().PeriodRows[i].Rate->Caption(), "—") << "row " << i;
  EXPECT_EQ(Data().PeriodPayout.Caption(), "出率 —");
  EXPECT_EQ(Data().TrueSetting.Caption(), "");
  for (double p : Data().Guess()) EXPECT_NEAR(p, 1.0 / 6, 1e-9) << "no games: the uniform prior";
  SaveFormImage(Data(), programFolder + "../velmora-data-start.bmp");

  // Some games, then on to the end of a BIG.
  AutoPlay(40);
  {
    const GameTally& t = form->PeriodTally();
    EXPECT_EQ(t.LeverPulls, static_cast<std::uint64_t>(form->Judgements));
    EXPECT_EQ(t.CoinsIn, static_cast<std::uint64_t>(form->CoinsBet));
    EXPECT_EQ(Data().PeriodRows[1].Rate->Caption(), RateText(t.Bigs, t.NormalGames));
  }
  AutoPlay(5000, [] { return Machine.BigCount > 0 && Machine.BonusKind == BonusNone; });
  ASSERT_GT(Machine.BigCount, 0) << "setting 6 brings a BIG within the games allowed";

  const GameTally& t = form->PeriodTally();
  EXPECT_EQ(t.NormalGames, static_cast<std::uint64_t>(Machine.PlayCount)) << "plays are the normal games";
  EXPECT_EQ(t.Bigs, static_cast<std::uint64_t>(Machine.BigCount));
  EXPECT_EQ(t.Regs, static_cast<std::uint64_t>(Machine.RegCount));
  EXPECT_EQ(t.BigsEnded, t.Bigs);
  EXPECT_EQ(t.CoinsIn, static_cast<std::uint64_t>(form->CoinsBet));
  EXPECT_EQ(static_cast<std::int64_t>(t.CoinsOut) - static_cast<std::int64_t>(t.CoinsIn),
            Machine.Credit - creditAtStart);

  const std::array<std::uint64_t, 5> counted = {t.NormalGames, t.Bigs, t.Regs, t.Singles, t.CherryWins};
  for (std::size_t i = 1; i < counted.size(); ++i)
    EXPECT_EQ(Data().PeriodRows[i].Rate->Caption(), RateText(counted[i], t.NormalGames)) << "row " << i;
  EXPECT_EQ(Data().PeriodPayout.Caption(), "出率 " + PayoutText(t.CoinsIn, t.CoinsOut));
  PeriodCounts counts{static_cast<std::int64_t>(t.NormalGames), static_cast<std::int64_t>(t.Bigs),
                      static_cast<std::int64_t>(t.Regs), static_cast<std::int64_t>(t.Singles),
                      static_cast<std::int64_t>(t.CherryWins), true};
  const auto expected = SettingProbabilities(counts);
  for (std::size_t s = 0; s < 6; ++s) {
    EXPECT_DOUBLE_EQ(Data().Guess()[s], expected[s]);
    EXPECT_EQ(Data().SettingPercents[s]->Caption(), PercentText(expected[s]));
  }
  EXPECT_NEAR(std::accumulate(expected.begin(), expected.end(), 0.0), 1.0, 1e-9);
  // The player had no totals before: they are this period's.
  const PlayerTotals& totals = Members[0].Totals;
  EXPECT_EQ(totals, AddPeriod(PlayerTotals{}, t));
  EXPECT_EQ(Data().TotalRows[1].Rate->Caption(), RateText(t.Bigs, t.NormalGames));
  // The BIG's count is drawn in the face's small LED digits, right-aligned in seven places.
  const int bigRowY = Data().PeriodRows[1].Y;
  EXPECT_TRUE(ShowsPicture(*Data().Canvas(), 74 + 6 * 12, bigRowY,
                           form->Pictures.SmallDigit[static_cast<std::size_t>(t.Bigs % 10)]));
  EXPECT_TRUE(ShowsPicture(*Data().Canvas(), 74, bigRowY, form->Pictures.SmallDigit[10]));
  app->ProcessMessages();
  SaveFormImage(Data(), programFolder + "../velmora-data-big.bmp");

  // The period ends: the guess stays, with the true setting beside it.
  app->MessageBoxHook = [](const MessageBoxRequest&) -> std::optional<int> { return IDYES; };
  Key(VK_ESCAPE);
  EXPECT_EQ(Machine.Playing, 0);
  ASSERT_TRUE(DataShown());
  EXPECT_EQ(Data().TrueSetting.Caption(), "実際の設定  設定6");
  for (std::size_t s = 0; s < 6; ++s) EXPECT_DOUBLE_EQ(Data().Guess()[s], expected[s]);
  SaveFormImage(Data(), programFolder + "../velmora-data-end.bmp");
}

TEST_F(DataWindowTest, AtTwiceTheScaleItIsTwiceAsLargeWithItsDigitsMagnified) {
  StartPeriod();
  Key('D');
  ASSERT_TRUE(DataShown());
  const Shot one = TakeShot(Data());
  ASSERT_EQ(one->w, DataWidth);
  ASSERT_EQ(one->h, DataHeight);
  app->SetScale(2);
  const Shot two = TakeShot(Data());
  ASSERT_EQ(two->w, 2 * DataWidth);
  ASSERT_EQ(two->h, 2 * DataHeight);
  // The LED digits of the games' row are the canvas magnified pixel for pixel.
  const int y0 = Data().PeriodRows[0].Y;
  int differing = 0;
  for (int y = y0; y < y0 + 17; ++y)
    for (int x = 74; x < 74 + 7 * 12; ++x)
      for (int d = 0; d < 4; ++d)
        if (PixelOf(two.get(), 2 * x + d % 2, 2 * y + d / 2) != PixelOf(one.get(), x, y)) ++differing;
  EXPECT_EQ(differing, 0);
  // The text is set at the larger size: the heading's ink reaches further than at 1x.
  const std::uint32_t ground = PixelOf(one.get(), DataWidth - 2, DataHeight - 2);
  const TRect ink1 = InkBox(one.get(), Rect(0, 0, 120, 18), ground);
  const TRect ink2 = InkBox(two.get(), Rect(0, 0, 240, 36), PixelOf(two.get(), 2 * DataWidth - 2, 2 * DataHeight - 2));
  EXPECT_GT(ink1.Right - ink1.Left, 40);
  EXPECT_GE(ink2.Right - ink2.Left, 2 * (ink1.Right - ink1.Left) - 4);
  app->SetScale(1);
}

// The guess from the prior chosen in the machine's menu: the same numbers as velmora-stats guess
// with that prior on the period's counts, its graph following it game by game at every scale,
// and the prior kept with the player's options.
TEST_F(DataWindowTest, TheGuessFromTheChosenPriorIsVelmoraStatsAndItsGraphFollowsEachGame) {
  StartPeriod(5000);
  Machine.Setting = 5;
  Machine.FrameWait = 0;
  Key('D');
  ASSERT_TRUE(DataShown());
  EXPECT_EQ(Data().PriorCaption.Caption(), "見込み 均等");
  form->priorRareHigh.OnClick(&form->priorRareHigh);
  EXPECT_EQ(Data().PriorCaption.Caption(), "見込み 5・6は少ない");
  const SettingPrior prior = SettingPrior::Of({4, 4, 4, 4, 1, 1});
  EXPECT_EQ(Data().Guess(), prior.Weights) << "no games: the prior itself";

  const auto countsNow = [&] { return CountsOf(form->PeriodTally()); };
  const auto lastSpot = [&](std::size_t s) {
    const auto& points = Data().GuessPoints();
    return TDataWindow::GraphSpot(points.back().Games, points.back().Games, points.back().Odds[s], Data().GraphTop());
  };
  std::int64_t lastGames = 0;
  for (int game = 0; game < 300; ++game) {
    AutoPlay(1);
    const PeriodCounts counts = countsNow();
    const SettingOdds expected = SettingProbabilities(counts, prior);
    ASSERT_EQ(Data().Guess(), expected) << "game " << game;
    // The graph's last point is this game's guess, drawn in the last setting's colour on top.
    ASSERT_EQ(Data().GuessPoints().back().Games, counts.NormalGames);
    ASSERT_EQ(Data().GuessPoints().back().Odds, expected);
    const TPoint spot = lastSpot(5);
    ASSERT_EQ(Data().Canvas()->Pixel(spot.X, spot.Y), SettingColors[5]) << "game " << game;
    ASSERT_GE(counts.NormalGames, lastGames);
    lastGames = counts.NormalGames;
  }
  ASSERT_GT(lastGames, 200);

  // velmora-stats guess --prior 4,4,4,4,1,1 on these counts prints the window's numbers.
  const PeriodCounts counts = countsNow();
  std::ostringstream json;
  stats::WriteGuess(json, stats::Format::Json, counts, SettingProbabilities(counts, prior), MeasuredSettingRates(),
                    prior);
  char payout[64], coins[64];
  std::snprintf(payout, sizeof payout, "\"expected_payout\": %.6f,", ExpectedPayout(Data().Guess()));
  std::snprintf(coins, sizeof coins, "\"coins\": %.6f}", ExpectedCoins(Data().Guess()));
  EXPECT_NE(json.str().find(payout), std::string::npos) << payout << " in\n" << json.str();
  EXPECT_NE(json.str().find(coins), std::string::npos) << coins << " in\n" << json.str();
  for (std::size_t s = 0; s < 6; ++s) {
    char probability[64];
    std::snprintf(probability, sizeof probability, "{\"setting\": %zu, \"probability\": %.6f}", s + 1, Data().Guess()[s]);
    EXPECT_NE(json.str().find(probability), std::string::npos) << probability;
  }
  EXPECT_EQ(Data().Expected.Caption(), ExpectedText(Data().Guess()));

  // At twice the scale the graph is the canvas magnified pixel for pixel.
  SaveFormImage(Data(), programFolder + "../velmora-data-guess-1x.bmp");
  const Shot one = TakeShot(Data());
  app->SetScale(2);
  const Shot two = TakeShot(Data());
  SaveFormImage(Data(), programFolder + "../velmora-data-guess-2x.bmp");
  const TRect graph = TDataWindow::GraphArea();
  int differing = 0, colored = 0;
  for (int y = graph.Top; y < graph.Bottom; ++y)
    for (int x = graph.Left; x < graph.Right; ++x) {
      if (Data().Canvas()->Pixel(x, y) == SettingColors[0]) ++colored;
      for (int d = 0; d < 4; ++d)
        if (PixelOf(two.get(), 2 * x + d % 2, 2 * y + d / 2) != PixelOf(one.get(), x, y)) ++differing;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(colored, graph.Width() / 2) << "setting 1's line runs across the graph";
  app->SetScale(1);

  // Back to equal: the whole period guessed again; the choice is kept with the options.
  form->priorEqual.OnClick(&form->priorEqual);
  EXPECT_EQ(Data().Guess(), SettingProbabilities(counts));
  form->priorRareHigh.OnClick(&form->priorRareHigh);
  app->MessageBoxHook = [](const MessageBoxRequest&) -> std::optional<int> { return IDYES; };
  Key(VK_ESCAPE);
  ASSERT_EQ(Machine.Playing, 0);
  EXPECT_EQ(TIniFile(userDataFolder + "Velmora.ini").ReadString("Member1", "Prior", ""), "4,4,4,4,1,1");
  // The next period starts from it.
  StartPeriod(5000);
  EXPECT_EQ(form->Guess().Prior(), prior);
  EXPECT_EQ(form->Guess().Points().size(), 1u);
}

TEST_F(DataWindowTest, TotalsAreWrittenWithTheRecordAndReadBackAddedUp) {
  {
    // A file from before the totals were kept: no such keys, so they read as 0.
    TIniFile ini(userDataFolder + "Velmora.ini");
    ini.WriteString("Member1", "Name", "Tester");
    ini.WriteInteger("Member1", "Coin", 5000);
    ini.WriteInteger("Member1", "Big", 4);
    ini.WriteBool("Member1", "Set", true);
    ini.UpdateFile();
  }
  {
    const TIniFile ini(userDataFolder + "Velmora.ini");
    ReadMembers(ini, Members);
  }
  EXPECT_EQ(Members[0].Big, 4);
  EXPECT_EQ(Members[0].Totals, PlayerTotals{});

  SelectedMember = 0;
  form->Show();
  Machine.Playing = 1;
  form->StartPlay();
  Machine.FrameWait = 0;
  AutoPlay(60);
  const GameTally period = form->PeriodTally();
  ASSERT_GT(period.NormalGames, 0u);
  app->MessageBoxHook = [](const MessageBoxRequest&) -> std::optional<int> { return IDYES; };
  Key(VK_ESCAPE);
  ASSERT_EQ(Machine.Playing, 0);

  // Saved at the period's end, with the record.
  const TIniFile ini(userDataFolder + "Velmora.ini");
  struct Saved {
    const char* name;
    std::uint64_t value;
  };
  for (const Saved& k : {Saved{"DataGames", period.NormalGames}, Saved{"DataBig", period.Bigs},
                         Saved{"DataReg", period.Regs}, Saved{"DataSingle", period.Singles},
                         Saved{"DataCherry", period.CherryWins}, Saved{"DataCoinIn", period.CoinsIn},
                         Saved{"DataCoinOut", period.CoinsOut}})
    EXPECT_EQ(ini.ReadInteger("Member1", k.name, -1), static_cast<std::int32_t>(k.value)) << k.name;
  EXPECT_EQ(ini.ReadInteger("Member1", "Big", -1), Machine.BigCount) << "the record's own keys as before";

  // Read back and a second period on top: the totals add up.
  std::array<TSetMember, MemberCount> read;
  ReadMembers(ini, read);
  EXPECT_EQ(read[0].Totals, Members[0].Totals);
  Members = read;
  Machine.Playing = 1;
  form->Show();
  form->StartPlay();
  Machine.FrameWait = 0;
  AutoPlay(20);
  EXPECT_EQ(Members[0].Totals, AddPeriod(read[0].Totals, form->PeriodTally()));
  EXPECT_EQ(Members[0].Totals.Games,
            static_cast<std::int32_t>(period.NormalGames + form->PeriodTally().NormalGames));
}

TEST_F(DataWindowTest, TheGameThatReachesTheGoalIsCountedAndWrittenAtThePeriodsEnd) {
  StartPeriod(9998);
  Key('D');
  form->PullLever();
  ASSERT_EQ(Machine.Credit, 9995);
  Machine.ReelPos = {528, 528, 528};  // BARs on the bottom line: a REG, and pay of which 4 coins are paid
  Machine.ReelStopped = {1, 1, 1};
  app->MessageBoxHook = [](const MessageBoxRequest&) -> std::optional<int> { return IDOK; };
  Frame();  // the frame that judges the standing reels
  ASSERT_EQ(form->Judgements, 1);
  ASSERT_EQ(Machine.Playing, 0) << "the goal ended the period once the game was judged";
  ASSERT_EQ(Machine.Credit, 9999);

  const GameTally& t = form->PeriodTally();
  EXPECT_EQ(t.NormalGames, 1u);
  EXPECT_EQ(t.CoinsIn, 3u);
  EXPECT_EQ(t.CoinsOut, 4u);
  EXPECT_EQ(t.Regs, static_cast<std::uint64_t>(Machine.RegCount));
  EXPECT_EQ(Members[0].Totals, AddPeriod(PlayerTotals{}, t));
  EXPECT_EQ(Data().PeriodPayout.Caption(), "出率 133.3%");
  EXPECT_EQ(Data().TrueSetting.Caption(), "実際の設定  設定" + std::to_string(Machine.Setting + 1));
  // The period's save came after the game was judged and counted.
  const TIniFile ini(userDataFolder + "Velmora.ini");
  EXPECT_EQ(ini.ReadInteger("Member1", "DataGames", -1), 1);
  EXPECT_EQ(ini.ReadInteger("Member1", "DataCoinOut", -1), 4);
}

// The window's trace of judged games from a fixed start, and its tally, with the data window
// open or not.
struct PeriodTrace {
  std::vector<JudgedMachine> Games;
  GameTally Tally;
  std::uint32_t Timer1Due = 0;
};

class DataWindowChangesNothingTest : public MachineWindowTest {
 protected:
  PeriodTrace Play(bool dataOpen, std::uint32_t startMs, std::int64_t seconds) {
    form.reset();
    Machine = MachineState{};
    InstallClock(std::make_shared<VirtualClock>(startMs, seconds));
    form = std::make_unique<ScriptedForm1>();
    app->MainForm = form.get();
    PeriodTrace trace;
    trace.Timer1Due = form->Timer1.DueTime();
    StartPeriod(Coins);
    Machine.Setting = Setting;
    if (dataOpen) Key('D');
    EXPECT_EQ(form->DataWindow() != nullptr && form->DataWindow()->Visible(), dataOpen);
    form->OnJudge = [&] {
      form->TForm1::JudgeResult();
      KeepCreditInPlay(Machine);  // the headless player's purse
      trace.Games.push_back(JudgedMachineOf(Machine, timeGetTime()));
    };
    Key('A');
    // The application's message loop: its message pump, then the frame loop's frame.
    for (int i = 0; i < 2'000'000 && trace.Games.size() < Games; ++i) {
      app->ProcessMessages();
      Frame();
    }
    form->OnJudge = nullptr;
    trace.Tally = form->PeriodTally();
    return trace;
  }
  static constexpr std::size_t Games = 250;
  static constexpr std::int32_t Setting = 5, Coins = 5000;
};

TEST_F(DataWindowChangesNothingTest, SamePeriodWithTheWindowOpenAndTheSameCountsAsVelmoraStats) {
  const std::uint32_t startMs = timeGetTime();
  const std::int64_t seconds = 1'700'000'123;
  const PeriodTrace closed = Play(false, startMs, seconds);
  const PeriodTrace open = Play(true, startMs, seconds);
  ASSERT_EQ(closed.Games.size(), Games);
  ASSERT_EQ(open.Games.size(), Games);
  for (std::size_t i = 0; i < Games; ++i)
    ASSERT_TRUE(closed.Games[i] == open.Games[i])
        << "game " << i + 1 << "\nclosed: " << Describe(closed.Games[i]) << "\nopen:   " << Describe(open.Games[i]);
  EXPECT_TRUE(closed.Tally == open.Tally);
  EXPECT_GT(open.Tally.Bigs + open.Tally.Regs, 0u) << "the run saw a bonus";

  // The counting is the statistics tool's: the headless player from the same start tallies
  // the same.
  HeadlessOptions options;
  options.Setting = Setting;
  options.Credit = Coins;
  options.Start = {startMs, seconds, open.Timer1Due};
  HeadlessPlayer player(options);
  GameTally headless;
  ASSERT_TRUE(player.Play(Games, &headless));
  EXPECT_TRUE(headless == open.Tally) << "BIG " << headless.Bigs << " / " << open.Tally.Bigs << ", cherry "
                                      << headless.CherryWins << " / " << open.Tally.CherryWins << ", out "
                                      << headless.CoinsOut << " / " << open.Tally.CoinsOut;
}

}  // namespace
}  // namespace velmora::test
