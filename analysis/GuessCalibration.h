#pragma once
// Does the setting guess mean what it says? Periods of known setting are played by the
// headless player, each on a machine of its own, counted as a player counts them and guessed;
// over many periods a stated probability of p must come true about p of the time.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/SettingGuess.h"
#include "analysis/SettingRates.h"
#include "players/HeadlessFace.h"

namespace velmora {

// Plays `normalGames` normal games of a fresh machine at `setting` (0..5) from `start` and
// counts them, cherry wins included.
PeriodCounts PlayCountedPeriod(std::int32_t setting, std::uint64_t normalGames, const SimulatedStart& start);

struct CalibrationRequest {
  std::uint64_t Periods = 2000;  // per setting and period length
  std::vector<std::uint64_t> PeriodGames = {1000, 3000, 8000};
  std::uint64_t Seed = 1;
  int Threads = 1;
};

// Stated probabilities falling in one tenth of [0, 1].
struct CalibrationBin {
  double StatedSum = 0;      // the stated probabilities
  std::uint64_t Count = 0;   // (period, setting) pairs
  std::uint64_t True = 0;    // of them, where the setting was the period's own
  double MeanStated() const { return Count ? StatedSum / static_cast<double>(Count) : 0; }
  double Observed() const { return Count ? static_cast<double>(True) / static_cast<double>(Count) : 0; }
};

// The guesses over periods of one length (or of all).
struct GuessScore {
  std::uint64_t Periods = 0;
  double StatedTrueSum = 0;  // the probability stated for the period's own setting
  // What the guess claims that probability is, before the setting is known: the sum over the
  // settings of the probability of each times the probability it would state for it.
  double ClaimedTrueSum = 0;
  double StatedTopSum = 0;   // the probability stated for the most probable setting
  std::uint64_t TopHits = 0; // periods whose most probable setting was their own
  void Add(const std::array<double, SettingCount>& p, std::int32_t setting);
  double MeanStatedTrue() const { return Periods ? StatedTrueSum / static_cast<double>(Periods) : 0; }
  double MeanClaimedTrue() const { return Periods ? ClaimedTrueSum / static_cast<double>(Periods) : 0; }
  double MeanStatedTop() const { return Periods ? StatedTopSum / static_cast<double>(Periods) : 0; }
  double TopHitRate() const { return Periods ? static_cast<double>(TopHits) / static_cast<double>(Periods) : 0; }
};

// How much the counts of periods of one length spread: their variance over their mean, for
// BIG, REG, single bonus and cherry wins, averaged over the settings (1 for a Poisson count).
struct PeriodSpread {
  std::uint64_t Games = 0;
  std::array<double, 4> Spread{};
};

struct CalibrationResult {
  std::array<CalibrationBin, 10> Bins;
  std::vector<PeriodSpread> Spreads;  // one per period length
  GuessScore All;
  std::vector<GuessScore> ByLength;  // in the request's order of PeriodGames
  std::vector<std::uint64_t> PeriodGames;
  // Adds one guessed period, of period length number `length`.
  void Add(const std::array<double, SettingCount>& p, std::int32_t setting, std::size_t length);
};

// Plays and guesses every period of the request (on its threads; the result does not depend
// on their number) against the given rates.
CalibrationResult RunCalibration(const CalibrationRequest& request, const SettingRatesTable& rates);

// How far the guess may be off: a bin with at least MinBinCount pairs within BinPoints of its
// mean stated probability; the mean stated probability of the most probable setting within
// AveragePoints of how often it was the period's own; and the mean probability stated for the
// true setting within AveragePoints of what the guesses claimed it would be.
struct CalibrationBounds {
  std::uint64_t MinBinCount = 500;
  double BinPoints = 0.05;
  double AveragePoints = 0.02;
};
// What is off, one line each; empty when the guess is calibrated within the bounds.
std::vector<std::string> CalibrationFaults(const CalibrationResult& result, const CalibrationBounds& bounds);

}  // namespace velmora
