#pragma once
// Which setting a machine is likely at, from what a player counted over a period: the
// posterior probability of each of the six settings, from a uniform prior and the measured
// rates (analysis/SettingRates.h). Each count is taken as negative binomial with the setting's
// rate and one spread shared by the six settings: the mean of their measured spreads where
// that is above 1 at the 1% level (a chi-square test of the batches' counts against Poisson),
// else 1, Poisson. So the single bonus, which comes in runs, weighs only as much as its spread
// allows, one setting's noisy spread gives it no heavier tail than the others, and more of a
// count never moves the guess towards a setting with a lower rate of it. The counts are taken
// as independent of each other.

#include <array>
#include <cstdint>

#include "analysis/SettingRates.h"
#include "machine/RuleConstants.h"

namespace velmora {

// What a player counts over a period: its normal games and the bonuses started and cherry
// wins in them. The cherry wins are optional: without them the guess leaves them out.
struct PeriodCounts {
  std::int64_t NormalGames = 0;
  std::int64_t Big = 0, Reg = 0, Single = 0;
  std::int64_t Cherry = 0;
  bool HasCherry = false;
};

// What a tally of judged games says a player counted: its normal games, bonuses started and
// cherry wins.
PeriodCounts CountsOf(const GameTally& tally);

// The probability of settings 1..6 (index 0 is setting 1), summing to 1; the uniform prior
// for a period without games. Counts below zero are read as zero.
std::array<double, SettingCount> SettingProbabilities(const PeriodCounts& counts);
std::array<double, SettingCount> SettingProbabilities(const PeriodCounts& counts, const SettingRatesTable& rates);

// The log of the probability of `count` in `games` normal games under a rate and spread:
// negative binomial with mean PerGame * games and variance Spread times that, Poisson when
// the spread is 1 or below.
double LogCountLikelihood(std::int64_t count, double games, const CountRate& rate);

}  // namespace velmora
