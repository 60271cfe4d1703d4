#include <gtest/gtest.h>

#include "app/MachineWindowFixture.h"
#include "machine/ReelStrips.h"
#include "support/Snapshot.h"

namespace velmora::test {
namespace {

class GameTest : public MachineWindowTest {
 protected:
  // Records every stop decision: where the reel was and the slide it got.
  void RecordStops() {
    form->OnStopNormal = [this](MachineState& m, int reel) {
      decisions.push_back({reel, m.ReelPos[static_cast<std::size_t>(reel)], 0});
      form->TForm1::StopNormal(m, reel);
      decisions.back().slide = m.SlipCount[static_cast<std::size_t>(reel)];
    };
  }
  struct Decision {
    int reel;
    std::int32_t pos;
    std::int32_t slide;
  };
  std::vector<Decision> decisions;
};

// The boundary a reel halts on after a slide, decided at a position while moving down the strip.
std::int32_t HaltPosition(std::int32_t pos, std::int32_t slide) {
  std::int32_t boundary = pos - pos % 48;  // the boundary at or after the decision
  for (int i = 0; i < slide; ++i) boundary = boundary - 48 < 48 ? boundary - 48 + 1008 : boundary - 48;
  return boundary;
}

TEST_F(GameTest, AWholeGameFromLeverToJudgement) {
  StartPeriod(777);
  RecordStops();
  Key(VK_SPACE);
  EXPECT_EQ(Machine.Credit, 774);
  EXPECT_EQ(Machine.GameCount, 1);
  EXPECT_EQ(Machine.PlayCount, 1);
  EXPECT_TRUE(ShowsPicture(*form->Canvas(), 297, 429, form->Pictures.YellowDigit[4]));
  EXPECT_TRUE(ShowsPicture(*form->Canvas(), 460, 74, form->Pictures.SmallDigit[1]));
  for (WORD key : {'B', 'N', 'M'}) {
    while (Machine.SpinFrames <= 8) Frame();
    Key(key);
    for (int i = 0; i < 50 && (Machine.StopPressed[0] || Machine.StopPressed[1] || Machine.StopPressed[2]); ++i) Frame();
  }
  PlayUntilJudged();
  ASSERT_EQ(Machine.Judged, 1);
  ASSERT_EQ(decisions.size(), 3u);
  for (const auto& d : decisions) {
    EXPECT_EQ(Machine.ReelPos[static_cast<std::size_t>(d.reel)], HaltPosition(d.pos, d.slide)) << "reel " << d.reel;
    EXPECT_EQ(Machine.ReelPos[static_cast<std::size_t>(d.reel)] % 48, 0);
  }
  EXPECT_EQ(Machine.Credit, 774 + Machine.Payout);
  if (Machine.Payout > 0) {
    const auto& digits = form->Pictures.YellowDigit;
    EXPECT_TRUE(ShowsPicture(*form->Canvas(), 173, 429, digits[static_cast<std::size_t>(Machine.Payout % 10)]));
  }
}

// Auto play on the virtual clock, with the invariants a player relies on checked after every
// game. What they speak of (every kind of bonus, a BIG's own games and its JACs, the chance
// mode) all comes within the first 1200 games of this seed, and each comes again many times
// before the end; the run checks that it did.
TEST_F(GameTest, LongAutoPlayRunKeepsTheMachineSound) {
  StartPeriod(5000);
  Machine.SeedRandom(20261215);
  Machine.FrameWait = 0;
  Machine.ReelStepNext = 10;  // the fastest reels: one symbol a frame
  Machine.ReelStep = 48;
  int games = 0, bigs = 0, regs = 0, singles = 0, bigGames = 0, jacsInBig = 0, chanceGames = 0;
  std::int64_t coinsOut = 0;
  std::int32_t lastBonus = 0;
  form->OnJudge = [&] {
    const std::int32_t creditBefore = Machine.Credit;
    form->TForm1::JudgeResult();
    ++games;
    coinsOut += Machine.Payout;
    ASSERT_EQ(Machine.Credit, creditBefore + Machine.Payout) << "game " << games << ": the payout is not in the credit";
    ASSERT_GE(Machine.Credit, 0);
    ASSERT_LE(Machine.Credit, 9999);
    for (int r = 0; r < 3; ++r) {
      ASSERT_EQ(Machine.StopPressed[r], 0);
      ASSERT_EQ(Machine.ReelPos[r] % 48, 0);
    }
    const bool bonus = Machine.BonusKind != BonusNone;
    if (!bonus) {
      ASSERT_EQ(Machine.BigGamesLeft, 99);
      ASSERT_EQ(Machine.JacGamesLeft, 99);
    } else {
      ASSERT_TRUE(Machine.BigGamesLeft != 99 || Machine.JacGamesLeft != 99);
    }
    if (Machine.BonusKind == BonusBig && Machine.BigGame == 1) {
      ASSERT_EQ(Machine.JacInsLeft, Machine.BigJacsLeft);
      ++bigGames;
    }
    jacsInBig += Machine.BonusKind == BonusBig && Machine.JacGame == 1;
    chanceGames += Machine.ChanceMode == 1;
    if (Machine.BonusKind != lastBonus) {
      bigs += Machine.BonusKind == BonusBig;
      regs += Machine.BonusKind == BonusReg;
      singles += Machine.BonusKind == BonusSingle;
    }
    lastBonus = Machine.BonusKind;
    // Keep the period going: the goal and game over are tested on their own.
    if (Machine.Credit > 9000) Machine.Credit = 5000;
    if (Machine.Credit < 100) Machine.Credit = 5000;
  };
  Key('A');
  constexpr int Games = 3000;
  while (games < Games && Machine.Playing == 1 && !HasFatalFailure()) Frame();
  EXPECT_EQ(games, Games);
  EXPECT_GE(bigs, 3);
  EXPECT_GE(regs, 2);
  EXPECT_GE(singles, 3);
  EXPECT_GT(bigGames, 0);
  EXPECT_GT(jacsInBig, 0);
  EXPECT_GT(chanceGames, 0);
  std::printf("auto play at setting %d: %d games, %d BIG, %d REG, %d single, coins in %lld, out %lld\n", Machine.Setting, games, bigs, regs, singles,
              static_cast<long long>(form->CoinsBet), static_cast<long long>(coinsOut));
}

// A BIG in auto play from the line of red 7s to its end, watched on the window's pixels.
TEST_F(GameTest, BigFromItsLineToItsEndInAutoPlay) {
  StartPeriod(500);
  Machine.SeedRandom(77);
  Machine.FrameWait = 0;
  Machine.ReelStepNext = 10;
  Machine.ReelStep = 48;
  Machine.FlagBig = 1;  // granted and waiting for its line
  const MachinePictures& p = form->Pictures;
  TCanvas& window = *form->Canvas();
  const TCanvas& graph = *p.GraphPanel.Canvas();
  auto fuchsiaOnGraph = [&] {
    int n = 0;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 131; ++x) n += graph.Pixel(x, y) == clFuchsia;
    return n;
  };
  enum Phase { Before, Running, Ended } phase = Before;
  int bigGames = 0, jacGames = 0, fuchsiaDuring = 0;
  std::int32_t gamesBefore = -1;
  form->OnJudge = [&] {
    const std::int32_t gameCount = Machine.GameCount;
    form->TForm1::JudgeResult();
    if (phase == Before && Machine.BonusKind == BonusBig) {
      phase = Running;
      gamesBefore = gameCount;
      EXPECT_EQ(Machine.BigGamesLeft, 30);
      EXPECT_EQ(Machine.BigCount, 1);
      // Centre lamp and all three JAC-in lamps lit; rest counter 30; a B row with the games before it.
      EXPECT_TRUE(ShowsPicture(window, 115, 8, p.CenterLamp[0]));
      EXPECT_TRUE(ShowsPicture(window, 256, 57, p.JacInLamp[0]));
      EXPECT_TRUE(ShowsPicture(window, 55, 429, p.YellowDigit[3]));
      EXPECT_TRUE(ShowsPicture(window, 70, 429, p.YellowDigit[0]));
      const TCanvas& history = *p.HistoryPanel.Canvas();
      EXPECT_TRUE(ShowsPicture(history, 61, 0, p.HistoryMark[0]));
      EXPECT_TRUE(ShowsPicture(history, 46, 0, p.WhiteDigit[static_cast<std::size_t>(gamesBefore % 10)]));
      EXPECT_TRUE(ShowsPicture(window, 335, 116, p.HistoryPanel));
      return;
    }
    if (phase != Running) return;
    if (Machine.BonusKind == BonusBig) {
      bigGames += Machine.BigGame;
      jacGames += Machine.JacGame;
      // The row's coins follow the bonus's net: blank while it is negative.
      const TCanvas& history = *p.HistoryPanel.Canvas();
      if (Machine.BonusCoins < 0) {
        EXPECT_TRUE(ShowsPicture(history, 117, 0, p.YellowDigit[10]));
      } else if (Machine.BonusCoins <= 999) {
        EXPECT_TRUE(ShowsPicture(history, 117, 0, p.YellowDigit[static_cast<std::size_t>(Machine.BonusCoins % 10)]));
      }
      fuchsiaDuring = fuchsiaOnGraph();
      return;
    }
    phase = Ended;
    // The BIG is over: lamps out, rest counter blank, the row keeps its final coins.
    EXPECT_TRUE(ShowsPicture(window, 7, 7, p.SideLamp[1]));
    EXPECT_TRUE(ShowsPicture(window, 115, 8, p.CenterLamp[1]));
    EXPECT_TRUE(ShowsPicture(window, 256, 57, p.JacInLamp[1]));
    EXPECT_TRUE(ShowsPicture(window, 55, 429, p.YellowDigit[10]));
    EXPECT_TRUE(ShowsPicture(window, 70, 429, p.YellowDigit[10]));
    EXPECT_EQ(Machine.GameCount, 0);
    EXPECT_TRUE(ShowsPicture(*p.HistoryPanel.Canvas(), 61, 0, p.HistoryMark[0]));
    Machine.AutoPlay = 0;
  };
  Key('A');
  for (int i = 0; i < 200000 && phase != Ended && !HasFatalFailure(); ++i) Frame();
  ASSERT_EQ(phase, Ended);
  EXPECT_GT(bigGames, 0);
  EXPECT_GT(jacGames, 0);
  EXPECT_GT(fuchsiaDuring, 3) << "the bonus draws a fuchsia stroke on the graph";
  SaveFormImage(*form, programFolder + "../velmora-after-big.bmp");
}

}  // namespace
}  // namespace velmora::test
