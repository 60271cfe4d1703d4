// velmora-stats: the machine's own rules in auto play, headless and on simulated time, with
// the numbers players of this genre ask for. The report (or a batch file) goes to standard
// output and is the same for the same seed wherever it runs; what depends on the computer
// and the moment, the progress line (while standard error is a terminal) and the measured
// speed, goes to standard error.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <functional>
#include <iostream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "analysis/Statistics.h"
#include "platform/Console.h"
#include "stats/BatchFile.h"
#include "stats/GuessReport.h"
#include "stats/StatsOptions.h"
#include "stats/StatsReport.h"

namespace {

using namespace velmora;
using namespace velmora::stats;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// "1:02:03" or "2:03"; "-:--" while there is nothing to go by.
std::string Duration(double seconds) {
  if (!(seconds >= 0) || seconds > 1e8) return "-:--";
  const auto s = static_cast<long long>(seconds);
  char text[32];
  if (s >= 3600)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
  return text;
}

// Rewrites one line on standard error at once and then twice a second until destroyed, then
// clears it. The text comes from `describe`, given what is done and the seconds so far.
class ProgressLine {
 public:
  using Describe = std::function<std::string(std::uint64_t done, double seconds)>;

  ProgressLine(const std::atomic<std::uint64_t>& done, Describe describe)
      : done_(done), describe_(std::move(describe)), start_(Clock::now()), thread_([this] { Run(); }) {}
  ~ProgressLine() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
    std::fprintf(stderr, "\r%*s\r", static_cast<int>(width_), "");
    std::fflush(stderr);
  }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    do {
      const std::string text = describe_(done_.load(std::memory_order_relaxed), SecondsSince(start_));
      // Padded over what the last line left, which may have been longer.
      std::fprintf(stderr, "\r%-*s", static_cast<int>(width_), text.c_str());
      std::fflush(stderr);
      width_ = std::max(width_, text.size());
    } while (!wake_.wait_for(lock, std::chrono::milliseconds(500), [this] { return stop_; }));
  }

  const std::atomic<std::uint64_t>& done_;
  const Describe describe_;
  const Clock::time_point start_;
  std::size_t width_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

// 1234567 as "1,234,567".
std::string Grouped(std::uint64_t n) {
  std::string digits = std::to_string(n), text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

// 1234567 as "1.2 M": short enough that the progress line of a run of billions fits a terminal.
std::string Rounded(double n) {
  const char* const units[] = {"", " k", " M", " G", " T"};
  std::size_t unit = 0;
  while (n >= 1000 && unit + 1 < std::size(units)) {
    n /= 1000;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, unit == 0 ? "%.0f%s" : "%.1f%s", n, units[unit]);
  return text;
}

ProgressLine::Describe PullsProgress(std::uint64_t total) {
  return [total](std::uint64_t done, double seconds) {
    const double perSecond = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    // Rounded up, so the line never says 0:00 while there is still work.
    const double left = perSecond > 0 ? std::ceil(static_cast<double>(total - done) / perSecond) : -1;
    char text[160];
    std::snprintf(text, sizeof text, "velmora-stats: %s of %s lever pulls (%.1f%%), %s a second, %s left",
                  Rounded(static_cast<double>(done)).c_str(), Rounded(static_cast<double>(total)).c_str(),
                  100.0 * static_cast<double>(done) / static_cast<double>(total), Rounded(perSecond).c_str(),
                  Duration(left).c_str());
    return std::string(text);
  };
}

// Runs `work`, with a progress line while standard error is a terminal (a log file or a
// pipe gets none).
template <class Work>
auto WithProgress(const std::atomic<std::uint64_t>& done, const ProgressLine::Describe& describe, Work work) {
  if (!StandardErrorIsTerminal()) return work();
  const ProgressLine line(done, describe);
  return work();
}

// The measured speed, on standard error: it depends on the computer and what else runs on
// it, so it stays out of the report, which must be the same for the same seed.
void ReportSpeed(const std::string& what, std::uint64_t pulls, double seconds, int threads) {
  const double perSecond = seconds > 0 ? static_cast<double>(pulls) / seconds : 0;
  std::fprintf(stderr, "velmora-stats: %s%s lever pulls in %.2f s on %d thread%s, %s a second\n", what.c_str(),
               Grouped(pulls).c_str(), seconds, threads, threads == 1 ? "" : "s", Rounded(perSecond).c_str());
}

StatsRequest RequestOf(const StatsOptions& o, std::atomic<std::uint64_t>& done) {
  StatsRequest request;
  request.Settings = o.Settings;
  request.Pulls = o.Pulls;
  request.Seed = o.Seed;
  request.Threads = o.Threads;
  request.Progress = &done;
  return request;
}

int PlayWholeRun(const StatsOptions& o) {
  std::atomic<std::uint64_t> done{0};
  const StatsRequest request = RequestOf(o, done);
  const std::uint64_t total = o.Pulls * o.Settings.size();
  const auto start = Clock::now();
  const auto results = WithProgress(done, PullsProgress(total), [&] { return RunStatistics(request); });
  const double seconds = SecondsSince(start);
  WriteReport(std::cout, o, results);
  std::cout.flush();
  ReportSpeed("", total, seconds, o.Threads);
  return std::cout ? 0 : 1;
}

int PlayBatchRange(const StatsOptions& o) {
  std::atomic<std::uint64_t> done{0};
  const StatsRequest request = RequestOf(o, done);
  const std::uint64_t total = PullsOfBatches(o.Pulls, *o.Batches) * o.Settings.size();
  const auto start = Clock::now();
  BatchFile file;
  file.Run = IdentityOf(o.Seed, o.Pulls, o.Settings);
  file.Range = *o.Batches;
  file.Tallies = WithProgress(done, PullsProgress(total), [&] { return RunBatches(request, file.Range); });
  const double seconds = SecondsSince(start);
  WriteBatchFile(std::cout, file);
  std::cout.flush();
  const BatchRange r = file.Range;
  const std::string which = r.First == r.Last ? "batch " + std::to_string(r.First)
                                               : "batches " + std::to_string(r.First) + "-" + std::to_string(r.Last);
  ReportSpeed(which + " of " + std::to_string(file.Run.Batches) + ": ", total, seconds, o.Threads);
  return std::cout ? 0 : 1;
}

int MergeFiles(const StatsOptions& o) {
  std::atomic<std::uint64_t> read{0};
  const std::uint64_t count = o.Files.size();
  const auto filesProgress = [count](std::uint64_t done, double) {
    return "velmora-stats: merge: " + std::to_string(done) + " of " + std::to_string(count) + " files read";
  };
  MergedRun merged;
  try {
    merged = WithProgress(read, filesProgress, [&] {
      std::vector<BatchFile> files;
      for (const auto& path : o.Files) {
        files.push_back(ReadBatchFileAt(path));
        ++read;
      }
      return MergeBatchFiles(std::move(files));
    });
  } catch (const BatchFileError& e) {
    std::cerr << "velmora-stats: merge refused: " << e.what() << '\n';
    return 1;
  }
  StatsOptions report = o;
  report.Settings = merged.Run.Settings;
  report.Pulls = merged.Run.Pulls;
  report.Seed = merged.Run.Seed;
  WriteReport(std::cout, report, merged.Results);
  std::cout.flush();
  std::fprintf(stderr, "velmora-stats: merged %llu files: batches 0-%llu of %zu setting%s\n",
               static_cast<unsigned long long>(count), static_cast<unsigned long long>(merged.Run.Batches - 1),
               merged.Run.Settings.size(), merged.Run.Settings.size() == 1 ? "" : "s");
  return std::cout ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  WriteStandardOutputAsIs();
  StatsOptions options;
  try {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), cores);
  } catch (const std::invalid_argument& e) {
    std::cerr << "velmora-stats: " << e.what() << "\nTry velmora-stats --help.\n";
    return 2;
  }
  try {
    switch (options.Do) {
      case Action::Help: std::cout << UsageText; return std::cout ? 0 : 1;
      case Action::BatchCount: std::cout << BatchCount(options.Pulls) << '\n'; return std::cout ? 0 : 1;
      case Action::Merge: return MergeFiles(options);
      case Action::Guess:
        WriteGuess(std::cout, options.Output, options.Period,
                   SettingProbabilities(options.Period, options.Prior.value_or(SettingPrior::Equal())),
                   MeasuredSettingRates(), options.Prior);
        return std::cout.flush() ? 0 : 1;
      case Action::Report: return options.Batches ? PlayBatchRange(options) : PlayWholeRun(options);
    }
  } catch (const std::exception& e) {
    std::cerr << "velmora-stats: " << e.what() << '\n';
  }
  return 1;
}
