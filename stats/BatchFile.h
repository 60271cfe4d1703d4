#pragma once
// A batch file holds the tallies of a range of a run's batches, as `velmora-stats --batches`
// writes them (JSON); MergeBatchFiles puts the batches of such files back together into the
// numbers of the whole run, exactly as one run of all batches gives them.

#include <cstdint>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/Statistics.h"

namespace velmora::stats {

// What is wrong with a batch file, or with a set of them.
struct BatchFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What makes batches parts of one run: batches merge only when all of this is equal.
struct RunIdentity {
  std::string Program;                 // name and version of the program that played them
  std::uint64_t Seed = 1;
  std::uint64_t Pulls = 0;             // lever pulls per setting
  std::uint64_t Batches = 0;           // batches per setting, BatchCount(Pulls)
  std::vector<std::int32_t> Settings;  // 0..5, in the run's order
  bool operator==(const RunIdentity&) const = default;
};

// The program's name and version as batch files record it.
std::string ThisProgram();
RunIdentity IdentityOf(std::uint64_t seed, std::uint64_t pulls, const std::vector<std::int32_t>& settings);

struct BatchFile {
  RunIdentity Run;
  BatchRange Range;
  std::vector<std::vector<GameTally>> Tallies;  // per setting of Run.Settings, the range in batch order
  std::string Source;                           // where it was read from, for messages
};

// The most bytes a batch file may hold: twice the largest a run writes (every batch of all six
// settings of the longest run, some 2 GB).
inline constexpr std::uint64_t MaxBatchFileBytes = std::uint64_t{4} << 30;

void WriteBatchFile(std::ostream& out, const BatchFile& file);
// Reads what WriteBatchFile wrote, checking that it is whole and consistent; throws
// BatchFileError saying what is wrong. The stream is read as it comes, and no more than
// `limit` bytes of it; only the tallies are kept, and no more of them than the run has.
BatchFile ReadBatchFile(std::istream& in, std::uint64_t limit = MaxBatchFileBytes);
BatchFile ReadBatchFile(std::string_view text);
// The batch file at `path` (UTF-8), with the path as its Source and in its messages. What is
// no regular file (a folder, a device, a pipe) and a file larger than `limit` are refused
// without being read.
BatchFile ReadBatchFileAt(const std::string& path, std::uint64_t limit = MaxBatchFileBytes);

struct MergedRun {
  RunIdentity Run;
  std::vector<SettingStats> Results;  // as RunStatistics gives them
};
// Merges files of one run that hold each of its batches exactly once, in batch order, so the
// order of the files does not matter. Throws BatchFileError naming the files of another run,
// the overlapping files or the missing batches.
MergedRun MergeBatchFiles(std::vector<BatchFile> files);

}  // namespace velmora::stats
