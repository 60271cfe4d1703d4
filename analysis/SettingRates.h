#pragma once
// How often each setting gives what a player can count, per normal game, with how much a
// period's count spreads around its mean; measured by velmora-stats over long runs of the
// machine's own rules and kept in the program as a table (analysis/SettingRates.inc).

#include <array>
#include <cstdint>
#include <vector>

#include "analysis/Statistics.h"
#include "machine/RuleConstants.h"

namespace velmora {

// One count's rate per normal game and its spread: the variance of a period's count over the
// count's mean, 1 for a Poisson count. The single bonus comes in runs, so its spread is well
// above 1; a period of n normal games has a variance of about Spread * PerGame * n.
struct CountRate {
  double PerGame = 0;
  double Spread = 1;
};

struct SettingRates {
  std::int32_t Setting = 0;  // 1..6, as the menu numbers them
  std::uint64_t NormalGames = 0;
  CountRate Big, Reg, Single, Cherry;
  double Payout = 0;  // coins out per coin in over all lever pulls
};

// The six settings' rates and the run that measured them.
struct SettingRatesTable {
  std::uint64_t PullsPerSetting = 0;
  std::uint64_t Seed = 0;
  std::array<SettingRates, SettingCount> Settings;
};

// The committed table, measured by: velmora-stats --setting all --games 100M --seed 1 --format rates
const SettingRatesTable& MeasuredSettingRates();

// A count's rate and spread from the independent batches of a run: the rate is the count over
// the normal games; the spread is the batches' variance of the count around rate * their normal
// games, over the mean of that count.
CountRate RateOfCount(const std::vector<GameTally>& batches, std::uint64_t GameTally::*count);
// One setting's rates from its batches (Summarize's result).
SettingRates RatesOf(const SettingStats& stats);

}  // namespace velmora
