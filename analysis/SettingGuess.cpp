#include "analysis/SettingGuess.h"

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

// The one-sided 1% point of chi-square with `dof` degrees of freedom (Wilson and Hilferty's
// cube-root approximation, within 0.1% from 100 degrees of freedom on).
double ChiSquareUpper1Percent(double dof) {
  constexpr double z = 2.326347874040841;  // the normal's upper 1% point
  const double c = 1 - 2 / (9 * dof) + z * std::sqrt(2 / (9 * dof));
  return dof * c * c * c;
}

// The spread one count is modelled with, the same for all six settings. Under Poisson, a
// setting's spread from k batches times k - 1 is about chi-square with k - 1 degrees of
// freedom, so the six spreads' sum times k - 1 is chi-square with 6 (k - 1): their mean is
// used where it is above 1 at the 1% level, and 1 (Poisson) elsewhere. Settings with
// different spreads would give the one with the wider spread the heavier tail, and so the
// most probability at high counts, whatever its rate.
double ModelledSpread(const SettingRatesTable& rates, CountRate SettingRates::*count) {
  const std::uint64_t batches = BatchCount(rates.PullsPerSetting);
  if (batches < 2) return 1;  // no spread was measured
  double sum = 0;
  for (const SettingRates& r : rates.Settings) sum += (r.*count).Spread;
  const double dof = static_cast<double>(rates.Settings.size() * (batches - 1));
  const double mean = sum / static_cast<double>(rates.Settings.size());
  return mean * dof > ChiSquareUpper1Percent(dof) ? mean : 1;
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

std::array<double, SettingCount> SettingProbabilities(const PeriodCounts& counts) {
  return SettingProbabilities(counts, MeasuredSettingRates());
}

std::array<double, SettingCount> SettingProbabilities(const PeriodCounts& counts, const SettingRatesTable& rates) {
  std::array<double, SettingCount> p{};
  // A period without games says nothing about the setting.
  if (counts.NormalGames <= 0) {
    p.fill(1.0 / SettingCount);
    return p;
  }
  const double big = ModelledSpread(rates, &SettingRates::Big), reg = ModelledSpread(rates, &SettingRates::Reg);
  const double single = ModelledSpread(rates, &SettingRates::Single);
  const double cherry = ModelledSpread(rates, &SettingRates::Cherry);
  std::array<double, SettingCount> logs{};
  const auto games = static_cast<double>(counts.NormalGames);
  for (std::size_t s = 0; s < logs.size(); ++s) {
    const SettingRates& r = rates.Settings[s];
    logs[s] = LogCountLikelihood(counts.Big, games, {r.Big.PerGame, big}) +
              LogCountLikelihood(counts.Reg, games, {r.Reg.PerGame, reg}) +
              LogCountLikelihood(counts.Single, games, {r.Single.PerGame, single});
    if (counts.HasCherry) logs[s] += LogCountLikelihood(counts.Cherry, games, {r.Cherry.PerGame, cherry});
  }
  // Normalized from the largest, so no term underflows to zero all at once.
  const double top = *std::max_element(logs.begin(), logs.end());
  if (!std::isfinite(top)) {
    p.fill(1.0 / SettingCount);
    return p;
  }
  double sum = 0;
  for (std::size_t s = 0; s < p.size(); ++s) sum += p[s] = std::exp(logs[s] - top);
  for (double& v : p) v /= sum;
  return p;
}

}  // namespace velmora
