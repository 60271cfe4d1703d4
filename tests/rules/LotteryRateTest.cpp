// The lottery of normal games over millions of draws: each flag comes at its expected rate,
// within four standard errors, for every setting, in and out of chance mode. Each lottery is
// drawn as in the game: right after a run of Timer1 (the bet's pauses always end with one),
// with the generator moved on by a varying number of other draws between games. The flags are
// cleared before each draw, so the expected rates follow from the denominators alone.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "players/HeadlessFace.h"
#include "rules/Lever.h"

namespace velmora {
namespace {

// The chance that a draw modulo d meets a hit number drawn modulo d: both are NextRandom
// (0..32767) modulo d, which favours the low residues a little when d does not divide 32768.
double HitChance(std::int32_t d) {
  double sum = 0;
  for (std::int32_t h = 0; h < d; ++h) {
    const double share = static_cast<double>((32768 - h + d - 1) / d) / 32768.0;
    sum += share * share;
  }
  return sum;
}

struct Rates {
  double Big, Reg, Single, Cherry, Fruit;
};

// With all flags clear before the lottery.
Rates Expected(std::int32_t setting, bool chance) {
  const auto& d = LotteryTable[setting];
  Rates r{};
  r.Big = HitChance(d[LotBig]);
  r.Reg = HitChance(d[LotReg]) * (1 - r.Big);
  const double bigOrReg = r.Big + r.Reg;
  const double bonusCherry = bigOrReg / 32;  // a pending BIG or REG brings a cherry 1 in 32
  if (!chance) {
    r.Single = HitChance(d[LotSingle]) * (1 - bigOrReg);
    r.Cherry = 1 - (1 - HitChance(d[LotCherry])) * (1 - bonusCherry);
    r.Fruit = HitChance(d[LotFruit]) * (1 - HitChance(d[LotCherry]));
  } else {
    r.Single = HitChance(4) * (1 - bigOrReg);
    r.Fruit = HitChance(7);
    r.Cherry = 1 - (1 - (1 - HitChance(7)) * HitChance(100)) * (1 - bonusCherry);
  }
  return r;
}

void ExpectRate(const std::string& what, std::uint64_t hits, std::uint64_t draws, double p) {
  const double expected = p * static_cast<double>(draws);
  const double error = std::sqrt(expected * (1 - p));
  EXPECT_LE(std::abs(static_cast<double>(hits) - expected), 4 * error)
      << what << ": " << hits << " in " << draws << ", expected " << expected << " +- " << error;
}

TEST(LotteryRates, EachFlagComesAtItsExpectedRate) {
  for (std::int32_t setting = 0; setting < 6; ++setting) {
    for (const bool chance : {false, true}) {
      const std::string name = "setting " + std::to_string(setting + 1) + (chance ? " chance mode" : " normal mode");
      MachineState m;
      m.Playing = 1;
      m.Setting = setting;
      m.SeedRandom(static_cast<std::uint32_t>(1000 + setting));
      std::mt19937 between(static_cast<std::uint32_t>(setting));
      const std::uint64_t lotteries = chance ? 300'000 : 600'000;
      std::uint64_t big = 0, reg = 0, single = 0, cherry = 0, fruit = 0, modeChanged = 0, counted = 0;
      for (std::uint64_t i = 0; i < lotteries; ++i) {
        SkipRandom(m, between() % 64);
        ClearLotteryFlags(m);
        m.ChanceMode = chance ? 1 : 0;
        RedrawHitNumbers(m);
        DrawNormalLottery(m);
        const bool changed = m.ChanceMode != (chance ? 1 : 0);
        modeChanged += changed;
        // A game that leaves chance mode draws the normal block too; its flags mix both.
        if (chance && changed) continue;
        ++counted;
        big += m.FlagBig;
        reg += m.FlagReg;
        single += m.FlagSingle;
        cherry += m.FlagCherry;
        fruit += m.FlagFruit;
      }
      const Rates r = Expected(setting, chance);
      ExpectRate(name + ", BIG", big, counted, r.Big);
      ExpectRate(name + ", REG", reg, counted, r.Reg);
      ExpectRate(name + ", single bonus", single, counted, r.Single);
      ExpectRate(name + ", cherry", cherry, counted, r.Cherry);
      ExpectRate(name + ", fruit", fruit, counted, r.Fruit);
      const auto& d = LotteryTable[setting];
      ExpectRate(name + (chance ? ", chance exit" : ", chance entry"), modeChanged, lotteries,
                 HitChance(chance ? d[LotChanceExit] : d[LotChanceEntry]));
    }
  }
}

}  // namespace
}  // namespace velmora
