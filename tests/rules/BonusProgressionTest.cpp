// The bonus state machine, driven through the judgement from prepared states and reel results:
// how each bonus counts its games, when it ends, what starts in the same judgement, the chance
// count, and the fills of the JAC schedule.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "RecordingFace.h"
#include "ReelView.h"
#include "rules/BonusProgression.h"
#include "rules/Judgement.h"
#include "rules/Lever.h"

using namespace velmora;
using velmora::testing::AnyLineOf;
using velmora::testing::Nothing;
using velmora::testing::OnlyJacLine;
using velmora::testing::RecordingFace;
using velmora::testing::ShowReels;
using velmora::testing::Wanted;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Twelve machine fields that describe a bonus, used both as the state a case starts from and as
// the state it must end in. The tables fill it by position, so a field inserted or moved here
// shifts the meaning of their rows, and the list in BonusOf has to follow the same order.
struct Bonus {
  std::int32_t kind;
  Flag big, jac;
  std::int32_t bigGamesLeft, jacGamesLeft, jacWinsLeft, jacInsLeft, bigJacsLeft, gameCount, payout;
  Flag chanceMode;
  std::int32_t chanceCount;
  // The defaulted comparison covers all twelve fields, so a case also fails when a counter it was
  // not written for changes.
  bool operator==(const Bonus&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Bonus& b) {
  // The unary plus promotes a flag to int, so it prints as a number even if Flag is a
  // character-sized type.
  return os << "{kind " << b.kind << ", big " << +b.big << ", jac " << +b.jac << ", big games " << b.bigGamesLeft
            << ", jac games " << b.jacGamesLeft << ", wins " << b.jacWinsLeft << ", ins " << b.jacInsLeft
            << ", big jacs " << b.bigJacsLeft << ", game count " << b.gameCount << ", payout " << b.payout
            << ", chance " << +b.chanceMode << " count " << b.chanceCount << "}";
}

// Reads the machine into the same positional order as the struct; together with Apply it lets a
// case write a state, judge once and compare the whole result.
Bonus BonusOf(const MachineState& m) {
  return {m.BonusKind,  m.BigGame,     m.JacGame,     m.BigGamesLeft, m.JacGamesLeft, m.JacWinsLeft,
          m.JacInsLeft, m.BigJacsLeft, m.GameCount,   m.Payout,       m.ChanceMode,   m.ChanceCount};
}

// Writes just the fields of the snapshot. Lottery flags, credit, bonus coins and the seed keep
// what PlayingMachine gave them, so a test that needs other values sets them itself.
void Apply(MachineState& m, const Bonus& b) {
  m.BonusKind = static_cast<BonusKindValue>(b.kind);
  m.BigGame = b.big;
  m.JacGame = b.jac;
  m.BigGamesLeft = b.bigGamesLeft;
  m.JacGamesLeft = b.jacGamesLeft;
  m.JacWinsLeft = b.jacWinsLeft;
  m.JacInsLeft = b.jacInsLeft;
  m.BigJacsLeft = b.bigJacsLeft;
  m.GameCount = b.gameCount;
  m.Payout = b.payout;
  m.ChanceMode = b.chanceMode;
  m.ChanceCount = b.chanceCount;
}

// Playing has to be 1, because the judgement does nothing outside a play period. The credit stays
// far from the coin goal, and the 20 bonus coins make the first coin paid appear as 21 in the
// history rows that RowPerCoin expects.
MachineState PlayingMachine() {
  MachineState m;
  m.Playing = 1;
  m.Credit = 1000;
  m.BonusCoins = 20;
  m.SeedRandom(11);
  return m;
}

// The sound cues of the bonus, without the payout's coin sound.
std::vector<std::string> BonusCues(const RecordingFace& face) {
  std::vector<std::string> out;
  for (const auto& line : face.Only({"play", "stop"}))
    if (line != "play 7") out.push_back(line);
  return out;
}

// Gives the final state of the timer rather than each switch, since a bonus that ends and another
// that starts in one judgement may switch it twice. An empty result means that the timer was not
// touched.
std::string LastRedLamp(const RecordingFace& face) {
  const auto calls = face.Only({"timer RedLamp"});
  // The array size counts the terminating null, which makes up for the space after the name: 13
  // characters plus 1 skips 14, so "timer RedLamp off" leaves "off".
  return calls.empty() ? "" : calls.back().substr(sizeof("timer RedLamp"));
}

// One history update per coin paid: the row of `games` and `kind`, the net coins from 21 on.
std::vector<std::string> RowPerCoin(int coins, int games, int kind) {
  // For 15 coins, 50 games and kind 1 the rows run from "history 50 1 21 0" to "history 50 1 35
  // 0". The 20 added below must match BonusCoins in PlayingMachine.
  std::vector<std::string> out;
  for (int i = 1; i <= coins; ++i)
    out.push_back("history " + std::to_string(games) + " " + std::to_string(kind) + " " + std::to_string(20 + i) +
                  " 0");
  return out;
}

// The schedule holds a 0 or 1 for each game, so its sum is the number of games with the JAC flag.
int ScheduledFlags(const MachineState& m) { return std::accumulate(m.JacSchedule.begin(), m.JacSchedule.end(), 0); }

const Wanted JacWin = OnlyJacLine(3);
const std::vector<std::string> EndMusic = {"stop 2", "stop 4", "stop 6"};

// The left side is taken by value, so joining cues to EndMusic leaves that shared constant
// unchanged.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

// Every case makes one judgement from a prepared state, with no lever pull before it. In the case
// of the eighth win in the twelfth game, JacWinsLeft and JacGamesLeft both fall from 1 to 0: the
// return to the small-role games comes first and sounds "stop 4", "play 2", and then the end adds
// its own cues.
TEST(BonusProgression, Transitions) {
  // Columns: kind, BigGame, JacGame, BigGamesLeft, JacGamesLeft, JacWinsLeft, JacInsLeft, BigJacsLeft,
  //          GameCount, Payout, ChanceMode, ChanceCount.
  const Bonus single{1, 0, 1, 0, 1, 1, 0, 0, 50, 0, 0, 0};
  // With no bonus running both game counters read 99, not 0. The end of a REG also sets GameCount
  // back to 0, whereas the end of a single bonus leaves it at 50.
  const Bonus normalAfterReg{0, 0, 0, 99, 99, 0, 0, 0, 0, 0, 0, 0};
  const struct {
    const char* name;
    Bonus before;
    // Kept apart from the snapshot because it is a lottery result, not bonus state. The JAC-in
    // cases with 1 and with 0 show that the reels decide there, not the flag.
    Flag flagJac;
    // A condition on the visible symbols, not fixed positions; ShowReels has to find reel
    // positions that meet it.
    Wanted reels;
    Bonus after;
    // Compared in order and in full, so an extra cue or a swapped pair fails the case.
    std::vector<std::string> cues;
    std::vector<std::string> history;
    std::string redLamp;  // the last switch of the red lamp timer, if any
  } cases[] = {
      {"single: exactly one game, GameCount kept", single, 1, Nothing(),
       {0, 0, 0, 99, 99, 0, 0, 0, 50, 0, 0, 0}, EndMusic, {}, "off"},
      {"single: its JAC win pays 15 and writes no history row", single, 1, JacWin,
       {0, 0, 0, 99, 99, 0, 0, 0, 50, 15, 0, 0}, EndMusic, {}, "off"},
      {"REG: the eighth win ends it", {2, 0, 1, 0, 7, 1, 0, 0, 50, 0, 0, 0}, 1, JacWin,
       {0, 0, 0, 99, 99, 0, 0, 0, 0, 15, 0, 0}, EndMusic, RowPerCoin(15, 50, 1), "off"},
      {"REG: the twelfth game ends it", {2, 0, 1, 0, 1, 4, 0, 0, 50, 0, 0, 0}, 0, Nothing(), normalAfterReg,
       EndMusic, {}, "off"},
      {"REG: a win goes on", {2, 0, 1, 0, 6, 4, 0, 0, 50, 0, 0, 0}, 1, JacWin,
       {2, 0, 1, 0, 5, 3, 0, 0, 50, 15, 0, 0}, {}, RowPerCoin(15, 50, 1), ""},
      {"REG: a JAC combination off the middle row is no win", {2, 0, 1, 0, 6, 4, 0, 0, 50, 0, 0, 0}, 1,
       OnlyJacLine(1), {2, 0, 1, 0, 5, 4, 0, 0, 50, 0, 0, 0}, {}, {}, ""},
      {"BIG: an ordinary small-role game", {3, 1, 0, 20, 0, 0, 3, 3, 50, 0, 0, 0}, 0, Nothing(),
       {3, 1, 0, 19, 0, 0, 3, 3, 50, 0, 0, 0}, {}, {}, ""},
      {"BIG: the JAC-in pays 10 and opens a JAC game", {3, 1, 0, 20, 0, 0, 3, 3, 50, 0, 0, 0}, 1, OnlyJacLine(1),
       {3, 0, 1, 19, 12, 8, 2, 3, 50, 10, 0, 0}, {"stop 2", "play 4"}, RowPerCoin(10, 50, 0), ""},
      {"BIG: a JAC-in needs no JAC flag", {3, 1, 0, 20, 0, 0, 2, 2, 50, 0, 0, 0}, 0, OnlyJacLine(1),
       {3, 0, 1, 19, 12, 8, 1, 2, 50, 10, 0, 0}, {"stop 2", "play 4"}, RowPerCoin(10, 50, 0), ""},
      {"BIG: the JAC-in is refused in the last small-role game", {3, 1, 0, 1, 0, 0, 3, 3, 50, 0, 0, 0}, 1,
       OnlyJacLine(1), {0, 0, 0, 99, 99, 0, 3, 0, 0, 0, 0, 0}, {"stop 2", "stop 4", "play 1"}, {}, "off"},
      {"BIG JAC game: a win", {3, 0, 1, 19, 8, 5, 2, 3, 50, 0, 0, 0}, 1, JacWin,
       {3, 0, 1, 19, 7, 4, 2, 3, 50, 15, 0, 0}, {}, RowPerCoin(15, 50, 0), ""},
      {"BIG JAC game won out: back to the small-role games", {3, 0, 1, 19, 6, 1, 2, 3, 50, 0, 0, 0}, 1, JacWin,
       {3, 1, 0, 19, 5, 0, 2, 2, 50, 15, 0, 0}, {"stop 4", "play 2"}, RowPerCoin(15, 50, 0), ""},
      {"BIG: the second return to the small-role games", {3, 0, 1, 12, 6, 1, 1, 2, 50, 0, 0, 0}, 1, JacWin,
       {3, 1, 0, 12, 5, 0, 1, 1, 50, 15, 0, 0}, {"stop 4", "play 2"}, RowPerCoin(15, 50, 0), ""},
      {"BIG: the third JAC game won out ends it with games left", {3, 0, 1, 12, 6, 1, 0, 1, 50, 0, 0, 0}, 1,
       JacWin, {0, 0, 0, 99, 99, 0, 0, 0, 0, 15, 0, 0}, EndMusic + std::vector<std::string>{"play 1"},
       RowPerCoin(15, 50, 0), "off"},
      {"BIG: a JAC game out of games ends the whole BIG and chance mode", {3, 0, 1, 19, 1, 5, 2, 3, 50, 0, 1, 4},
       0, Nothing(), {0, 0, 0, 99, 99, 0, 0, 0, 0, 0, 0, 4}, EndMusic + std::vector<std::string>{"play 1"}, {},
       "off"},
      {"BIG: the eighth win in the twelfth game returns and then ends", {3, 0, 1, 19, 1, 1, 2, 3, 50, 0, 0, 0},
       1, JacWin, {0, 0, 0, 99, 99, 0, 0, 0, 0, 15, 0, 0},
       std::vector<std::string>{"stop 4", "play 2"} + EndMusic + std::vector<std::string>{"play 1"},
       RowPerCoin(15, 50, 0), "off"},
      {"REG's last game shows red 7: a BIG starts at once without its fanfare",
       {2, 0, 1, 0, 1, 4, 0, 0, 50, 0, 0, 0}, 0, AnyLineOf(Seven), {3, 1, 0, 30, 0, 0, 3, 3, 0, 0, 0, 0}, EndMusic,
       {}, "on"},
      {"BIG's last small-role game shows BAR: the line pays and a REG starts",
       {3, 1, 0, 1, 0, 0, 3, 3, 50, 0, 0, 0}, 0, AnyLineOf(Bar), {2, 0, 1, 0, 12, 8, 0, 0, 0, 15, 0, 0},
       {"stop 2", "stop 4", "play 1"}, RowPerCoin(15, 50, 0), "on"},
      {"REG ends in chance mode, the first time: counted only", {2, 0, 1, 0, 1, 4, 0, 0, 50, 0, 1, 0}, 0,
       Nothing(), {0, 0, 0, 99, 99, 0, 0, 0, 0, 0, 1, 1}, EndMusic, {}, "off"},
      {"REG ends in chance mode, the third time: chance music and red lamp", {2, 0, 1, 0, 1, 4, 0, 0, 50, 0, 1, 2},
       0, Nothing(), {0, 0, 0, 99, 99, 0, 0, 0, 0, 0, 1, 3}, EndMusic + std::vector<std::string>{"play 3"}, {},
       "on"},
      {"single ends in chance mode after the third: chance music again", {1, 0, 1, 0, 1, 1, 0, 0, 50, 0, 1, 5}, 1,
       Nothing(), {0, 0, 0, 99, 99, 0, 0, 0, 50, 0, 1, 6}, EndMusic + std::vector<std::string>{"play 3"}, {},
       "on"},
      {"the first end after chance mode was lost stops the chance music", {2, 0, 1, 0, 1, 4, 0, 0, 50, 0, 0, 4}, 0,
       Nothing(), {0, 0, 0, 99, 99, 0, 0, 0, 0, 0, 0, 0}, EndMusic + std::vector<std::string>{"stop 3"}, {}, "off"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MachineState m = PlayingMachine();
    Apply(m, c.before);
    m.FlagJac = c.flagJac;
    // A failed ASSERT leaves the whole test function, so the cases after this one do not run
    // either.
    ASSERT_TRUE(ShowReels(m, c.reels)) << "the strips cannot show this";
    RecordingFace face(&m);
    // Winning out a JAC game of a BIG shows the counting: 6 games, 1 win and 3 big jacs left
    // become 5, 0 and 2, and BigGame is 1 again with its 19 games untouched.
    JudgeResult(m, face);
    EXPECT_EQ(BonusOf(m), c.after);
    EXPECT_THAT(BonusCues(face), ElementsAreArray(c.cues));
    EXPECT_THAT(face.Only({"history"}), ElementsAreArray(c.history));
    EXPECT_EQ(LastRedLamp(face), c.redLamp);
  }
}

// The start state is a REG in its last game with no win, so it ends by running out of games.
// Display 4 first shows the 0 games left and later the 99 of a normal game.
TEST(BonusProgression, EveryEndClearsTheBonusDisplay) {
  MachineState m = PlayingMachine();
  Apply(m, {2, 0, 1, 0, 1, 4, 0, 0, 50, 0, 0, 0});
  ASSERT_TRUE(ShowReels(m, Nothing()));
  RecordingFace face(&m);
  JudgeResult(m, face);
  // The list is exact and ordered. Sounds and history rows are left out by the filter, so changes
  // to them do not disturb this test.
  EXPECT_THAT(face.Only({"timer", "lamp", "counter", "reels"}),
              ElementsAre("timer BingoLine on", "counter 0 4", "lamp JacWins dark", "counter 0 1",
                          "timer RedLamp off", "lamp LeftSide dark", "lamp RightSide dark", "lamp Center dark",
                          "counter 99 4", "timer BCount off", "lamp JacWins dark", "lamp JacIns dark", "reels lit"));
}

// Both a JAC-in and the return from a JAC game redraw these lamps. A JAC-in takes one from
// JacInsLeft first, so 3 shows 2; the return shows the 1 it finds.
TEST(BonusProgression, JacInLampsShowTheJacInsStillToCome) {
  const struct {
    Bonus before;
    std::string lit;
  } cases[] = {
      {{3, 1, 0, 20, 0, 0, 3, 3, 50, 0, 0, 0}, "lamps JacIns 2"},  // JAC-in: two left
      {{3, 1, 0, 20, 0, 0, 1, 1, 50, 0, 0, 0}, "lamps JacIns 0"},  // the last JAC-in
      {{3, 0, 1, 19, 6, 1, 1, 2, 50, 0, 0, 0}, "lamps JacIns 1"},  // return with one left
  };
  for (const auto& c : cases) {
    MachineState m = PlayingMachine();
    Apply(m, c.before);
    m.FlagJac = 1;
    ASSERT_TRUE(ShowReels(m, m.BigGame == 1 ? OnlyJacLine(1) : OnlyJacLine(3)));
    RecordingFace face(&m);
    JudgeResult(m, face);
    // All lamps must go dark before the new number is lit, otherwise one lit earlier could stay on
    // when the number falls.
    EXPECT_THAT(face.Only({"lamp JacIns", "lamps"}), ElementsAre("lamp JacIns dark", c.lit));
  }
}

// One judgement of a normal game has to pay the line and then set up the bonus: counters,
// schedule, lamps and displays. The preset values differ from the expected ones wherever a start
// must change them.
TEST(BonusProgression, StartsFromANormalGame) {
  const struct {
    const char* name;
    int symbol;
    Bonus after;
    int scheduled;  // JAC flags in the new schedule; -1 for the single bonus's 95 in 100
    std::vector<std::string> lamps;
    // A single bonus keeps its coins, 20 + 10 = 30. BIG and REG expect 0 although their line pays
    // 15, so the reset has to come after the payout.
    std::int32_t bigCount, regCount, bonusCoins;
  } cases[] = {
      {"skull: single bonus", Skull, {1, 0, 1, 0, 1, 1, 0, 0, 50, 10, 1, 2}, -1,
       {"lamps JacWins 1"}, 4, 7, 30},
      {"viking: single bonus", Viking, {1, 0, 1, 0, 1, 1, 0, 0, 50, 10, 1, 2}, -1,
       {"lamps JacWins 1"}, 4, 7, 30},
      {"BAR: REG", Bar, {2, 0, 1, 0, 12, 8, 0, 0, 50, 15, 1, 2}, 10, {"lamp JacWins lit"}, 4, 8, 0},
      {"red 7: BIG, chance mode ends", Seven, {3, 1, 0, 30, 0, 0, 3, 3, 50, 15, 0, 2}, 2,
       {"lamp Center lit", "lamp JacIns lit"}, 5, 7, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MachineState m = PlayingMachine();
    m.GameCount = 50;
    m.BigCount = 4;
    m.RegCount = 7;
    // Chance mode runs with a count of 2, which separates the two effects: red 7 clears the mode
    // but keeps the count, and the other starts leave both alone.
    m.ChanceMode = 1;
    m.ChanceCount = 2;
    m.FlagBig = m.FlagReg = m.FlagSingle = m.FlagFruit = 1;  // pending flags are lost at any start
    // A position in the middle of the old schedule, so that the reset to 0 can be seen.
    m.JacIndex = 5;
    ASSERT_TRUE(ShowReels(m, AnyLineOf(c.symbol)));
    RecordingFace face(&m);
    JudgeResult(m, face);
    EXPECT_EQ(BonusOf(m), c.after);
    EXPECT_EQ(m.FlagBig + m.FlagReg + m.FlagSingle + m.FlagCherry + m.FlagFruit + m.FlagJac, 0);
    EXPECT_EQ(m.BigCount, c.bigCount);
    EXPECT_EQ(m.RegCount, c.regCount);
    EXPECT_EQ(m.BonusCoins, c.bonusCoins) << "a BIG or REG starts counting its net coins afresh";
    EXPECT_EQ(m.JacIndex, 0);
    // The single bonus draws its flags at random, so its number is not fixed and -1 skips the
    // check.
    if (c.scheduled >= 0) {
      EXPECT_EQ(ScheduledFlags(m), c.scheduled);
    }
    EXPECT_EQ(LastRedLamp(face), "on");
    std::vector<std::string> lamps;
    // Darkening calls are dropped here, which leaves just the lamps that the new bonus lights.
    for (const auto& line : face.Only({"lamp", "lamps"}))
      if (line.find(" dark") == std::string::npos) lamps.push_back(line);
    EXPECT_THAT(lamps, ElementsAreArray(c.lamps));
    // One of the two counters is 0 at a start, so the sum is the number of games shown: 30 for
    // BIG, 12 for REG, 1 for a single bonus.
    EXPECT_EQ(face.Count("counter " + std::to_string(c.after.jacGamesLeft + c.after.bigGamesLeft) + " 4"), 1);
    // The counts start at 4 and 7, so a BIG shows 5 on display 5 and a REG shows 8 on display 6. A
    // start that leaves a count alone must not redraw it.
    EXPECT_EQ(face.Count("counter 5 5"), c.bigCount != 4 ? 1 : 0);
    EXPECT_EQ(face.Count("counter 8 6"), c.regCount != 7 ? 1 : 0);
  }
}

// A whole BIG through the lever and the judgement: three JAC-ins, each JAC game won out.
TEST(BonusProgression, BigWithThreeJacGamesReturnsTwiceAndEndsAfterTheThird) {
  MachineState m = PlayingMachine();
  m.Credit = 5000;
  RecordingFace face(&m);
  // Plays one full game. The lever takes the bet and moves the counters, then ShowReels puts up
  // the wanted result regardless of the draw, and the judgement follows. A failed ASSERT in here
  // returns from the lambda alone, so the test itself goes on.
  const auto play = [&](const Wanted& reels) {
    // No stop routine runs in this test, so the previous game is marked as judged and its reels as
    // standing by hand before the next pull.
    m.Judged = 1;
    m.ReelStopped = {1, 1, 1};
    PullLever(m, face);
    ASSERT_TRUE(ShowReels(m, reels));
    JudgeResult(m, face);
  };
  play(AnyLineOf(Seven));
  ASSERT_EQ(m.BigGame, 1);
  // Each round uses three small-role games, two blank and the JAC-in, so 9 of the 30 are gone when
  // the third JAC game is won out. The BIG therefore ends by its JAC games and not by its game
  // limit.
  for (int jacGame = 0; jacGame < 3; ++jacGame) {
    play(Nothing());
    play(Nothing());
    play(OnlyJacLine(1));
    ASSERT_EQ(m.JacGame, 1) << "JAC-in " << jacGame + 1;
    // Eight wins in a row use up JacWinsLeft while four of the twelve games remain.
    for (int win = 0; win < 8; ++win) play(JacWin);
  }
  EXPECT_EQ(m.BonusKind, BonusNone);
  EXPECT_EQ(m.BigGamesLeft, 99);
  // The first two JAC games lead back to the small-role games; the third ends the BIG without that
  // cue. With the fanfare's own that makes three in the log.
  EXPECT_EQ(face.Count("play 2") - 1, 2) << "returns to the small-role games (after the fanfare's)";
  EXPECT_EQ(face.Count("play 1"), 2) << "the fanfare and the end";
  EXPECT_EQ(m.GameCount, 0);
  // 1 normal game + 9 small-role games of 3 coins, 24 JAC games of 1 coin; 15 + 3 x 10 + 24 x 15 paid.
  EXPECT_EQ(m.Credit, 5000 - 3 - 27 - 24 + 15 + 30 + 360);
}

// Two machines with different seeds are filled at the same clock time. Equal schedules and equal
// final seeds show that the result depends on the clock alone.
TEST(BonusProgression, ScheduleFillsForBonusStretches) {
  const struct {
    const char* name;
    void (*fill)(MachineState&, MachineFace&);
    int flags;
  } cases[] = {
      {"two of twelve", FillScheduleTwoOfTwelve, 2},
      {"ten of twelve", FillScheduleTenOfTwelve, 10},
  };
  for (const auto& c : cases) {
    // The last value is the largest that fits in 32 unsigned bits, the width of the seed.
    for (std::int64_t clock : {0LL, 1LL, 1'700'000'123LL, 4'294'967'295LL}) {
      SCOPED_TRACE(::testing::Message() << c.name << " at " << clock);
      MachineState a = PlayingMachine();
      MachineState b = PlayingMachine();
      b.SeedRandom(777);
      a.JacIndex = b.JacIndex = 7;
      // A fill that did not clear the old schedule could end up with one flag too many.
      a.JacSchedule[0] = b.JacSchedule[0] = 1;  // left from the last stretch
      RecordingFace face;
      face.startSeconds = clock;
      c.fill(a, face);
      c.fill(b, face);
      // The number has to be exact at every clock value, so a place drawn twice must not cost a
      // flag.
      EXPECT_EQ(ScheduledFlags(a), c.flags);
      EXPECT_EQ(a.JacIndex, 0);
      EXPECT_EQ(a.JacSchedule, b.JacSchedule) << "the clock reseeds the generator";
      EXPECT_EQ(a.Seed, b.Seed);
    }
  }
}

// Unlike the other two fills this one takes no face and so no clock: its twelve flags must come
// straight from the generator as it stands.
TEST(BonusProgression, SingleBonusScheduleDrawsEachGameWithoutReseeding) {
  // A seed whose next twelve draws leave at least one game without the flag.
  MachineState m = PlayingMachine();
  std::array<Flag, 12> expected{};
  // All twelve games get the flag with a chance of about 0.54, so the search normally ends after a
  // few seeds.
  for (std::uint32_t seed = 1;; ++seed) {
    MachineState ahead;
    ahead.SeedRandom(seed);
    // Remainders 0 to 94 give the flag and 95 to 99 do not. The fill has to use this same test,
    // one draw for each game in order, to produce the same list.
    for (auto& e : expected) e = ahead.NextRandom() % 100 < 95 ? 1 : 0;
    // Without a game that misses the flag, a fill that simply set all twelve would pass as well.
    if (std::accumulate(expected.begin(), expected.end(), 0) < 12) {
      m.SeedRandom(seed);
      break;
    }
  }
  // A copy taken before the fill and moved on by twelve draws. An equal seed afterwards proves
  // that the fill took exactly twelve numbers and did not reseed.
  MachineState ahead = m;
  for (int i = 0; i < 12; ++i) ahead.NextRandom();
  m.JacIndex = 9;
  FillScheduleSingle(m);
  EXPECT_EQ(m.JacSchedule, expected);
  EXPECT_EQ(m.Seed, ahead.Seed);
  EXPECT_EQ(m.JacIndex, 0);
}
