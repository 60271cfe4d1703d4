#include "rules/SettingGuess.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {

namespace {

// Below this a rate (a count never seen in the measuring run) still leaves a count possible.
constexpr double SmallestMean = 1e-12;

double LogPoisson(double x, double mean) { return x * std::log(mean) - mean - std::lgamma(x + 1); }

// Negative binomial with mean m and variance s * m: size k = m / (s - 1), success p = 1 / s.
double LogNegativeBinomial(double x, double mean, double spread) {
  const double k = mean / (spread - 1);
  return std::lgamma(x + k) - std::lgamma(k) - std::lgamma(x + 1) + k * std::log(1 / spread) +
         x * std::log1p(-1 / spread);
}

}  // namespace

double LogCountLikelihood(std::int64_t count, double games, const CountRate& rate) {
  const double x = static_cast<double>(std::max<std::int64_t>(count, 0));
  const double mean = std::max(rate.PerGame * games, SmallestMean);
  // A spread this close to 1 is Poisson to the precision of its measurement.
  if (!(rate.Spread > 1.001)) return LogPoisson(x, mean);
  return LogNegativeBinomial(x, mean, rate.Spread);
}

PeriodCounts CountsOf(const GameTally& tally) {
  PeriodCounts counts;
  counts.NormalGames = static_cast<std::int64_t>(tally.NormalGames);
  counts.Big = static_cast<std::int64_t>(tally.Bigs);
  counts.Reg = static_cast<std::int64_t>(tally.Regs);
  counts.Single = static_cast<std::int64_t>(tally.Singles);
  counts.Cherry = static_cast<std::int64_t>(tally.CherryWins);
  counts.HasCherry = true;
  return counts;
}

std::array<double, 6> SettingProbabilities(const PeriodCounts& counts) {
  return SettingProbabilities(counts, MeasuredSettingRates());
}

std::array<double, 6> SettingProbabilities(const PeriodCounts& counts, const SettingRatesTable& rates) {
  std::array<double, 6> p{};
  // A period without games says nothing about the setting.
  if (counts.NormalGames <= 0) {
    p.fill(1.0 / 6);
    return p;
  }
  std::array<double, 6> logs{};
  const auto games = static_cast<double>(counts.NormalGames);
  for (std::size_t s = 0; s < logs.size(); ++s) {
    const SettingRates& r = rates.Settings[s];
    logs[s] = LogCountLikelihood(counts.Big, games, r.Big) + LogCountLikelihood(counts.Reg, games, r.Reg) +
              LogCountLikelihood(counts.Single, games, r.Single);
    if (counts.HasCherry) logs[s] += LogCountLikelihood(counts.Cherry, games, r.Cherry);
  }
  // Normalized from the largest, so no term underflows to zero all at once.
  const double top = *std::max_element(logs.begin(), logs.end());
  if (!std::isfinite(top)) {
    p.fill(1.0 / 6);
    return p;
  }
  double sum = 0;
  for (std::size_t s = 0; s < p.size(); ++s) sum += p[s] = std::exp(logs[s] - top);
  for (double& v : p) v /= sum;
  return p;
}

}  // namespace velmora
