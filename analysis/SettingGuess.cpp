#include "analysis/SettingGuess.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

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

SettingPrior SettingPrior::Equal() {
  SettingPrior prior;
  prior.Weights.fill(1.0 / SettingCount);
  return prior;
}

SettingPrior SettingPrior::Of(const SettingOdds& weights) {
  double sum = 0;
  for (std::size_t s = 0; s < weights.size(); ++s) {
    if (!std::isfinite(weights[s]) || weights[s] < 0)
      throw std::invalid_argument("the weight of setting " + std::to_string(s + 1) + " is not a number of 0 or more");
    sum += weights[s];
  }
  if (!(sum > 0) || !std::isfinite(sum)) throw std::invalid_argument("the six weights are all 0 or too large");
  // Equal weights give the equal prior exactly, so their guess is the same to the last bit.
  if (std::all_of(weights.begin(), weights.end(), [&](double w) { return w == weights[0]; })) return Equal();
  SettingPrior prior;
  for (std::size_t s = 0; s < weights.size(); ++s) prior.Weights[s] = weights[s] / sum;
  return prior;
}

bool SettingPrior::IsEqual() const { return *this == Equal(); }

SettingOdds SettingProbabilities(const PeriodCounts& counts) {
  return SettingProbabilities(counts, SettingPrior::Equal(), MeasuredSettingRates());
}

SettingOdds SettingProbabilities(const PeriodCounts& counts, const SettingRatesTable& rates) {
  return SettingProbabilities(counts, SettingPrior::Equal(), rates);
}

SettingOdds SettingProbabilities(const PeriodCounts& counts, const SettingPrior& prior) {
  return SettingProbabilities(counts, prior, MeasuredSettingRates());
}

SettingOdds SettingProbabilities(const PeriodCounts& counts, const SettingPrior& prior, const SettingRatesTable& rates) {
  // A period without games says nothing about the setting.
  if (counts.NormalGames <= 0) return prior.Weights;
  const double big = ModelledSpread(rates, &SettingRates::Big), reg = ModelledSpread(rates, &SettingRates::Reg);
  const double single = ModelledSpread(rates, &SettingRates::Single);
  const double cherry = ModelledSpread(rates, &SettingRates::Cherry);
  constexpr double Impossible = -std::numeric_limits<double>::infinity();
  SettingOdds logs{};
  const auto games = static_cast<double>(counts.NormalGames);
  for (std::size_t s = 0; s < logs.size(); ++s) {
    if (!(prior.Weights[s] > 0)) {
      logs[s] = Impossible;
      continue;
    }
    const SettingRates& r = rates.Settings[s];
    logs[s] = LogCountLikelihood(counts.Big, games, {r.Big.PerGame, big}) +
              LogCountLikelihood(counts.Reg, games, {r.Reg.PerGame, reg}) +
              LogCountLikelihood(counts.Single, games, {r.Single.PerGame, single});
    if (counts.HasCherry) logs[s] += LogCountLikelihood(counts.Cherry, games, {r.Cherry.PerGame, cherry});
  }
  // Normalized from the largest, so no term underflows to zero all at once.
  const double top = *std::max_element(logs.begin(), logs.end());
  if (!std::isfinite(top)) return prior.Weights;
  // The prior over its largest weight: the equal prior multiplies by exactly 1.
  const double heaviest = *std::max_element(prior.Weights.begin(), prior.Weights.end());
  SettingOdds p{};
  double sum = 0;
  for (std::size_t s = 0; s < p.size(); ++s) {
    p[s] = logs[s] == Impossible ? 0 : std::exp(logs[s] - top) * (prior.Weights[s] / heaviest);
    sum += p[s];
  }
  for (double& v : p) v /= sum;
  return p;
}

double ExpectedPayout(const SettingOdds& p, const SettingRatesTable& rates) {
  double payout = 0;
  for (std::size_t s = 0; s < p.size(); ++s) payout += p[s] * rates.Settings[s].Payout;
  return payout;
}

double ExpectedPayout(const SettingOdds& p) { return ExpectedPayout(p, MeasuredSettingRates()); }

double ExpectedCoins(const SettingOdds& p, const SettingRatesTable& rates, std::int64_t games) {
  return static_cast<double>(games) * GameBet * (ExpectedPayout(p, rates) - 1);
}

double ExpectedCoins(const SettingOdds& p, std::int64_t games) {
  return ExpectedCoins(p, MeasuredSettingRates(), games);
}

GuessTrack::GuessTrack(SettingPrior prior) { Restart(prior); }

void GuessTrack::Restart(const SettingPrior& prior) {
  prior_ = prior;
  latest_ = prior.Weights;
  latestOwed_ = false;
  lastCounts_ = PeriodCounts{};
  step_ = 1;
  points_.assign(1, Point{0, lastCounts_, latest_});
  tailOwed_ = false;
}

void GuessTrack::SetPrior(const SettingPrior& prior) {
  prior_ = prior;
  for (Point& point : points_) point.Odds = SettingProbabilities(point.Counts, prior_);
  tailOwed_ = false;
  latestOwed_ = true;
}

void GuessTrack::Add(const PeriodCounts& counts) {
  // Fewer games than before: a new period's counts.
  if (counts.NormalGames < lastCounts_.NormalGames) Restart(prior_);
  lastCounts_ = counts;
  latestOwed_ = true;
  // The last point follows the latest counts until it stands a step past the one before it.
  const bool tailShort = points_.size() >= 2 && points_.back().Games - points_[points_.size() - 2].Games < step_;
  if (tailShort || counts.NormalGames == points_.back().Games) {
    points_.back().Games = counts.NormalGames;
    points_.back().Counts = counts;
  } else {
    GuessTail();  // it stays where it is from now on
    points_.push_back({counts.NormalGames, counts, {}});
  }
  tailOwed_ = true;
  if (points_.size() > MaxPoints) Thin();
}

void GuessTrack::GuessTail() const {
  if (!tailOwed_) return;
  points_.back().Odds = SettingProbabilities(points_.back().Counts, prior_);
  tailOwed_ = false;
}

const SettingOdds& GuessTrack::Latest() const {
  if (latestOwed_) {
    latest_ = SettingProbabilities(lastCounts_, prior_);
    latestOwed_ = false;
  }
  return latest_;
}

const std::vector<GuessTrack::Point>& GuessTrack::Points() const {
  GuessTail();
  return points_;
}

void GuessTrack::Thin() {
  // Every other point, the first and the last kept.
  const Point last = points_.back();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < points_.size(); i += 2) points_[kept++] = points_[i];
  points_.resize(kept);
  if (points_.back().Games != last.Games) points_.push_back(last);
  step_ *= 2;
}

}  // namespace velmora
