// The setting guess: a probability for each setting that sums to 1, the prior when nothing was
// counted, the setting whose rates a period shows on top, a count model that is a distribution
// with the measured mean and spread, and no NaN or infinity whatever is counted.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "rules/SettingGuess.h"

using namespace velmora;

namespace {

std::size_t MostProbable(const std::array<double, 6>& p) {
  return static_cast<std::size_t>(std::max_element(p.begin(), p.end()) - p.begin());
}

// A period that shows setting `index`'s measured rates exactly, over `games` normal games.
PeriodCounts AtRatesOf(std::size_t index, std::int64_t games, bool cherry) {
  const SettingRates& r = MeasuredSettingRates().Settings[index];
  const auto count = [games](const CountRate& c) {
    return static_cast<std::int64_t>(std::llround(c.PerGame * static_cast<double>(games)));
  };
  return {games, count(r.Big), count(r.Reg), count(r.Single), count(r.Cherry), cherry};
}

std::string Describe(const PeriodCounts& c) {
  return std::to_string(c.NormalGames) + " games, " + std::to_string(c.Big) + " BIG, " + std::to_string(c.Reg) +
         " REG, " + std::to_string(c.Single) + " single, " + (c.HasCherry ? std::to_string(c.Cherry) : "no") +
         " cherry";
}

}  // namespace

TEST(SettingGuess, ProbabilitiesAreFiniteAndSumToOneForAnyCounts) {
  constexpr std::int64_t Huge = std::numeric_limits<std::int64_t>::max() / 4;
  const PeriodCounts cases[] = {
      {1, 0, 0, 0, 0, false},
      {1000, 3, 3, 40, 5, true},
      {1000, 0, 0, 0, 0, true},          // nothing at all in a long period
      {1000, 1000, 1000, 1000, 1000, true},  // everything in every game
      {5, 50, 0, 200, 0, true},          // more than the games allow
      {Huge, 0, 0, 0, 0, true},
      {Huge, Huge, Huge, Huge, Huge, true},
      {100, -5, -1, -7, -2, true},       // below zero reads as zero
      {-100, 3, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    const auto p = SettingProbabilities(c);
    double sum = 0;
    for (double v : p) {
      EXPECT_TRUE(std::isfinite(v)) << Describe(c);
      EXPECT_GE(v, 0) << Describe(c);
      sum += v;
    }
    EXPECT_NEAR(sum, 1, 1e-12) << Describe(c);
  }
}

TEST(SettingGuess, NoGamesGivesTheUniformPrior) {
  for (const PeriodCounts& c : {PeriodCounts{0, 0, 0, 0, 0, false}, PeriodCounts{0, 0, 0, 0, 0, true}})
    for (double v : SettingProbabilities(c)) EXPECT_DOUBLE_EQ(v, 1.0 / 6) << Describe(c);
}

TEST(SettingGuess, APeriodAtASettingsRatesFavoursThatSetting) {
  // Long periods at the lowest and the highest setting's rates, with and without cherries.
  for (const bool cherry : {false, true})
    for (const std::size_t index : {std::size_t{0}, std::size_t{5}}) {
      const PeriodCounts c = AtRatesOf(index, 20000, cherry);
      const auto p = SettingProbabilities(c);
      EXPECT_EQ(MostProbable(p), index) << Describe(c);
      EXPECT_GT(p[index], 2.0 / 6) << Describe(c);  // twice the prior
    }
  // Over a very long period every setting shows as itself.
  for (std::size_t index = 0; index < 6; ++index) {
    const PeriodCounts c = AtRatesOf(index, 2'000'000, true);
    EXPECT_GT(SettingProbabilities(c)[index], 0.9) << "setting " << index + 1 << ": " << Describe(c);
  }
}

TEST(SettingGuess, MoreBigsMoveTheGuessUp) {
  // Setting 1's period with ever more BIGs: the expected setting never goes down.
  PeriodCounts c = AtRatesOf(0, 8000, true);
  double last = 0;
  for (int extra = 0; extra <= 30; extra += 3) {
    PeriodCounts more = c;
    more.Big += extra;
    const auto p = SettingProbabilities(more);
    double expected = 0;
    for (std::size_t s = 0; s < p.size(); ++s) expected += static_cast<double>(s + 1) * p[s];
    EXPECT_GE(expected, last) << Describe(more);
    last = expected;
  }
  EXPECT_GT(last, 4.5) << "30 BIGs more than setting 1 gives in 8000 games should point high";
}

TEST(SettingGuess, ACountIsADistributionWithTheMeasuredMeanAndSpread) {
  struct Case {
    double Games;
    CountRate Rate;
  };
  const Case cases[] = {
      {1000, {0.003, 1.0}},   // Poisson
      {1000, {0.003, 1.3}},   // a little overdispersed
      {3000, {0.04, 4.0}},    // runs, as the single bonus comes
      {8000, {0.005, 20.0}},  // strongly overdispersed
  };
  for (const auto& c : cases) {
    double total = 0, mean = 0, square = 0;
    for (std::int64_t x = 0; x < 5000; ++x) {
      const double p = std::exp(LogCountLikelihood(x, c.Games, c.Rate));
      total += p;
      mean += static_cast<double>(x) * p;
      square += static_cast<double>(x) * static_cast<double>(x) * p;
    }
    const double m = c.Rate.PerGame * c.Games;
    const std::string label = "rate " + std::to_string(c.Rate.PerGame) + " spread " + std::to_string(c.Rate.Spread);
    EXPECT_NEAR(total, 1, 1e-9) << label;
    EXPECT_NEAR(mean, m, 1e-6 * m) << label;
    EXPECT_NEAR(square - mean * mean, c.Rate.Spread * m, 1e-4 * c.Rate.Spread * m) << label;
  }
}

TEST(SettingGuess, AWiderSpreadWeighsACountLess) {
  // Two settings that differ only in their single bonus rate: the same period tells them apart
  // less surely when the count spreads more.
  const auto table = [](double spread) {
    SettingRatesTable t;
    for (std::size_t s = 0; s < 6; ++s)
      t.Settings[s] = {static_cast<std::int32_t>(s + 1), 1, {0.003, 1}, {0.003, 1}, {0.03 + 0.002 * static_cast<double>(s), spread}, {}, 1};
    return t;
  };
  const PeriodCounts c{5000, 15, 15, 200, 0, false};  // single bonus at setting 6's rate
  const double narrow = SettingProbabilities(c, table(1.0))[5];
  const double wide = SettingProbabilities(c, table(4.0))[5];
  EXPECT_GT(narrow, wide);
  EXPECT_GT(wide, 1.0 / 6);
}
