// The lottery of a normal game and the timer's hit numbers. The draws are scripted: a copy of
// the state tells what each coming random number will be, and the hit numbers are set so that
// exactly the wanted draws hit. A lottery that draws in another order, skips a draw or takes
// one too many ends with other flags or another seed.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <vector>

#include "rules/Lever.h"

using namespace velmora;

namespace {

// The draw of a pending BIG's or REG's cherry: modulo 32 against a fixed 7, no hit number.
constexpr int BonusCherry = -1;

// One entry stands for one random number, in the order the lottery takes them. The flag tells
// whether the draw should meet its hit number, not whether a role is granted.
struct ScriptedDraw {
  int slot;  // a HitSlot, or BonusCherry
  bool hit;
};

// Hit slots and table columns are separate enums, so they are matched by name. The three
// chance-mode roles have fixed denominators that do not depend on the setting.
std::int32_t Denominator(int setting, int slot) {
  const auto& row = LotteryTable[setting];
  switch (slot) {
    case HitBig: return row[LotBig];
    case HitReg: return row[LotReg];
    case HitSingle: return row[LotSingle];
    case HitCherry: return row[LotCherry];
    case HitFruit: return row[LotFruit];
    case HitChanceEntry: return row[LotChanceEntry];
    case HitChanceExit: return row[LotChanceExit];
    case HitChanceFruit: return 7;
    case HitChanceCherry: return 100;
    case HitChanceSingle: return 4;
  }
  // Reached by BonusCherry, whose draw has no column in the table.
  return 32;
}

// Tries one seed: the hit numbers that make the scripted draws hit and miss as wanted, if any.
bool TryScript(MachineState& m, std::uint32_t seed, const std::vector<ScriptedDraw>& draws) {
  // Drawing on a copy leaves m untouched when the seed does not fit. Only Setting is read from m,
  // so it must be set before the script is made.
  MachineState ahead = m;
  ahead.SeedRandom(seed);
  // Grouped by slot because one game can draw the same slot twice, as when chance mode ends and
  // BIG and REG are drawn in both blocks against one hit number.
  std::map<int, std::set<std::int32_t>> hits, misses;
  for (const auto& d : draws) {
    const std::int32_t value = ahead.NextRandom() % Denominator(m.Setting, d.slot);
    if (d.slot == BonusCherry) {
      // The 7 is fixed, so no hit number can be chosen to suit this draw; the seed itself has to
      // give the wanted result.
      if ((value == 7) != d.hit) return false;
      continue;
    }
    (d.hit ? hits : misses)[d.slot].insert(value);
  }
  std::array<std::int32_t, 10> numbers;
  // Remainders are 0 or more, so -1 cannot be met.
  numbers.fill(-1);  // a slot the script does not use never hits
  for (auto& [slot, values] : hits) {
    // A slot has one hit number, so its hits must all have drawn the same value and none of its
    // misses may have drawn it. For a slot without misses the lookup adds an empty set, which the
    // next loop skips.
    if (values.size() != 1 || misses[slot].count(*values.begin()) != 0) return false;
    numbers[slot] = *values.begin();
  }
  for (auto& [slot, values] : misses) {
    if (hits.count(slot) != 0) continue;
    // Takes the lowest value that no miss of this slot drew: misses of 0, 1 and 3 give 2.
    std::int32_t n = 0;
    while (values.count(n) != 0) ++n;
    // A number at or above the denominator could not come from the timer, so the seed is turned
    // down instead.
    if (n >= Denominator(m.Setting, slot)) return false;
    numbers[slot] = n;
  }
  // Seeding again puts the generator at its start, so the lottery's first draw is the script's
  // first entry.
  m.SeedRandom(seed);
  m.HitNumber = numbers;
  return true;
}

void Script(MachineState& m, const std::vector<ScriptedDraw>& draws) {
  // Scripts without a bonus cherry mostly fit early. A wanted cherry hit leaves about one seed in
  // 32, and slots drawn twice narrow the choice further.
  for (std::uint32_t seed = 1; seed < 1'000'000; ++seed)
    if (TryScript(m, seed, draws)) return;
  // FAIL returns from this function only, which must therefore return void; the calling test goes
  // on with its next statement.
  FAIL() << "no seed fits the script";
}

// Callers pass a value read from Seed, so this relies on SeedRandom accepting such a value and
// continuing the same sequence from it.
std::uint32_t SeedAfter(std::uint32_t seed, std::size_t draws) {
  MachineState m;
  m.SeedRandom(seed);
  for (std::size_t i = 0; i < draws; ++i) m.NextRandom();
  return m.Seed;
}

// The cases fill this by position, so the order of the fields is also the order of the numbers in
// the table.
struct Flags {
  Flag big, reg, single, cherry, fruit, chance;
  std::int32_t chanceCount;
  bool operator==(const Flags&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Flags& f) {
  // The unary plus promotes a flag to an int, so that a character-sized type prints as 0 or 1 and
  // not as a control character.
  return os << "{big " << +f.big << ", reg " << +f.reg << ", single " << +f.single << ", cherry " << +f.cherry
            << ", fruit " << +f.fruit << ", chance " << +f.chance << " count " << f.chanceCount << "}";
}
Flags FlagsOf(const MachineState& m) {
  return {m.FlagBig, m.FlagReg, m.FlagSingle, m.FlagCherry, m.FlagFruit, m.ChanceMode, m.ChanceCount};
}

// These keep the scripts in the table short: true is a wanted hit, false a wanted miss.
constexpr bool H = true, M = false;

}  // namespace

// For each case the state is filled, a seed and hit numbers are found for the script, and the
// lottery runs once. The flags show what was granted; the seed shows how many numbers were taken,
// which the flags alone could not tell.
TEST(Lottery, DrawsInOrderAndSetsFlags) {
  struct Case {
    const char* name;
    Flags before;
    std::vector<ScriptedDraw> draws;
    Flags after;
  };
  // In the last case the chance block takes five draws and the normal block six, eleven in all.
  // The fruit comes from the first block and the cherry from the second, and ChanceCount keeps its
  // 1 because only an entry resets it.
  const Case cases[] = {
      {"nothing hits; last game's cherry and fruit are cleared",
       {0, 0, 0, 1, 1, 0, 0},
       {{HitBig, M}, {HitReg, M}, {HitSingle, M}, {HitCherry, M}, {HitFruit, M}, {HitChanceEntry, M}},
       {0, 0, 0, 0, 0, 0, 0}},
      {"BIG and single both hit: the single is drawn but not granted; the BIG's cherry draw follows",
       {0, 0, 0, 0, 0, 0, 0},
       {{HitBig, H}, {HitReg, M}, {HitSingle, H}, {HitCherry, M}, {HitFruit, M}, {HitChanceEntry, M},
        {BonusCherry, M}},
       {1, 0, 0, 0, 0, 0, 0}},
      {"a pending REG keeps the BIG out and brings a cherry on 7 of 32",
       {0, 1, 0, 0, 0, 0, 0},
       {{HitBig, H}, {HitReg, M}, {HitSingle, M}, {HitCherry, M}, {HitFruit, M}, {HitChanceEntry, M},
        {BonusCherry, H}},
       {0, 1, 0, 1, 0, 0, 0}},
      {"a pending single keeps BIG and REG out",
       {0, 0, 1, 0, 0, 0, 0},
       {{HitBig, H}, {HitReg, H}, {HitSingle, M}, {HitCherry, M}, {HitFruit, M}, {HitChanceEntry, M}},
       {0, 0, 1, 0, 0, 0, 0}},
      {"a cherry keeps the fruit out",
       {0, 0, 0, 0, 0, 0, 0},
       {{HitBig, M}, {HitReg, M}, {HitSingle, M}, {HitCherry, H}, {HitFruit, H}, {HitChanceEntry, M}},
       {0, 0, 0, 1, 0, 0, 0}},
      {"the chance entry starts chance mode and a new chance count",
       {0, 0, 0, 0, 0, 0, 5},
       {{HitBig, M}, {HitReg, M}, {HitSingle, M}, {HitCherry, M}, {HitFruit, M}, {HitChanceEntry, H}},
       {0, 0, 0, 0, 0, 1, 0}},
      {"chance mode, nothing hits: only the chance block runs",
       {0, 0, 0, 0, 0, 1, 2},
       {{HitBig, M}, {HitReg, M}, {HitChanceSingle, M}, {HitChanceFruit, M}, {HitChanceCherry, M},
        {HitChanceExit, M}},
       {0, 0, 0, 0, 0, 1, 2}},
      {"chance mode: a BIG skips the single draw",
       {0, 0, 0, 0, 0, 1, 0},
       {{HitBig, H}, {HitReg, M}, {HitChanceFruit, M}, {HitChanceCherry, M}, {HitChanceExit, M},
        {BonusCherry, M}},
       {1, 0, 0, 0, 0, 1, 0}},
      {"chance mode: a REG is granted beside a pending single",
       {0, 0, 1, 0, 0, 1, 0},
       {{HitBig, M}, {HitReg, H}, {HitChanceFruit, M}, {HitChanceCherry, M}, {HitChanceExit, M},
        {BonusCherry, M}},
       {0, 1, 1, 0, 0, 1, 0}},
      {"chance mode: a fruit skips the cherry draw",
       {0, 0, 0, 0, 0, 1, 0},
       {{HitBig, M}, {HitReg, M}, {HitChanceSingle, M}, {HitChanceFruit, H}, {HitChanceExit, M}},
       {0, 0, 0, 0, 1, 1, 0}},
      {"the game that ends chance mode runs both blocks and may get fruit and cherry",
       {0, 0, 0, 0, 0, 1, 1},
       {{HitBig, M}, {HitReg, M}, {HitChanceSingle, M}, {HitChanceFruit, H}, {HitChanceExit, H}, {HitBig, M},
        {HitReg, M}, {HitSingle, M}, {HitCherry, H}, {HitFruit, M}, {HitChanceEntry, M}},
       {0, 0, 0, 1, 1, 0, 1}},
  };
  // Other settings change the denominators, and with them the seeds found, but the flags must come
  // out the same.
  for (int setting : {0, 3, 5}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << ", setting " << setting);
      MachineState m;
      m.Setting = setting;
      m.FlagBig = c.before.big;
      m.FlagReg = c.before.reg;
      m.FlagSingle = c.before.single;
      m.FlagCherry = c.before.cherry;
      m.FlagFruit = c.before.fruit;
      m.ChanceMode = c.before.chance;
      m.ChanceCount = c.before.chanceCount;
      Script(m, c.draws);
      // Read after Script, which has replaced the seed.
      const std::uint32_t seed = m.Seed;
      DrawNormalLottery(m);
      EXPECT_EQ(FlagsOf(m), c.after);
      EXPECT_EQ(m.Seed, SeedAfter(seed, c.draws.size())) << "another number of draws was taken";
    }
  }
}

// Each draw of the normal block hits about one game in D when the hit numbers are re-drawn
// between games by the timer, a varying number of times as the game's length varies.
TEST(Lottery, NormalModeDrawsHitAboutOneInD) {
  constexpr int Games = 200'000;
  // A separate generator with a fixed seed varies the game lengths without taking numbers from the
  // machine, and makes each run repeatable.
  std::minstd_rand timerTicks(7);
  for (int setting = 0; setting < 6; ++setting) {
    MachineState m;
    m.Playing = 1;
    m.Setting = setting;
    m.SeedRandom(20240601u + static_cast<std::uint32_t>(setting));
    // Hits counted where the flag shows them: the draw comes first or nothing earlier blocks it.
    struct Tally {
      LotteryColumn column;
      long games = 0, hits = 0;
    };
    Tally big{LotBig}, reg{LotReg}, single{LotSingle}, cherry{LotCherry}, fruit{LotFruit}, entry{LotChanceEntry};
    for (int g = 0; g < Games; ++g) {
      const int ticks = 1 + static_cast<int>(timerTicks() % 24);
      // At least one redraw gives each game fresh hit numbers. A redraw takes ten numbers, so the
      // generator moves on by 10 to 240 between lotteries.
      for (int t = 0; t < ticks; ++t) RedrawHitNumbers(m);
      // A pending bonus would block later grants. Cherry and fruit need no clearing here, as the
      // normal lottery does that itself.
      m.FlagBig = m.FlagReg = m.FlagSingle = 0;
      // Without this a game after a chance entry would run the chance block and count draws with
      // other denominators.
      m.ChanceMode = 0;
      DrawNormalLottery(m);
      const bool bonusBlocked = m.FlagBig == 1 || m.FlagReg == 1;  // also draws the bonus cherry
      ++big.games, big.hits += m.FlagBig;
      ++entry.games, entry.hits += m.ChanceMode;
      // A BIG keeps the REG out, so only games without a BIG can show whether the REG draw hit.
      if (m.FlagBig == 0) ++reg.games, reg.hits += m.FlagReg;
      // After a BIG or REG the single is not granted and the extra cherry draw would raise the
      // cherry's rate, so such games are left out of these tallies.
      if (!bonusBlocked) {
        ++single.games, single.hits += m.FlagSingle;
        ++cherry.games, cherry.hits += m.FlagCherry;
        // A cherry hides a fruit hit in the same way.
        if (m.FlagCherry == 0) ++fruit.games, fruit.hits += m.FlagFruit;
      }
    }
    for (const Tally* t : {&big, &reg, &single, &cherry, &fruit, &entry}) {
      const double p = 1.0 / LotteryTable[setting][t->column];
      const double expected = p * static_cast<double>(t->games);
      // For a denominator of 100 and 200,000 games, 2,000 hits are expected with an error of about
      // 44.5, so roughly 178 either way is allowed.
      const double se = std::sqrt(static_cast<double>(t->games) * p * (1 - p));
      EXPECT_NEAR(static_cast<double>(t->hits), expected, 4 * se)
          << "setting " << setting << ", column " << t->column << ": 1 in "
          << static_cast<double>(t->games) / static_cast<double>(t->hits);
    }
  }
}

TEST(Lottery, TimerRedrawsTheTenHitNumbersInOrder) {
  MachineState m;
  // The redraw does nothing unless a period is running, as the end of this test checks.
  m.Playing = 1;
  m.Setting = 4;
  m.SeedRandom(4242);
  MachineState ahead = m;
  const auto& d = LotteryTable[4];
  // The list gives the order of drawing, while the results are stored by slot. A redraw in another
  // order would put different numbers in the slots even though the seed came out the same.
  const std::pair<HitSlot, std::int32_t> order[] = {
      {HitBig, d[LotBig]},       {HitReg, d[LotReg]},           {HitSingle, d[LotSingle]},
      {HitCherry, d[LotCherry]}, {HitFruit, d[LotFruit]},       {HitChanceEntry, d[LotChanceEntry]},
      {HitChanceExit, d[LotChanceExit]}, {HitChanceFruit, 7}, {HitChanceCherry, 100}, {HitChanceSingle, 4}};
  std::array<std::int32_t, 10> expected{};
  for (const auto& [slot, denominator] : order) expected[slot] = ahead.NextRandom() % denominator;

  RedrawHitNumbers(m);
  EXPECT_EQ(m.HitNumber, expected);
  EXPECT_EQ(m.Seed, ahead.Seed);

  // Copied after the redraw, so any draw made while idle would show as a difference from m.
  MachineState idle = m;
  idle.Playing = 0;
  RedrawHitNumbers(idle);
  EXPECT_EQ(idle.HitNumber, m.HitNumber);
  EXPECT_EQ(idle.Seed, m.Seed) << "no draws while no period runs";
}
