// The setting guess: a probability for each setting that sums to 1, the prior when nothing was
// counted, the setting whose rates a period shows on top, a count model that is a distribution
// with the measured mean and spread, and no NaN or infinity whatever is counted; a prior that
// weighs the likelihoods as Bayes says, the expected payout and coins under a guess, and the
// guess kept along a period.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "analysis/SettingGuess.h"

using namespace velmora;

namespace {

// A hall that rarely sets 5 and 6.
constexpr SettingOdds RareHighSettings{4, 4, 4, 4, 1, 1};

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

TEST(SettingGuess, MoreOfACountNeverFavoursASettingWithALowerRateOfIt) {
  // One count grows, the rest stay at setting 3's rates: for every pair of settings, the odds
  // of the one with the lower rate of that count against the other never rise.
  struct Kind {
    const char* Name;
    std::int64_t PeriodCounts::*Count;
    CountRate SettingRates::*Rate;
    std::int64_t PerThousandGames;  // how far the count goes: well past any setting's rate
  };
  const Kind kinds[] = {{"BIG", &PeriodCounts::Big, &SettingRates::Big, 20},
                        {"REG", &PeriodCounts::Reg, &SettingRates::Reg, 20},
                        {"cherry", &PeriodCounts::Cherry, &SettingRates::Cherry, 20},
                        {"single", &PeriodCounts::Single, &SettingRates::Single, 150}};
  const auto& settings = MeasuredSettingRates().Settings;
  for (const std::int64_t games : {300, 3000})
    for (const auto& kind : kinds) {
      PeriodCounts c = AtRatesOf(2, games, true);
      std::array<double, 6> last{};
      for (std::int64_t x = 0; x <= kind.PerThousandGames * games / 1000; ++x) {
        c.*kind.Count = x;
        const auto p = SettingProbabilities(c);
        for (std::size_t lower = 0; lower < 6 && x > 0; ++lower)
          for (std::size_t higher = 0; higher < 6; ++higher) {
            if (!((settings[lower].*kind.Rate).PerGame < (settings[higher].*kind.Rate).PerGame)) continue;
            // Both stay far from underflow over these ranges; the odds are compared in logs.
            ASSERT_GT(p[lower], 1e-250) << Describe(c);
            ASSERT_GT(p[higher], 1e-250) << Describe(c);
            const double before = std::log(last[lower]) - std::log(last[higher]);
            const double now = std::log(p[lower]) - std::log(p[higher]);
            EXPECT_LE(now, before + 1e-9) << kind.Name << ": setting " << lower + 1 << " against " << higher + 1
                                          << " at " << Describe(c);
          }
        last = p;
      }
    }
  // Ten BIGs in 300 games, at least twice setting 6's rate: setting 1, with the fewest, is no
  // longer the guess.
  const auto p = SettingProbabilities({300, 10, 1, 12, 0, false});
  EXPECT_EQ(MostProbable(p), 5u);
  EXPECT_LT(p[0], p[1]);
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

// The committed table with the spreads of one count replaced.
SettingRatesTable WithSpreads(CountRate SettingRates::*count, const std::array<double, 6>& spreads) {
  SettingRatesTable t = MeasuredSettingRates();
  for (std::size_t s = 0; s < 6; ++s) (t.Settings[s].*count).Spread = spreads[s];
  return t;
}

TEST(SettingGuess, ACountsSpreadIsSharedBySettingsAndOnlyWhenSignificantlyAboveOne) {
  // The committed run measured each spread over 100 batches: six spreads averaging 1.14 or
  // more are above 1 at the 1% level.
  struct Case {
    std::array<double, 6> Measured;
    double Modelled;
  };
  const Case cases[] = {
      {{1.215, 0.878, 0.930, 0.915, 0.944, 0.946}, 1},     // one setting's noise: Poisson for all
      {{1.10, 1.10, 1.10, 1.10, 1.10, 1.10}, 1},           // above 1, but not significantly
      {{1.25, 1.15, 1.20, 1.20, 1.20, 1.20}, 1.20},        // significantly: their mean for all
      {{26, 21, 26, 27, 23, 21}, 24},                      // runs, as the single bonus comes
  };
  const PeriodCounts counts[] = {{300, 10, 1, 12, 4, true}, {3000, 9, 6, 150, 16, true}};
  for (const auto& c : cases)
    for (const auto count : {&SettingRates::Big, &SettingRates::Single})
      for (const auto& period : counts) {
        const auto measured = SettingProbabilities(period, WithSpreads(count, c.Measured));
        const auto modelled = SettingProbabilities(period, WithSpreads(count, {c.Modelled, c.Modelled, c.Modelled,
                                                                                c.Modelled, c.Modelled, c.Modelled}));
        for (std::size_t s = 0; s < 6; ++s)
          EXPECT_NEAR(measured[s], modelled[s], 1e-12) << "spread " << c.Modelled << ", setting " << s + 1 << ", "
                                                       << Describe(period);
      }
}

TEST(SettingGuess, AWiderSpreadWeighsACountLess) {
  // Two settings that differ only in their single bonus rate: the same period tells them apart
  // less surely when the count spreads more.
  const auto table = [](double spread) {
    SettingRatesTable t;
    t.PullsPerSetting = 100'000'000;  // 100 batches: a spread of 4 is far above 1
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

TEST(SettingGuess, APriorWeighsEachSettingsLikelihoodAsBayesSays) {
  // The guess from the equal prior is the likelihoods normalised, so another prior's guess is
  // that times the prior, normalised again.
  struct Case {
    SettingOdds Weights;
    PeriodCounts Counts;
  };
  const Case cases[] = {
      {RareHighSettings, {3000, 12, 10, 110, 14, true}},
      {{1, 0, 0, 0, 0, 1}, {3000, 12, 10, 110, 14, true}},      // two settings left
      {{0, 0, 0, 0, 0, 5}, {500, 0, 0, 0, 0, false}},           // one setting, whatever the counts
      {{9, 1, 1, 1, 1, 90}, AtRatesOf(0, 20000, true)},         // a strong prior against strong counts
      {{0.5, 1, 2, 4, 8, 16}, {200, 1, 0, 9, 1, true}},
  };
  for (const Case& c : cases) {
    const SettingPrior prior = SettingPrior::Of(c.Weights);
    const SettingOdds equal = SettingProbabilities(c.Counts);
    const SettingOdds p = SettingProbabilities(c.Counts, prior);
    double norm = 0;
    for (std::size_t s = 0; s < 6; ++s) norm += prior.Weights[s] * equal[s];
    for (std::size_t s = 0; s < 6; ++s) {
      EXPECT_NEAR(p[s], prior.Weights[s] * equal[s] / norm, 1e-12) << Describe(c.Counts) << ", setting " << s + 1;
      if (c.Weights[s] == 0) {
        EXPECT_EQ(p[s], 0) << Describe(c.Counts) << ", setting " << s + 1;
      }
    }
    // Without games the guess is the prior itself.
    EXPECT_EQ(SettingProbabilities(PeriodCounts{}, prior), prior.Weights);
  }
  // Equal weights of any size are the equal prior, to the last bit.
  const PeriodCounts counts{3000, 12, 10, 110, 14, true};
  EXPECT_EQ(SettingProbabilities(counts, SettingPrior::Of({7, 7, 7, 7, 7, 7})), SettingProbabilities(counts));
  EXPECT_TRUE(SettingPrior::Of({2, 2, 2, 2, 2, 2}).IsEqual());
  EXPECT_FALSE(SettingPrior::Of(RareHighSettings).IsEqual());
}

TEST(SettingGuess, APriorRefusesWeightsThatAreNoMix) {
  constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double Inf = std::numeric_limits<double>::infinity();
  const SettingOdds refused[] = {
      {0, 0, 0, 0, 0, 0}, {1, 1, -1, 1, 1, 1}, {1, Nan, 1, 1, 1, 1}, {1, 1, 1, 1, 1, Inf}, {1e308, 1e308, 0, 0, 0, 0}};
  for (const SettingOdds& w : refused) EXPECT_THROW(SettingPrior::Of(w), std::invalid_argument) << w[0] << "," << w[1];
  const SettingPrior p = SettingPrior::Of({1, 0, 0, 0, 0, 3});
  EXPECT_DOUBLE_EQ(p.Weights[0], 0.25);
  EXPECT_DOUBLE_EQ(p.Weights[5], 0.75);
}

TEST(SettingGuess, ExpectedPayoutAndCoinsAreTheGuessWeightedSums) {
  const SettingRatesTable& rates = MeasuredSettingRates();
  // One setting for sure gives that setting's own figures.
  for (std::size_t s = 0; s < 6; ++s) {
    SettingOdds sure{};
    sure[s] = 1;
    EXPECT_DOUBLE_EQ(ExpectedPayout(sure), rates.Settings[s].Payout);
    EXPECT_NEAR(ExpectedCoins(sure), 1000 * 3 * (rates.Settings[s].Payout - 1), 1e-9);
  }
  const SettingOdds p = SettingProbabilities({3000, 12, 10, 110, 14, true});
  double payout = 0;
  for (std::size_t s = 0; s < 6; ++s) payout += p[s] * rates.Settings[s].Payout;
  EXPECT_NEAR(ExpectedPayout(p), payout, 1e-15);
  EXPECT_NEAR(ExpectedCoins(p, 2000), 2000 * 3 * (payout - 1), 1e-9);
}

TEST(SettingGuess, TheTrackFollowsTheGuessAfterEveryGame) {
  const SettingPrior prior = SettingPrior::Of(RareHighSettings);
  GuessTrack track(prior);
  ASSERT_EQ(track.Points().size(), 1u);
  EXPECT_EQ(track.Points()[0].Odds, prior.Weights);
  // A period at setting 6's rates, with a bonus game (no normal game) after every 40th.
  const SettingRates& six = MeasuredSettingRates().Settings[5];
  PeriodCounts c{0, 0, 0, 0, 0, true};
  for (std::int64_t game = 1; game <= 5000; ++game) {
    c.NormalGames = game;
    c.Big = std::llround(six.Big.PerGame * static_cast<double>(game));
    c.Single = std::llround(six.Single.PerGame * static_cast<double>(game));
    track.Add(c);
    ASSERT_EQ(track.Latest(), SettingProbabilities(c, prior)) << "game " << game;
    if (game % 40 == 0) track.Add(c);
    // The last point is this game's guess; the points stay few and in order of games.
    ASSERT_EQ(track.Points().back().Games, game);
    ASSERT_EQ(track.Points().back().Odds, track.Latest());
    ASSERT_LE(track.Points().size(), GuessTrack::MaxPoints);
  }
  const auto& points = track.Points();
  EXPECT_EQ(points.front().Games, 0);
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    EXPECT_EQ(points[i].Games - points[i - 1].Games, track.Step()) << "point " << i;
    EXPECT_EQ(points[i].Odds, SettingProbabilities(
                                  {points[i].Games, std::llround(six.Big.PerGame * static_cast<double>(points[i].Games)),
                                   0, std::llround(six.Single.PerGame * static_cast<double>(points[i].Games)), 0, true},
                                  prior));
  }
  EXPECT_GT(track.Step(), 1);
  // Another prior guesses every point again from its counts.
  track.SetPrior(SettingPrior::Equal());
  for (const GuessTrack::Point& point : track.Points()) EXPECT_EQ(point.Odds, SettingProbabilities(point.Counts));
  EXPECT_EQ(track.Latest(), SettingProbabilities(c));
  track.SetPrior(prior);
  // A new period's counts start the track again from the prior.
  track.Add({3, 0, 0, 1, 0, true});
  EXPECT_EQ(track.Points().size(), 2u);
  EXPECT_EQ(track.Points()[0].Odds, prior.Weights);
}
