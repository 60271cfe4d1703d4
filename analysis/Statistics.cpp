/*
 * Plays long runs of the machine in independent batches and estimates the payout ratio with a 95%
 * interval. RunStatistics has RunBatches play the batches in parallel, each tallied game by game
 * through GameTally, then Summarize merges them and takes the error from how the batches differ.
 * The split into batches follows from the number of pulls alone, and a batch's starting clock from
 * the seed, setting, batch number and pulls. A share of a run played separately therefore yields
 * the same tallies as those batches in the whole run.
 */
#include "analysis/Statistics.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "machine/ReelStrips.h"
#include "players/ParallelJobs.h"

namespace velmora {

// ---------------------------------------------------------------------------------------
// The tally

void GameTally::GameJudged(const GameRecord& game, const MachineState&) {
  // Bonus games count as lever pulls and in the coins too; only the block for normal games below
  // leaves them out.
  ++LeverPulls;
  CoinsIn += static_cast<std::uint64_t>(game.Bet);
  CoinsOut += static_cast<std::uint64_t>(game.Paid);
  if (game.Kind == GameKind::Normal) {
    ++NormalGames;
    // A game with both cherry coins and a paying cherry line is still one win.
    if (game.CherryCoins > 0 || (game.Paid > 0 && game.LineSymbol == Cherry)) ++CherryWins;
    if (game.Paid > 0 && (game.LineSymbol == Chest || game.LineSymbol == Ship)) ++FruitWins;
  }
  // Added before the end is checked, so the bonus's last game is in its net. The sum lives across
  // calls, so one tally must see a bonus from start to end.
  if (game.BonusKind != BonusNone) openBonusNet_ += game.Paid - game.Bet;
  if (game.BonusEnded) {
    if (game.BonusKind == BonusBig) {
      ++BigsEnded;
      BigNetCoins += openBonusNet_;
    }
    if (game.BonusKind == BonusReg) {
      ++RegsEnded;
      RegNetCoins += openBonusNet_;
    }
    // Cleared for a single bonus as well, whose net is kept nowhere, so it cannot leak into the
    // next bonus.
    openBonusNet_ = 0;
  }
  // Starts and ends are counted apart: a tally that stops inside a BIG has it in Bigs but not in
  // BigsEnded or BigNetCoins.
  if (game.Started == BonusBig) ++Bigs;
  if (game.Started == BonusReg) ++Regs;
  if (game.Started == BonusSingle) ++Singles;
}

namespace {

// Adds `more` to `sum`, refusing a sum beyond the count's type.
template <class Count>
void AddChecked(Count& sum, Count more, const char* name) {
  // The builtin stores the wrapped sum even when it reports overflow, so `sum` is spoilt once this
  // throws.
  if (__builtin_add_overflow(sum, more, &sum))
    throw std::overflow_error(std::string("the tallies' ") + name + " add up beyond a 64-bit count");
}

}  // namespace

// The net of a bonus still open in `o` is not carried over. A new counter needs a line here and in
// operator==.
void GameTally::Merge(const GameTally& o) {
  // Added into a copy, so a merge that overflows leaves this tally as it was.
  GameTally sum = *this;
  AddChecked(sum.LeverPulls, o.LeverPulls, "lever pulls");
  AddChecked(sum.NormalGames, o.NormalGames, "normal games");
  AddChecked(sum.CoinsIn, o.CoinsIn, "coins in");
  AddChecked(sum.CoinsOut, o.CoinsOut, "coins out");
  AddChecked(sum.Bigs, o.Bigs, "BIGs");
  AddChecked(sum.Regs, o.Regs, "REGs");
  AddChecked(sum.Singles, o.Singles, "single bonuses");
  AddChecked(sum.CherryWins, o.CherryWins, "cherry wins");
  AddChecked(sum.FruitWins, o.FruitWins, "fruit wins");
  AddChecked(sum.BigsEnded, o.BigsEnded, "BIGs ended");
  AddChecked(sum.RegsEnded, o.RegsEnded, "REGs ended");
  AddChecked(sum.BigNetCoins, o.BigNetCoins, "BIG net coins");
  AddChecked(sum.RegNetCoins, o.RegNetCoins, "REG net coins");
  *this = sum;
}

// The net of a bonus still open is not compared.
bool GameTally::operator==(const GameTally& o) const {
  return LeverPulls == o.LeverPulls && NormalGames == o.NormalGames && CoinsIn == o.CoinsIn &&
         CoinsOut == o.CoinsOut && Bigs == o.Bigs && Regs == o.Regs && Singles == o.Singles &&
         CherryWins == o.CherryWins && FruitWins == o.FruitWins && BigsEnded == o.BigsEnded &&
         RegsEnded == o.RegsEnded && BigNetCoins == o.BigNetCoins && RegNetCoins == o.RegNetCoins;
}

// ---------------------------------------------------------------------------------------
// The payout ratio

namespace {

// The 0.975 quantile of Student's t with dof degrees of freedom (Cornish-Fisher expansion;
// within 0.2% from 5 degrees of freedom on, within 0.01% from 30).
double StudentT975(double dof) {
  // The normal's 0.975 quantile, which the terms in 1 / dof widen for few batches: 31 degrees of
  // freedom give about 2.04 instead of 1.96.
  const double z = 1.959963984540054;
  const double z3 = z * z * z, z5 = z3 * z * z, z7 = z5 * z * z;
  return z + (z3 + z) / (4 * dof) + (5 * z5 + 16 * z3 + 3 * z) / (96 * dof * dof) +
         (3 * z7 + 19 * z5 + 17 * z3 - 15 * z) / (384 * dof * dof * dof);
}

}  // namespace

// Batches are the unit of error, since games within one are not independent. Without coins in,
// only the batch count is set; a single batch gives a ratio with Low and High equal to it.
PayoutEstimate EstimatePayout(const std::vector<GameTally>& batches) {
  PayoutEstimate e;
  e.Batches = batches.size();
  double in = 0, out = 0;
  for (const auto& b : batches) {
    in += static_cast<double>(b.CoinsIn);
    out += static_cast<double>(b.CoinsOut);
  }
  if (in <= 0) return e;
  e.Ratio = out / in;
  e.Low = e.High = e.Ratio;
  const auto k = static_cast<double>(batches.size());
  if (batches.size() < 2) return e;
  // The ratio estimator's variance: residuals out_i - R in_i of the batches.
  double squares = 0;
  for (const auto& b : batches) {
    // Two batches with 100 coins in each and 90 and 110 out have ratio 1 and residuals -10 and 10.
    // The standard error is sqrt(200 / 1 / 2) / 100 = 0.1.
    const double residual = static_cast<double>(b.CoinsOut) - e.Ratio * static_cast<double>(b.CoinsIn);
    squares += residual * residual;
  }
  const double meanIn = in / k;
  e.StandardError = std::sqrt(squares / (k - 1) / k) / meanIn;
  const double half = StudentT975(k - 1) * e.StandardError;
  e.Low = e.Ratio - half;
  e.High = e.Ratio + half;
  return e;
}

// ---------------------------------------------------------------------------------------
// Statistics runs

namespace {

constexpr std::uint64_t PullsPerBatch = 1'000'000;
// Keeps enough batches in a short run for a usable error estimate.
constexpr std::uint64_t MinBatches = 32;
// Simulated seconds a lever pull takes at most on average (about 1.5 in auto play); a batch's
// clock gets this much room so the seconds the schedule fills reseed from never repeat
// between batches of one run.
constexpr std::int64_t SecondsPerPull = 3;
// Pulls played between two progress updates, so threads seldom touch the shared counter.
constexpr std::uint64_t ProgressStep = 1 << 14;

// Spreads neighbouring inputs over the whole 64-bit range. Changing it changes every batch's
// start, and with it the results of a given seed.
std::uint64_t SplitMix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Where the simulated clock of one batch starts: from the seed and the batch's slot alone.
SimulatedStart BatchStart(std::uint64_t seed, std::uint64_t slot, std::uint64_t slotPulls) {
  // `base` is the same for all slots of a seed, while `mix` differs by slot.
  const std::uint64_t base = SplitMix(seed);
  const std::uint64_t mix = SplitMix(base ^ SplitMix(slot + 1));
  SimulatedStart start;
  start.Milliseconds = static_cast<std::uint32_t>(mix);
  start.Timer1Due = start.Milliseconds + 1 + static_cast<std::uint32_t>((mix >> 32) % Timer1Interval);
  // Only the last term depends on the slot, so neighbouring slots stay a full slot apart: with
  // 1,000,001 pulls that is 3,000,003 seconds.
  start.Seconds = 1'000'000'000 + static_cast<std::int64_t>(base % 1'000'000'000) +
                  static_cast<std::int64_t>(slot) * static_cast<std::int64_t>(slotPulls) * SecondsPerPull;
  return start;
}

GameTally RunBatch(std::int32_t setting, const SimulatedStart& start, std::uint64_t pulls,
                   std::atomic<std::uint64_t>* progress) {
  HeadlessPlayer player(FastRunOptions(setting, start));
  GameTally tally;
  for (std::uint64_t left = pulls; left > 0;) {
    const std::uint64_t chunk = std::min(left, ProgressStep);
    const bool playing = player.Play(chunk, &tally);
    // A player that stops early is credited with all pulls left, so progress still reaches the
    // total. Relaxed order is enough, as the counter publishes no other data.
    if (progress != nullptr) progress->fetch_add(playing ? chunk : left, std::memory_order_relaxed);
    if (!playing) break;
    left -= chunk;
  }
  return tally;
}

}  // namespace

// Shared with the calibration, so its periods are played the same way as the statistics runs.
HeadlessOptions FastRunOptions(std::int32_t setting, const SimulatedStart& start) {
  HeadlessOptions options;
  options.Pace = HeadlessPace::Fast;
  options.Setting = setting;
  options.Start = start;
  return options;
}

SimulatedStart StartOfSlot(std::uint64_t seed, std::uint64_t slot, std::uint64_t slotPulls) {
  return BatchStart(seed, slot, slotPulls);
}

// 100 million pulls make 100 batches, 5 million make 32, and 10 pulls make 10, as no batch may be
// empty.
std::uint64_t BatchCount(std::uint64_t pulls) {
  const std::uint64_t byMillions = (pulls + PullsPerBatch - 1) / PullsPerBatch;
  return std::min(pulls, std::max(byMillions, MinBatches));
}

// Last is inclusive. For 0 pulls it wraps around, and RunBatches refuses such a run before looking
// at the range.
BatchRange AllBatches(std::uint64_t pulls) { return {0, BatchCount(pulls) - 1}; }

// The parts are contiguous and cover the run without gap or overlap. Refusing more parts than
// batches keeps each part at one batch or more, which the inclusive Last needs.
BatchRange ShareOfBatches(std::uint64_t pulls, std::uint64_t part, std::uint64_t parts) {
  const std::uint64_t batches = BatchCount(pulls);
  if (parts == 0 || parts > batches || part >= parts)
    throw std::invalid_argument("part " + std::to_string(part) + " of " + std::to_string(parts) +
                                " is not a share of a run of " + std::to_string(batches) + " batches");
  // The first batches % parts parts have one batch more.
  const std::uint64_t size = batches / parts, longer = batches % parts;
  // With 32 batches in 5 parts, size is 6 and longer 2: part 1 is 7-13 and part 2 starts at 2 * 6
  // + 2 = 14.
  const std::uint64_t first = part * size + std::min(part, longer);
  return {first, first + size + (part < longer ? 1 : 0) - 1};
}

// 100 pulls in 32 batches give 4 pulls to batches 0-3 and 3 to the rest. `pulls` must be above 0,
// as the batch count divides.
std::uint64_t PullsOfBatch(std::uint64_t pulls, std::uint64_t batch) {
  const std::uint64_t batches = BatchCount(pulls);
  return pulls / batches + (batch < pulls % batches ? 1 : 0);
}

std::uint64_t PullsOfBatches(std::uint64_t pulls, BatchRange range) {
  const std::uint64_t batches = BatchCount(pulls);
  const std::uint64_t longer = pulls % batches;  // batches 0..longer-1 have one pull more
  // In that run of 100 pulls, batches 2-5 hold 4 * 3 + (min(6, 4) - 2) = 14 pulls.
  const std::uint64_t longerInRange = range.First < longer ? std::min(range.Last + 1, longer) - range.First : 0;
  return range.Count() * (pulls / batches) + longerInRange;
}

std::vector<std::vector<GameTally>> RunBatches(const StatsRequest& request, BatchRange range) {
  const std::uint64_t batches = BatchCount(request.Pulls);
  if (batches == 0) throw std::invalid_argument("a run needs lever pulls");
  if (range.First > range.Last || range.Last >= batches)
    throw std::invalid_argument("batches " + std::to_string(range.First) + "-" + std::to_string(range.Last) +
                                " are not in a run of " + std::to_string(batches));
  // Sized before the jobs start, so each writes its own element and nothing moves under the
  // threads.
  std::vector<std::vector<GameTally>> tallies(request.Settings.size(), std::vector<GameTally>(range.Count()));
  const std::uint64_t jobs = range.Count() * tallies.size();
  // Rounded up so that a slot also holds the batches with one pull more.
  const std::uint64_t slotPulls = request.Pulls / batches + 1;
  RunJobs(jobs, request.Threads, [&](std::uint64_t job) {
    const std::size_t s = job / range.Count();
    const std::uint64_t batch = range.First + job % range.Count();
    const std::int32_t setting = request.Settings[s];
    // Built from the batch's number in the whole run, not its place in `range`, so a share starts
    // its batches just as the full run does.
    const std::uint64_t slot = static_cast<std::uint64_t>(setting) * batches + batch;
    const SimulatedStart start = BatchStart(request.Seed, slot, slotPulls);
    const std::uint64_t pulls = PullsOfBatch(request.Pulls, batch);
    tallies[s][batch - range.First] = RunBatch(setting, start, pulls, request.Progress);
  });
  return tallies;
}

SettingStats Summarize(std::int32_t setting, std::vector<GameTally> batches) {
  SettingStats stats;
  stats.Setting = setting;
  stats.Batches = std::move(batches);
  // Reads stats.Batches, as the parameter has been moved from. Merge throws if a total overflows.
  for (const auto& b : stats.Batches) stats.Total.Merge(b);
  stats.Payout = EstimatePayout(stats.Batches);
  return stats;
}

// Results come in the order of request.Settings.
std::vector<SettingStats> RunStatistics(const StatsRequest& request) {
  auto tallies = RunBatches(request, AllBatches(request.Pulls));
  std::vector<SettingStats> results;
  for (std::size_t s = 0; s < tallies.size(); ++s)
    results.push_back(Summarize(request.Settings[s], std::move(tallies[s])));
  return results;
}

}  // namespace velmora
