#include "analysis/SettingRates.h"

namespace velmora {

namespace {

// Written by velmora-stats --format rates; a test checks it is that output and that a fresh,
// shorter run agrees with it.
const SettingRatesTable Measured =
#include "analysis/SettingRates.inc"
    ;

}  // namespace

const SettingRatesTable& MeasuredSettingRates() { return Measured; }

CountRate RateOfCount(const std::vector<GameTally>& batches, std::uint64_t GameTally::*count) {
  double games = 0, counted = 0;
  for (const auto& b : batches) {
    games += static_cast<double>(b.NormalGames);
    counted += static_cast<double>(b.*count);
  }
  CountRate rate;
  if (games <= 0) return rate;
  rate.PerGame = counted / games;
  const auto k = static_cast<double>(batches.size());
  if (batches.size() < 2 || counted <= 0) return rate;
  // Residuals around each batch's own expectation, so batches of unequal length weigh right.
  double squares = 0;
  for (const auto& b : batches) {
    const double residual = static_cast<double>(b.*count) - rate.PerGame * static_cast<double>(b.NormalGames);
    squares += residual * residual;
  }
  const double meanCount = counted / k;
  rate.Spread = squares / (k - 1) / meanCount;
  return rate;
}

SettingRates RatesOf(const SettingStats& stats) {
  SettingRates r;
  r.Setting = stats.Setting + 1;
  r.NormalGames = stats.Total.NormalGames;
  r.Big = RateOfCount(stats.Batches, &GameTally::Bigs);
  r.Reg = RateOfCount(stats.Batches, &GameTally::Regs);
  r.Single = RateOfCount(stats.Batches, &GameTally::Singles);
  r.Cherry = RateOfCount(stats.Batches, &GameTally::CherryWins);
  r.Payout = stats.Payout.Ratio;
  return r;
}

}  // namespace velmora
