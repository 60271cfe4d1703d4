#pragma once
// The command line of velmora-stats.

#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "analysis/SettingGuess.h"
#include "analysis/Statistics.h"

namespace velmora::stats {

// Every setting, as the machine holds them: 0 .. SettingCount - 1.
inline std::vector<std::int32_t> AllSettings() {
  std::vector<std::int32_t> settings(SettingCount);
  std::iota(settings.begin(), settings.end(), 0);
  return settings;
}

// Rates: the six settings' rates as the program's table (analysis/SettingRates.inc).
enum class Format { Table, Csv, Json, Rates };

// What the program is asked to do.
enum class Action {
  Report,      // play the run (or, with Batches, a range of it) and write the report (or batch file)
  BatchCount,  // write the number of batches per setting of the run and end
  Merge,       // read batch files and write the report of their run
  Guess,       // the probability of each setting from a period's counts
  Help,
};

struct StatsOptions {
  Action Do = Action::Report;
  std::vector<std::int32_t> Settings = AllSettings();
  std::uint64_t Pulls = 10'000'000;  // lever pulls per setting
  std::uint64_t Seed = 1;
  int Threads = 1;
  Format Output = Format::Table;
  std::optional<BatchRange> Batches;  // only these batches, written as a batch file
  std::vector<std::string> Files;     // the batch files to merge
  PeriodCounts Period;                // what guess was told was counted
  std::optional<SettingPrior> Prior;  // the setting mix guess starts from, if given
};

// Reads the arguments after the program name. Throws std::invalid_argument with a message
// for the user on anything it does not understand.
StatsOptions ParseOptions(const std::vector<std::string>& args, int defaultThreads);

extern const char* const UsageText;

}  // namespace velmora::stats
