// The lever: the bet and its animation, the game counters, the flags of bonus games, the
// release of the reels and where the hand and the pointer go.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingFace.h"
#include "rules/Lever.h"

using namespace velmora;
using velmora::testing::RecordingFace;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// A machine standing ready for the next lever, in a running play period.
MachineState ReadyMachine() {
  // PullLever leaves the machine alone while Playing is 0, so every test starts from 1. Judged and
  // ReelStopped are not set here: the tests that expect an untouched machine rely on their
  // defaults being 1. The fixed seed makes the draws repeatable.
  MachineState m;
  m.Playing = 1;
  m.Credit = 500;
  m.SeedRandom(99);
  return m;
}

// Writes these four fields and leaves BigGame as it was, so a caller can turn the state into a BIG
// JAC game by changing BonusKind afterwards.
void EnterRegJacGame(MachineState& m) {
  m.BonusKind = BonusReg;
  m.JacGame = 1;
  m.JacGamesLeft = 12;
  m.JacWinsLeft = 8;
}

void EnterBigSmallRoleGames(MachineState& m) {
  m.BonusKind = BonusBig;
  m.BigGame = 1;
  m.BigGamesLeft = 30;
  m.JacInsLeft = 3;
  m.BigJacsLeft = 3;
}

// Must match the text RecordingFace logs for ShowCounter, a value followed by the counter's kind:
// Line("counter", 499, 0) gives "counter 499 0".
std::string Line(const char* word, long a, long b) {
  return std::string(word) + " " + std::to_string(a) + " " + std::to_string(b);
}

}  // namespace

TEST(Lever, BetsThreeCoinsOrOneInAJacGameWithTheirAnimation) {
  struct Case {
    const char* name;
    void (*prepare)(MachineState&);
    int coins;
  };
  const Case cases[] = {
      {"normal game", [](MachineState&) {}, 3},
      {"BIG small-role game", EnterBigSmallRoleGames, 3},
      {"REG JAC game", EnterRegJacGame, 1},
      {"BIG JAC game",
       [](MachineState& m) {
         // The helper writes BonusReg, so the kind has to be replaced after the call, not before
         // it. JacGame stays 1, which is what brings the bet down to one coin.
         EnterRegJacGame(m);
         m.BonusKind = BonusBig;
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MachineState m = ReadyMachine();
    c.prepare(m);
    m.BonusCoins = 40;
    RecordingFace face(&m);
    PullLever(m, face);

    EXPECT_EQ(m.Credit, 500 - c.coins);
    EXPECT_EQ(m.BonusCoins, 40 - c.coins);
    // Per coin: six slot frames each followed by a short pause, the bet sound, the credit, the tray.
    std::vector<std::string> expected;
    // The credit falls coin by coin, not in one step at the end: a three-coin bet shows 499, 498
    // and 497. All three still draw tray level 5.
    for (int coin = 1; coin <= c.coins; ++coin) {
      for (int frame = 0; frame < 6; ++frame) {
        expected.push_back("bet " + std::to_string(frame));
        expected.push_back("pause 6x1");
      }
      expected.push_back("play 12");
      expected.push_back(Line("counter", 500 - coin, 0));
      expected.push_back("tray 5");
    }
    // The slot is restored once, after the last coin and before the lever sound, however many
    // coins were bet.
    expected.push_back("slot");
    expected.push_back("play 11");  // the lever
    // The credit values are spelled out because PullLever shows other counters too, which would
    // otherwise land in this list. "counter 500" is there so that drawing the credit before the
    // first coin is taken would fail the comparison.
    EXPECT_THAT(face.Only({"bet", "pause", "play", "counter 500", "counter 499", "counter 498", "counter 497",
                           "tray", "slot"}),
                ElementsAreArray(expected));
  }
}

TEST(Lever, SoundOffMakesNoBetOrLeverSound) {
  MachineState m = ReadyMachine();
  m.SoundOn = 0;
  RecordingFace face(&m);
  PullLever(m, face);
  // Only compares the first word of a line, so "hand stop 2 away" would not count as a stopped
  // sound.
  EXPECT_TRUE(face.Only({"play", "stop"}).empty());
  // Three coins of six frames each give the 18 pauses.
  EXPECT_EQ(face.Count("pause 6x1"), 18) << "the animation runs whatever the sound";
}

TEST(Lever, BonusCoinsFallWithEveryCoinAndTheRunningRowShowsThem) {
  struct Case {
    const char* name;
    void (*prepare)(MachineState&);
    std::vector<std::string> history;
  };
  const Case cases[] = {
      {"BIG row", EnterBigSmallRoleGames, {"history 77 0 -1 0", "history 77 0 -2 0", "history 77 0 -3 0"}},
      {"REG row", EnterRegJacGame, {"history 77 1 -1 0"}},
      {"no bonus: no row, the net still falls", [](MachineState&) {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MachineState m = ReadyMachine();
    c.prepare(m);
    // A bonus game does not raise GameCount, so the history rows still carry 77. The number after
    // it is the mark from HistoryMarkOf, not the raw bonus kind.
    m.GameCount = 77;
    // Starting from zero shows that the net may go negative and is not held at 0.
    m.BonusCoins = 0;
    RecordingFace face(&m);
    PullLever(m, face);
    EXPECT_THAT(face.Only({"history"}), ElementsAreArray(c.history));
    EXPECT_EQ(m.BonusCoins, m.JacGame == 1 ? -1 : -3);
  }
}

// The rows sit on the edges of the levels. From 401 the credit passes 400 (level 5), then 399 and
// 398 (level 4); from 101 it passes 100 (level 2), then 99 (level 1). From 3 it passes 2 and 1,
// both still level 1, and level 0 comes with credit 0.
TEST(Lever, TrayFollowsTheCreditDownToEmpty) {
  const struct {
    std::int32_t credit;
    std::vector<std::string> trays;
  } cases[] = {
      {3, {"tray 1", "tray 1", "tray 0"}},
      {401, {"tray 5", "tray 4", "tray 4"}},
      {101, {"tray 2", "tray 1", "tray 1"}},
  };
  for (const auto& c : cases) {
    MachineState m = ReadyMachine();
    m.Credit = c.credit;
    RecordingFace face(&m);
    PullLever(m, face);
    EXPECT_THAT(face.Only({"tray"}), ElementsAreArray(c.trays)) << "credit " << c.credit;
    EXPECT_EQ(m.Credit, c.credit - 3);
  }
}

TEST(Lever, CountsOnlyNormalGamesUpTo9999) {
  const struct {
    const char* name;
    void (*prepare)(MachineState&);
    std::int32_t games, plays;
    std::int32_t gamesAfter, playsAfter;
  } cases[] = {
      {"normal", [](MachineState&) {}, 10, 20, 11, 21},
      {"normal at the cap", [](MachineState&) {}, 9999, 9999, 9999, 9999},
      {"one below the cap", [](MachineState&) {}, 9998, 5, 9999, 6},
      {"BIG small-role", EnterBigSmallRoleGames, 10, 20, 10, 20},
      {"JAC game", EnterRegJacGame, 10, 20, 10, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MachineState m = ReadyMachine();
    c.prepare(m);
    m.GameCount = c.games;
    m.PlayCount = c.plays;
    RecordingFace face(&m);
    PullLever(m, face);
    EXPECT_EQ(m.GameCount, c.gamesAfter);
    EXPECT_EQ(m.PlayCount, c.playsAfter);
    // A counted game redraws both counters even at the cap, where 9999 is shown again unchanged. A
    // bonus game must not redraw them at all.
    const bool counted = m.JacGame == 0 && m.BigGame == 0;
    EXPECT_EQ(face.Count(Line("counter", c.gamesAfter, 1)), counted ? 1 : 0);
    EXPECT_EQ(face.Count(Line("counter", c.playsAfter, 2)), counted ? 1 : 0);
  }
}

TEST(Lever, EndsTheLastWinsBlinkingBeforeTheBet) {
  MachineState m = ReadyMachine();
  m.LineBlink[0] = m.LineBlink[4] = m.LineBlink[8] = 1;
  // The recorded blinker flips each blinking cell, so a lit cell would come out dark. For "blink
  // lit 0 4 8" the pull has to mark all three cells dark before the first blink. The second blink
  // draws nothing because LineBlink has been cleared by then.
  m.LineBlinkDark[4] = 1;  // one cell caught dark, the others lit
  RecordingFace face(&m);
  PullLever(m, face);
  // Every blinking cell is drawn lit once; then nothing blinks any more and the timer stops.
  EXPECT_THAT(std::vector<std::string>(face.log.begin(), face.log.begin() + 5),
              ElementsAre("blink lit 0 4 8", "blink", "timer BingoLine off", "counter 99 3", "bet 0"));
  EXPECT_EQ(m.LineBlink, (std::array<Flag, 9>{}));
}

TEST(Lever, NormalGameRunsTheLottery) {
  MachineState m = ReadyMachine();
  m.HitNumber = {1, 2, 3, 4, 5, 6, 7, 1, 2, 3};
  // The copy is taken before the pull, so both machines start from the same seed and hit numbers.
  // Equal seeds afterwards show that the pull used up the same random draws as the lottery alone;
  // the recorded pauses only advance simulated time.
  MachineState expected = m;
  DrawNormalLottery(expected);
  RecordingFace face(&m);
  PullLever(m, face);
  EXPECT_EQ(m.Seed, expected.Seed);
  EXPECT_EQ(m.FlagFruit, expected.FlagFruit);
  EXPECT_EQ(m.FlagCherry, expected.FlagCherry);
}

TEST(Lever, BonusGamesTakeTheJacFlagFromTheSchedule) {
  const struct {
    const char* name;
    void (*prepare)(MachineState&);
    std::int32_t jacIndex;
    Flag entry;
    Flag flagJac;
    std::int32_t jacIndexAfter;
    int draws;  // the small-role fruit draw, only without the JAC flag
  } cases[] = {
      {"small-role game with the flag: no fruit draw", EnterBigSmallRoleGames, 4, 1, 1, 5, 0},
      {"small-role game without it: the fruit draw", EnterBigSmallRoleGames, 4, 0, 0, 5, 1},
      {"small-role game past the twelfth: no flag, index stays", EnterBigSmallRoleGames, 12, 0, 0, 12, 1},
      {"JAC game with the flag", EnterRegJacGame, 0, 1, 1, 1, 0},
      {"JAC game without it", EnterRegJacGame, 11, 0, 0, 12, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MachineState m = ReadyMachine();
    c.prepare(m);
    // Every other slot holds the opposite value, so reading a neighbouring slot gives the wrong
    // flag. At index 12 all twelve slots hold 1, and the expected 0 shows that none of them is
    // used.
    m.JacSchedule.fill(static_cast<Flag>(1 - c.entry));
    if (c.jacIndex < 12) m.JacSchedule[c.jacIndex] = c.entry;
    m.JacIndex = c.jacIndex;
    m.FlagBig = m.FlagReg = m.FlagSingle = m.FlagCherry = m.FlagFruit = 1;  // carried over: all cleared
    MachineState ahead = m;
    // 99 stands for "no draw": it is not below 50, so FlagFruit is then expected to be 0. With a
    // draw, remainders 0 to 49 set the flag.
    std::int32_t fruitDraw = 99;
    for (int i = 0; i < c.draws; ++i) fruitDraw = ahead.NextRandom() % 100;
    RecordingFace face(&m);
    PullLever(m, face);
    EXPECT_EQ(m.FlagJac, c.flagJac);
    EXPECT_EQ(m.JacIndex, c.jacIndexAfter);
    // Catches a draw too many or too few, even when the flags happen to agree.
    EXPECT_EQ(m.Seed, ahead.Seed);
    EXPECT_EQ(m.FlagFruit, fruitDraw < 50 ? 1 : 0);
    EXPECT_EQ(m.FlagBig + m.FlagReg + m.FlagSingle + m.FlagCherry, 0);
  }
}

TEST(Lever, SmallRoleStretchLongerThanTheScheduleGetsNoMoreFlags) {
  MachineState m = ReadyMachine();
  EnterBigSmallRoleGames(m);
  m.JacSchedule = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0};
  std::vector<int> flags;
  for (int game = 0; game < 15; ++game) {
    // The previous pull left Judged at 0 and the reels released. Both are put back here as if that
    // game had been played out, since this test never stops or judges the reels.
    m.Judged = 1;
    m.ReelStopped = {1, 1, 1};
    RecordingFace face(&m);
    PullLever(m, face);
    flags.push_back(m.FlagJac);
  }
  // Games 4 and 8 take the two set entries; games 13 to 15 find the schedule used up and get 0.
  EXPECT_THAT(flags, ElementsAre(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(m.JacIndex, 12);
}

TEST(Lever, ReleasesTheReels) {
  MachineState m = ReadyMachine();
  // Uneven leftovers, one of them negative, show that the slip counts are set afresh to 4 and not
  // adjusted.
  m.SlipCount = {0, 2, -1};
  m.StopDone = {1, 1, 1};
  m.SpinFrames = 55;
  m.SpinSubCount = 3;
  RecordingFace face(&m);
  PullLever(m, face);
  EXPECT_EQ(m.SlipCount, (std::array<std::int32_t, 3>{4, 4, 4}));
  EXPECT_EQ(m.ReelStopped, (std::array<Flag, 3>{0, 0, 0}));
  EXPECT_EQ(m.StopPressed, (std::array<Flag, 3>{0, 0, 0}));
  EXPECT_EQ(m.StopDone, (std::array<Flag, 3>{0, 0, 0}));
  EXPECT_EQ(m.SpinFrames, 0);
  EXPECT_EQ(m.SpinSubCount, 0);
  EXPECT_EQ(m.Judged, 0);
  EXPECT_EQ(m.Betting, 0);
  EXPECT_EQ(m.StopStage, 1);
}

TEST(Lever, HandAndPointerFollowTheWayTheLeverWasPulled) {
  // The pointer goes on to the left stop when either the assist is on or the key was used. Auto
  // play overrides both: its row sets all three flags, yet expects hand movements and no cursor
  // line.
  const struct {
    const char* name;
    Flag autoPlay, byKey, assist;
    std::vector<std::string> calls;
  } cases[] = {
      {"mouse, assist on", 0, 0, 1,
       {"lever pulled", "cursor PulledLever", "lever pulled", "cursor Lever", "cursor LeftStop", "lever down"}},
      {"mouse, assist off", 0, 0, 0, {"lever pulled", "cursor PulledLever", "lever pulled", "cursor Lever", "lever down"}},
      {"key, assist off", 0, 1, 0,
       {"lever pulled", "cursor PulledLever", "lever pulled", "cursor Lever", "cursor LeftStop", "lever down"}},
      {"auto play", 1, 1, 1,
       {"hand stop 2 away", "lever pulled", "hand lever pulling", "lever pulled", "hand lever pulling",
        "hand stop 0 on-dark", "hand lever away", "lever down"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MachineState m = ReadyMachine();
    m.AutoPlay = c.autoPlay;
    m.LeverByKey = c.byKey;
    m.AssistOn = c.assist;
    RecordingFace face(&m);
    PullLever(m, face);
    EXPECT_THAT(face.Only({"lever", "hand", "cursor"}), ElementsAreArray(c.calls));
  }
}

TEST(Lever, DoesNothingOutsideAPlayPeriod) {
  MachineState m = ReadyMachine();
  m.Playing = 0;
  RecordingFace face(&m);
  PullLever(m, face);
  // An empty log means that not even the last win's blinking is ended or a counter redrawn.
  EXPECT_TRUE(face.log.empty());
  EXPECT_EQ(m.Credit, 500);
  EXPECT_EQ(m.Judged, 1);
}

TEST(Lever, PeriodEndedDuringTheBetFinishesTheBetButStartsNoGame) {
  MachineState m = ReadyMachine();
  RecordingFace face(&m);
  // It runs in the first frame of the first coin and again in every later pause, where setting 0
  // once more changes nothing.
  face.onPause = [&m] { m.Playing = 0; };  // the return to the menu runs inside the first pause
  PullLever(m, face);
  // All three coins are still taken. Playing then stops the pull before the lever sound and the
  // release of the reels.
  EXPECT_EQ(m.Credit, 497);
  EXPECT_EQ(face.Count("play 11"), 0);
  EXPECT_EQ(m.Judged, 1);
  EXPECT_EQ(m.ReelStopped, (std::array<Flag, 3>{1, 1, 1}));
  EXPECT_EQ(m.Betting, 1) << "left for the next period start to clear";
}
