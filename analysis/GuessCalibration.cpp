/*
 * Measures whether stated setting probabilities come true. RunCalibration plays periods at known
 * settings in parallel, guesses each from its counts, and then adds the guesses one by one to a
 * CalibrationResult. That result sorts the stated probabilities into tenths and scores the guesses
 * overall and per period length. CalibrationFaults reads the finished result and words each
 * deviation beyond the bounds as one line.
 */
#include "analysis/GuessCalibration.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysis/Statistics.h"
#include "players/HeadlessPlayer.h"
#include "players/ParallelJobs.h"

namespace velmora {

// Bonus games pass through the loop without moving NormalGames, so they cost no part of the
// period. If Play returns false the period ends early with the counts so far.
PeriodCounts PlayCountedPeriod(std::int32_t setting, std::uint64_t normalGames, const SimulatedStart& start) {
  HeadlessPlayer player(FastRunOptions(setting, start));
  GameTally tally;
  // One game at a time: the period ends on its last normal game, as a player stops counting.
  while (tally.NormalGames < normalGames && player.Play(1, &tally)) {
  }
  return CountsOf(tally);
}

// `setting` is an index from 0 here. On a tie max_element returns the first, so the lower setting
// counts as the most probable.
void GuessScore::Add(const std::array<double, SettingCount>& p, std::int32_t setting) {
  const auto top = std::max_element(p.begin(), p.end());
  ++Periods;
  StatedTrueSum += p[static_cast<std::size_t>(setting)];
  // A guess of 0.5, 0.3 and 0.2 claims 0.25 + 0.09 + 0.04 = 0.38 for the true setting.
  for (double q : p) ClaimedTrueSum += q * q;
  StatedTopSum += *top;
  if (top - p.begin() == setting) ++TopHits;
}

// `length` indexes ByLength, which must already be sized. One period adds six pairs to the bins,
// exactly one of them True.
void CalibrationResult::Add(const std::array<double, SettingCount>& p, std::int32_t setting, std::size_t length) {
  for (std::size_t s = 0; s < p.size(); ++s) {
    // 0.37 goes to bin 3; a probability of exactly 1 would give 10, so it is held in the last bin.
    CalibrationBin& bin = Bins[std::min<std::size_t>(9, static_cast<std::size_t>(p[s] * 10))];
    bin.StatedSum += p[s];
    ++bin.Count;
    if (static_cast<std::int32_t>(s) == setting) ++bin.True;
  }
  All.Add(p, setting);
  ByLength[length].Add(p, setting);
}

namespace {

// Variance over mean of one count over periods of one setting and length.
double SpreadOf(const std::vector<PeriodCounts>& periods, std::int64_t PeriodCounts::*count) {
  // One period has no variance; 1 is the Poisson value, also used below when the mean is 0.
  if (periods.size() < 2) return 1;
  double sum = 0, squares = 0;
  for (const auto& p : periods) sum += static_cast<double>(p.*count);
  const double mean = sum / static_cast<double>(periods.size());
  for (const auto& p : periods) squares += (static_cast<double>(p.*count) - mean) * (static_cast<double>(p.*count) - mean);
  // Counts 2, 4 and 6 have mean 4 and squares 8, so the variance is 8 / 2 = 4 and the spread 1.
  return mean > 0 ? squares / static_cast<double>(periods.size() - 1) / mean : 1;
}

}  // namespace

CalibrationResult RunCalibration(const CalibrationRequest& request, const SettingRatesTable& rates) {
  constexpr std::uint64_t Settings = SettingCount;
  const std::uint64_t lengths = request.PeriodGames.size();
  const std::uint64_t jobs = lengths * Settings * request.Periods;
  std::vector<std::array<double, SettingCount>> guesses(jobs);
  std::vector<PeriodCounts> counted(jobs);
  // Job j: period j % Periods of setting j / Periods % Settings at length j / (Periods * Settings); each
  // its own machine, seeded from the seed and j alone.
  RunJobs(jobs, request.Threads, [&](std::uint64_t job) {
    // With 2000 periods and six settings, job 14500 is setting index 7 % 6 = 1 at length 14500 /
    // 12000 = 1.
    const auto setting = static_cast<std::int32_t>(job / request.Periods % Settings);
    const std::uint64_t games = request.PeriodGames[job / (request.Periods * Settings)];
    // Room for the period's bonus games too.
    const SimulatedStart start = StartOfSlot(request.Seed, job, games * 3);
    // Each job writes only its own elements, so the threads need no lock.
    counted[job] = PlayCountedPeriod(setting, games, start);
    guesses[job] = SettingProbabilities(counted[job], rates);
  });

  CalibrationResult result;
  result.PeriodGames = request.PeriodGames;
  result.ByLength.resize(lengths);
  // Added in job order after the threads are done, so the floating-point sums come out the same
  // for any thread count.
  for (std::uint64_t job = 0; job < jobs; ++job)
    result.Add(guesses[job], static_cast<std::int32_t>(job / request.Periods % Settings),
               job / (request.Periods * Settings));
  for (std::uint64_t l = 0; l < lengths; ++l) {
    PeriodSpread spread{request.PeriodGames[l], {}};
    for (std::uint64_t s = 0; s < Settings; ++s) {
      // The periods of one setting and length lie side by side, in the job order above.
      const auto first = counted.begin() + static_cast<std::ptrdiff_t>((l * Settings + s) * request.Periods);
      const std::vector<PeriodCounts> periods(first, first + static_cast<std::ptrdiff_t>(request.Periods));
      spread.Spread[0] += SpreadOf(periods, &PeriodCounts::Big) / Settings;
      spread.Spread[1] += SpreadOf(periods, &PeriodCounts::Reg) / Settings;
      spread.Spread[2] += SpreadOf(periods, &PeriodCounts::Single) / Settings;
      spread.Spread[3] += SpreadOf(periods, &PeriodCounts::Cherry) / Settings;
    }
    result.Spreads.push_back(spread);
  }
  return result;
}

namespace {

// Drops the sign, which the callers put into words: -0.031 becomes "3.1" and "less".
std::string Points(double difference) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", std::abs(difference) * 100);
  return text;
}

}  // namespace

std::vector<std::string> CalibrationFaults(const CalibrationResult& result, const CalibrationBounds& bounds) {
  std::vector<std::string> faults;
  for (std::size_t b = 0; b < result.Bins.size(); ++b) {
    const CalibrationBin& bin = result.Bins[b];
    // A thinly filled bin strays by chance alone, so it is not judged.
    if (bin.Count < bounds.MinBinCount) continue;
    const double off = bin.Observed() - bin.MeanStated();
    if (std::abs(off) > bounds.BinPoints)
      faults.push_back("stated " + std::to_string(b * 10) + "-" + std::to_string(b * 10 + 10) + "%: observed " +
                       Points(off) + " points " + (off > 0 ? "more" : "less") + " than stated");
  }
  const double off = result.All.TopHitRate() - result.All.MeanStatedTop();
  if (result.All.Periods > 0 && std::abs(off) > bounds.AveragePoints)
    faults.push_back("the most probable setting was the true one " + Points(off) + " points " +
                     (off > 0 ? "more" : "less") + " often than stated");
  // Positive when the guesses gave the true setting more than their own probabilities implied, so
  // they were too cautious.
  const double trueOff = result.All.MeanStatedTrue() - result.All.MeanClaimedTrue();
  if (result.All.Periods > 0 && std::abs(trueOff) > bounds.AveragePoints)
    faults.push_back("the true setting was stated " + Points(trueOff) + " points " + (trueOff > 0 ? "more" : "less") +
                     " probable than the guesses claimed");
  return faults;
}

}  // namespace velmora
