#pragma once
// Which setting a machine is likely at, from what a player counted over a period: the
// posterior probability of each of the six settings, from a prior (equal unless the player
// gives one) and the measured rates (analysis/SettingRates.h). Each count is taken as negative binomial with the setting's
// rate and one spread shared by the six settings: the mean of their measured spreads where
// that is above 1 at the 1% level (a chi-square test of the batches' counts against Poisson),
// else 1, Poisson. So the single bonus, which comes in runs, weighs only as much as its spread
// allows, one setting's noisy spread gives it no heavier tail than the others, and more of a
// count never moves the guess towards a setting with a lower rate of it. The counts are taken
// as independent of each other.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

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

// The probability of each setting, settings 1..6 (index 0 is setting 1).
using SettingOdds = std::array<double, SettingCount>;

// The setting mix a guess starts from: each setting's weight, normalised to sum to 1.
struct SettingPrior {
  SettingOdds Weights;
  // Every setting equally likely, as a hall that tells nothing is taken to be.
  static SettingPrior Equal();
  // From weights of settings 1..6: each finite and 0 or more, not all 0; std::invalid_argument
  // naming what is wrong otherwise.
  static SettingPrior Of(const SettingOdds& weights);
  bool IsEqual() const;
  bool operator==(const SettingPrior&) const = default;
};

// The probability of settings 1..6, summing to 1: the prior times each setting's likelihood of
// the counts (Bayes), the prior itself for a period without games. Counts below zero are read
// as zero. A setting the prior rules out stays at 0.
SettingOdds SettingProbabilities(const PeriodCounts& counts);
SettingOdds SettingProbabilities(const PeriodCounts& counts, const SettingRatesTable& rates);
SettingOdds SettingProbabilities(const PeriodCounts& counts, const SettingPrior& prior);
SettingOdds SettingProbabilities(const PeriodCounts& counts, const SettingPrior& prior, const SettingRatesTable& rates);

// The payout ratio to expect under a guess: each setting's measured payout times its
// probability, summed.
double ExpectedPayout(const SettingOdds& p, const SettingRatesTable& rates);
double ExpectedPayout(const SettingOdds& p);

// The games the expected coins look ahead over.
inline constexpr std::int64_t ExpectedCoinsGames = 1000;
// The coin difference to expect over `games` games under a guess: each game bets a normal
// game's three coins and gets back the setting's payout ratio of them, so a setting adds
// games x 3 x (payout - 1) times its probability. The ratio is over all lever pulls, bonus
// games' one-coin bets among them, so this is the difference per 3 x games coins bet.
double ExpectedCoins(const SettingOdds& p, const SettingRatesTable& rates, std::int64_t games = ExpectedCoinsGames);
double ExpectedCoins(const SettingOdds& p, std::int64_t games = ExpectedCoinsGames);

// The guess along a period: the probabilities after each normal game, kept as points over the
// games for a graph. Adding a game costs one guess; the points stay at most MaxPoints by
// keeping every other one and from then on one every twice as many games, so a long period
// costs no more than a short one.
class GuessTrack {
 public:
  static constexpr std::size_t MaxPoints = 1024;
  struct Point {
    std::int64_t Games = 0;  // normal games counted when the guess was made
    PeriodCounts Counts;     // what was counted then
    SettingOdds Odds{};
  };

  explicit GuessTrack(SettingPrior prior = SettingPrior::Equal());
  // Starts again from the prior, for a new period.
  void Restart(const SettingPrior& prior);
  // Another prior for the same period: every point guessed again from its counts.
  void SetPrior(const SettingPrior& prior);
  // Takes the counts after a judged game: a point when the normal games moved on to a
  // multiple of the step. Guesses are made when read, so a run of games played at once pays
  // for one per point it keeps, not one per game.
  void Add(const PeriodCounts& counts);

  const SettingPrior& Prior() const { return prior_; }
  // The guess on the last counts added; the prior before any.
  const SettingOdds& Latest() const;
  // The points in order of games, the first at 0 games (the prior).
  const std::vector<Point>& Points() const;
  // Normal games between two points.
  std::int64_t Step() const { return step_; }

 private:
  void Thin();
  // The last point's guess, made now if its counts moved since.
  void GuessTail() const;

  SettingPrior prior_;
  mutable SettingOdds latest_{};
  mutable bool latestOwed_ = false;
  PeriodCounts lastCounts_;
  std::int64_t step_ = 1;
  mutable std::vector<Point> points_;
  mutable bool tailOwed_ = false;
};

// The log of the probability of `count` in `games` normal games under a rate and spread:
// negative binomial with mean PerGame * games and variance Spread times that, Poisson when
// the spread is 1 or below.
double LogCountLikelihood(std::int64_t count, double games, const CountRate& rate);

}  // namespace velmora
