// The judgement: what pays in which game, which cells blink, the fanfares and their waits,
// the payout with its cap, its counter and the coin goal.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RecordingFace.h"
#include "ReelView.h"
#include "players/HeadlessPlayer.h"
#include "rules/Judgement.h"

using namespace velmora;
using velmora::testing::AnyLineOf;
using velmora::testing::LoneLeftCherry;
using velmora::testing::Nothing;
using velmora::testing::OnlyJacLine;
using velmora::testing::OnlyLine;
using velmora::testing::RecordingFace;
using velmora::testing::ShowReels;
using velmora::testing::View;
using velmora::testing::Wanted;
using ::testing::ElementsAreArray;

namespace {

// The credit lies well below the coin goal, so a payout is not cut short and a test can expect
// 1000 plus the coins paid. Tests of the goals set their own numbers.
MachineState PlayingMachine() {
  MachineState m;
  m.Playing = 1;
  m.Credit = 1000;
  m.SeedRandom(5);
  return m;
}

// Both counters are far enough from 0 that one judged game cannot end the REG and change what the
// test looks at.
void InRegJacGame(MachineState& m) {
  m.BonusKind = BonusReg;
  m.JacGame = 1;
  m.JacGamesLeft = 10;
  m.JacWinsLeft = 6;
}

// The JAC flag is a parameter because it decides whether ordinary lines and cherries pay in a
// small-role game. With 20 games left the BIG goes on after the judged one.
void InBigSmallRoleGame(MachineState& m, Flag flagJac) {
  m.BonusKind = BonusBig;
  m.BigGame = 1;
  m.BigGamesLeft = 20;
  m.JacInsLeft = 3;
  m.BigJacsLeft = 3;
  m.FlagJac = flagJac;
}

// Cells are numbered reel * 3 + row with the bottom row first, so the middle row is 1, 4, 7 and
// the falling diagonal 2, 4, 6.
std::set<int> BlinkingCells(const MachineState& m) {
  std::set<int> cells;
  for (int c = 0; c < 9; ++c)
    if (m.LineBlink[c] == 1) {
      cells.insert(c);
      // Checked here so that every test that asks for the blinking cells also checks that they
      // begin in the lit phase.
      EXPECT_EQ(m.LineBlinkDark[c], 0) << "cell " << c << " starts lit";
    }
  return cells;
}

// The payout counts up on display 3 one coin at a time, so 3 coins give 1, 2 and 3. For 0 coins
// the list is empty and any log satisfies it.
std::vector<std::string> CountedCoins(int n) {
  std::vector<std::string> out;
  for (int i = 1; i <= n; ++i) out.push_back("counter " + std::to_string(i) + " 3");
  return out;
}

// A line of the symbol (1 bottom .. 5 top) and a lone cherry on the left reel in the given row.
Wanted LineWithLeftCherry(int n, int symbol, int row) {
  // Captures by value, because the condition is called after this function has returned. Exactly
  // one cherry is asked for, as a second one could bring in a pair rule and change the pay.
  return [=](const View& v) {
    return v.Lines() == 1 && v.IsLine(n) && v.LineSymbol(n) == symbol && v.Count(Cherry) == 1 &&
           v.sym[0][row] == Cherry;
  };
}

// The JAC combination on a line and a lone left cherry whose rule would pay on its own.
Wanted JacLineWithLeftCherry(int n, int row) {
  // Ordinary lines are excluded, so the cherry is the one thing that could pay beside the JAC-in.
  return [=](const View& v) {
    return v.JacLines() == 1 && v.IsJacLine(n) && v.Lines() == 0 && v.Count(Cherry) == 1 &&
           v.sym[0][row] == Cherry;
  };
}

}  // namespace

// Each case judges one picture and follows the coins through payout, credit, blinking cells and
// the game's record. For red 7 with a cherry, 15 + 4 = 19 is cut to 15 while CherryCoins still
// reports 4; beside a JAC-in the cherry's 4 give way to the 10, yet its cell goes on blinking.
TEST(Judgement, WhatPaysAndWhichCellsBlink) {
  const struct {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*prepare)(MachineState&);
    Wanted reels;
    std::int32_t payout;
    std::set<int> blinking;
    std::int32_t cherryCoins;  // what the cherry rules paid, before the cap or a JAC-in's pay
  } cases[] = {
      {"cherries on the middle row pay 6", [](MachineState&) {}, OnlyLine(3, Cherry), 6, {1, 4, 7}, 0},
      {"cherries on the bottom row pay 8", [](MachineState&) {}, OnlyLine(1, Cherry), 8, {0, 3, 6}, 0},
      {"a lone left cherry in the middle pays 2", [](MachineState&) {}, LoneLeftCherry(1), 2, {1}, 2},
      {"a lone left cherry at the bottom pays 4", [](MachineState&) {}, LoneLeftCherry(0), 4, {0}, 4},
      {"a lone left cherry at the top pays 4", [](MachineState&) {}, LoneLeftCherry(2), 4, {2}, 4},
      {"chests on the falling diagonal pay 8", [](MachineState&) {}, OnlyLine(4, Chest), 8, {2, 4, 6}, 0},
      {"red 7 with a left cherry: 15 + 4 capped to 15", [](MachineState&) {}, LineWithLeftCherry(3, Seven, 2), 15,
       {1, 4, 7, 2}, 4},
      {"nothing", [](MachineState&) {}, Nothing(), 0, {}, 0},
      {"JAC game: the JAC win on the middle row pays 15", InRegJacGame, OnlyJacLine(3), 15, {1, 4, 7}, 0},
      {"JAC game: the JAC combination on another line pays nothing", InRegJacGame, OnlyJacLine(1), 0, {}, 0},
      {"JAC game: cherries pay nothing", InRegJacGame, OnlyLine(3, Cherry), 0, {}, 0},
      {"JAC game: a lone cherry pays nothing", InRegJacGame, LoneLeftCherry(0), 0, {}, 0},
      {"small-role game with the JAC flag: a line pays nothing", [](MachineState& m) { InBigSmallRoleGame(m, 1); },
       OnlyLine(1, Cherry), 0, {}, 0},
      {"small-role game with the JAC flag: the JAC-in pays 10 and blinks",
       [](MachineState& m) { InBigSmallRoleGame(m, 1); }, OnlyJacLine(1), 10, {0, 3, 6}, 0},
      {"small-role game without the JAC flag: lines pay", [](MachineState& m) { InBigSmallRoleGame(m, 0); },
       OnlyLine(3, Cherry), 6, {1, 4, 7}, 0},
      {"small-role game without the flag: a JAC-in beside a paying cherry pays 10 only",
       [](MachineState& m) { InBigSmallRoleGame(m, 0); }, JacLineWithLeftCherry(1, 2), 10, {2}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MachineState m = PlayingMachine();
    c.prepare(m);
    ASSERT_TRUE(ShowReels(m, c.reels)) << "the strips cannot show this";
    RecordingFace face(&m);
    GameRecorder recorder;
    // No lever is pulled in this test, but the recorder still gets its calls in the order of a
    // real game, before the judgement changes the machine.
    recorder.LeverPulling(m);
    recorder.LeverPulled(m);
    recorder.Judging(m);
    const Judgement j = JudgeResult(m, face);
    EXPECT_EQ(m.Payout, c.payout);
    EXPECT_EQ(j.CherryCoins, c.cherryCoins);
    EXPECT_EQ(recorder.Judged(m, j, 0).CherryCoins, c.cherryCoins) << "the game's record takes them";
    // No bet was taken, so the credit has to rise by exactly the payout.
    EXPECT_EQ(m.Credit, 1000 + c.payout);
    EXPECT_EQ(BlinkingCells(m), c.blinking);
    // The credit and other displays write counters too, so the coin counts need only be among
    // them.
    EXPECT_THAT(face.Only({"counter"}), ::testing::IsSupersetOf(CountedCoins(c.payout)));
    EXPECT_EQ(face.Count("timer BingoLine on"), 1);
  }
}

// Two lines at once cannot stand on these strips, so the scan is fed its windows directly.
TEST(Judgement, OfSeveralLinesOnlyTheLastInScanOrderCounts) {
  // A normal game, in which the JAC hits are noted but add nothing to the pay.
  MachineState m = PlayingMachine();
  for (int r = 0; r < 3; ++r) {
    m.SymbolWindow[r][0] = Chest;  // bottom row
    m.SymbolWindow[r][2] = Chest;  // top row
  }
  // Three different symbols in the middle keep the middle row and both diagonals from forming a
  // line, so the chests at the bottom and top are the only two.
  m.SymbolWindow[0][1] = Seven;
  m.SymbolWindow[1][1] = Bar;
  m.SymbolWindow[2][1] = Skull;
  m.JacWindow[0][0] = m.JacWindow[1][0] = m.JacWindow[2][0] = 1;  // JAC on the bottom row ...
  m.JacWindow[0][1] = m.JacWindow[1][1] = m.JacWindow[2][1] = 1;  // ... and on the middle row

  Judgement j;
  // Has to run before EvaluatePay, which takes the line from the judgement filled here.
  ReadLines(m, j);
  EXPECT_EQ(j.LineSymbol, Chest);
  EXPECT_EQ(j.LineNumber, 5);
  EXPECT_TRUE(j.JacHit);
  EXPECT_EQ(j.JacLineNumber, 3);

  EvaluatePay(m, j);
  EXPECT_EQ(m.Payout, 8) << "two lines of chests pay 8, not 16";
  // The bottom row shows chests as well, but only the cells of the line that counted may blink.
  EXPECT_EQ(BlinkingCells(m), (std::set<int>{2, 5, 8}));
}

// Every cherry rule, and rules that hold together, on windows filled directly. The judgement
// notes what the cherry rules paid apart from the line.
TEST(Judgement, CherryRules) {
  // These values have to equal reel * 3 + row, as computed in the loop below; Rt, for example, is
  // 2 * 3 + 2 = 8.
  enum { Lb = 0, Lm = 1, Lt = 2, Mb = 3, Mm = 4, Mt = 5, Rb = 6, Rm = 7, Rt = 8 };
  const struct {
    std::set<int> cherries;
    std::int32_t payout;
    std::set<int> blinking;
    // Stays 0 when three cherries form a line, because the line pays then. Rules that hold
    // together add up: the pair Lb and Mm gives 6 and the pair Lm and Mm gives 4, which makes the
    // 10 of the combined case.
    std::int32_t cherryCoins;
  } cases[] = {
      {{Lb}, 4, {Lb}, 4},
      {{Lm}, 2, {Lm}, 2},
      {{Lt}, 4, {Lt}, 4},
      {{Lb, Mb}, 6, {Lb, Mb}, 6},
      {{Lb, Mm}, 6, {Lb, Mm}, 6},
      {{Lm, Mm}, 4, {Lm, Mm}, 4},
      {{Lt, Mm}, 6, {Lt, Mm}, 6},
      {{Lt, Mt}, 6, {Lt, Mt}, 6},
      {{Lb, Lt}, 8, {Lb, Lt}, 8},                // two lone cherries
      {{Lb, Lm, Mm}, 10, {Lb, Lm, Mm}, 10},      // two pairs through the middle
      {{Lb, Mb, Rb}, 8, {Lb, Mb, Rb}, 0},        // a line: no pair rule
      {{Lm, Mm, Rm}, 6, {Lm, Mm, Rm}, 0},
      {{Mm, Mb, Rt}, 0, {}, 0},                  // none on the left reel
  };
  for (const auto& c : cases) {
    MachineState m = PlayingMachine();
    for (int r = 0; r < 3; ++r)
      for (int row = 0; row < 3; ++row) {
        const int cell = r * 3 + row;
        // Each reel gets its own filler symbol, so the cells without a cherry cannot form a line
        // and add to the pay.
        m.SymbolWindow[r][row] = c.cherries.count(cell) != 0 ? Cherry : (r == 0 ? Seven : r == 1 ? Bar : Ship);
      }
    Judgement j;
    ReadLines(m, j);
    EvaluatePay(m, j);
    EXPECT_EQ(m.Payout, c.payout) << "cherries " << ::testing::PrintToString(c.cherries);
    EXPECT_EQ(BlinkingCells(m), c.blinking) << "cherries " << ::testing::PrintToString(c.cherries);
    EXPECT_EQ(j.CherryCoins, c.cherryCoins) << "cherries " << ::testing::PrintToString(c.cherries);
  }
}


// A line of skulls is worth 10 coins, but from 9995 only four fit below the goal of 9999. The
// fifth is sounded and counted, then refused, and the goal is reported once.
TEST(Judgement, PayoutStopsAtTheCoinGoal) {
  MachineState m = PlayingMachine();
  m.Credit = 9995;
  m.BonusCoins = 0;
  ASSERT_TRUE(ShowReels(m, AnyLineOf(Skull)));
  RecordingFace face(&m);
  // The payout must notice that the period ended in the callback and stop; otherwise it would go
  // on to coins six to ten.
  face.onGoal = [&m] { m.Playing = 0; };  // the window ends the period
  JudgeResult(m, face);

  EXPECT_EQ(m.Credit, 9999);
  EXPECT_EQ(face.goals, 1);
  EXPECT_EQ(face.Count("play 7"), 5) << "the fifth coin sounds before it is refused";
  EXPECT_THAT(face.Only({"counter"}), ::testing::IsSupersetOf(CountedCoins(5)));
  EXPECT_EQ(face.Count("counter 6 3"), 0);
  EXPECT_EQ(face.Only({"paid"}).size(), 4u * 5u) << "four coins reach the tray";
  // Counts the coins credited, not the ten the line is worth.
  EXPECT_EQ(m.BonusCoins, 4);
  // The rest of the judgement still runs: the single bonus starts and the graph is drawn.
  EXPECT_EQ(m.BonusKind, BonusSingle);
  EXPECT_EQ(face.log.back(), "graph");
}

TEST(Judgement, PayoutCountsCoinsAndAnimatesEachInTheTray) {
  MachineState m = PlayingMachine();
  // Starting at 97 takes the third coin to 100, where the tray changes from level 1 to level 2 in
  // the middle of the payout.
  m.Credit = 97;
  ASSERT_TRUE(ShowReels(m, OnlyLine(3, Cherry)));
  RecordingFace face(&m);
  JudgeResult(m, face);
  // Per coin: the sound, the credit, the count, then five tray frames at the new credit's level.
  std::vector<std::string> expected;
  for (int i = 1; i <= 6; ++i) {
    expected.push_back("play 7");
    // Display 0 carries the credit and display 3 the coins of this payout, in that order for each
    // coin.
    expected.push_back("counter " + std::to_string(97 + i) + " 0");
    expected.push_back("counter " + std::to_string(i) + " 3");
    for (int frame = 0; frame < 5; ++frame) {
      expected.push_back("paid " + std::to_string(frame) + (97 + i < 100 ? " 1" : " 2"));
      expected.push_back("pause 2x3");
    }
  }
  expected.push_back("graph");
  // An exact match, so it also proves that a normal game with a cherry line writes no other
  // counter and that the graph comes after the last coin.
  EXPECT_THAT(face.Only({"play", "counter", "paid", "pause", "graph"}), ElementsAreArray(expected));
}

TEST(Judgement, PlayGoalIsCheckedAfterThePayout) {
  MachineState m = PlayingMachine();
  // The two counts are taken together: 4000 + 5999 = 9999 reaches the goal, while 3999 + 5999 =
  // 9998 in the second half does not.
  m.PlayCount = 4000;
  m.PlayCountBefore = 5999;
  ASSERT_TRUE(ShowReels(m, OnlyLine(3, Cherry)));
  RecordingFace face(&m);
  JudgeResult(m, face);
  EXPECT_EQ(m.Credit, 1006);
  // The sixth coin must be shown before the goal is reported, and the graph is still drawn
  // afterwards.
  EXPECT_THAT(face.Only({"counter 6", "goal", "graph"}), ElementsAreArray({"counter 6 3", "goal", "graph"}));

  MachineState below = PlayingMachine();
  below.PlayCount = 3999;
  below.PlayCountBefore = 5999;
  ASSERT_TRUE(ShowReels(below, OnlyLine(3, Cherry)));
  RecordingFace quiet(&below);
  JudgeResult(below, quiet);
  EXPECT_EQ(quiet.goals, 0);
}

// Compares the beginning of the log, from the blinking to the bonus display; the payout's own
// sounds and pauses come later and are not listed. BIG and REG write a history row of their own,
// the single bonus does not.
TEST(Judgement, FanfaresPlayInOrderWithTheirWaits) {
  const struct {
    const char* name;
    int symbol;
    std::vector<std::string> cues;
  } cases[] = {
      {"single bonus", Viking,
       {"timer BingoLine on", "stop 3", "play 8", "pause 300x3", "play 6", "timer BCount on"}},
      {"REG", Bar,
       {"timer BingoLine on", "stop 3", "play 5", "pause 500x3", "play 4", "history 42 1 9999 1",
        "timer BCount on"}},
      {"BIG", Seven,
       {"timer BingoLine on", "stop 3", "play 1", "pause 360x3", "play 2", "history 42 0 9999 1",
        "timer BCount on"}},
  };
  for (const auto& c : cases) {
    // With the sound off the play and stop calls vanish, but waits, timers and history rows must
    // stay the same, so the game keeps its timing.
    for (int sound : {1, 0}) {
      SCOPED_TRACE(::testing::Message() << c.name << (sound == 1 ? ", sound on" : ", sound off"));
      MachineState m = PlayingMachine();
      m.SoundOn = static_cast<Flag>(sound);
      m.GameCount = 42;
      m.ChanceMode = 1;
      ASSERT_TRUE(ShowReels(m, AnyLineOf(c.symbol)));
      RecordingFace face(&m);
      JudgeResult(m, face);
      std::vector<std::string> expected;
      for (const auto& cue : c.cues)
        if (sound == 1 || (cue.rfind("play", 0) != 0 && cue.rfind("stop", 0) != 0)) expected.push_back(cue);
      const auto cues = face.Only({"play", "stop", "pause", "history", "timer"});
      // Needed before the range below is built, since reaching past the end of a shorter log would
      // be undefined behaviour.
      ASSERT_GE(cues.size(), expected.size());
      EXPECT_THAT(std::vector<std::string>(cues.begin(), cues.begin() + static_cast<long>(expected.size())),
                  ElementsAreArray(expected));
      EXPECT_EQ(m.ChanceMode, c.symbol == Seven ? 0 : 1) << "only the BIG line ends chance mode";
    }
  }
}

// Red 7 pays as a line in a small-role game but must not start another BIG's fanfare with its
// wait.
TEST(Judgement, NoFanfareInBonusGames) {
  MachineState m = PlayingMachine();
  InBigSmallRoleGame(m, 0);
  ASSERT_TRUE(ShowReels(m, AnyLineOf(Seven)));
  RecordingFace face(&m);
  JudgeResult(m, face);
  EXPECT_EQ(face.Count("pause 360x3"), 0);
  // The fanfare of a BIG would add one row of its own, making the number one larger than the coins
  // paid.
  EXPECT_EQ(face.Only({"history"}).size(), static_cast<std::size_t>(m.Payout)) << "only the coins' updates";
}

// The reels show a line that would pay 6, so an empty log and an unchanged credit prove that the
// judgement returns before any of its steps, the graph included.
TEST(Judgement, DoesNothingOutsideAPlayPeriod) {
  MachineState m = PlayingMachine();
  m.Playing = 0;
  ASSERT_TRUE(ShowReels(m, OnlyLine(3, Cherry)));
  RecordingFace face(&m);
  JudgeResult(m, face);
  EXPECT_TRUE(face.log.empty());
  EXPECT_EQ(m.Credit, 1000);
}
