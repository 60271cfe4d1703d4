#pragma once
// The command line of velmora-stats.

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::stats {

enum class Format { Table, Csv, Json };

struct StatsOptions {
  std::vector<std::int32_t> Settings = {0, 1, 2, 3, 4, 5};  // as the machine holds them, 0..5
  std::uint64_t Pulls = 10'000'000;                        // lever pulls per setting
  std::uint64_t Seed = 1;
  int Threads = 1;
  Format Output = Format::Table;
  bool Help = false;
};

// Reads the arguments after the program name. Throws std::invalid_argument with a message
// for the user on anything it does not understand.
StatsOptions ParseOptions(const std::vector<std::string>& args, int defaultThreads);

extern const char* const UsageText;

}  // namespace velmora::stats
