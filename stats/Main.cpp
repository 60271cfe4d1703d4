// velmora-stats: the machine's own rules in auto play, headless and on simulated time, with
// the numbers players of this genre ask for. The table goes to standard output; a progress
// line goes to standard error while it is a terminal.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <io.h>
#define VELMORA_ISATTY _isatty
#define VELMORA_FILENO _fileno
#else
#include <unistd.h>
#define VELMORA_ISATTY isatty
#define VELMORA_FILENO fileno
#endif

#include "rules/Statistics.h"
#include "stats/StatsOptions.h"
#include "stats/StatsReport.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Rewrites one line on standard error twice a second until stopped.
class ProgressLine {
 public:
  ProgressLine(const std::atomic<std::uint64_t>& done, std::uint64_t total)
      : done_(done), total_(total), start_(Clock::now()), thread_([this] { Run(); }) {}
  ~ProgressLine() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
    std::fprintf(stderr, "\r%*s\r", 79, "");
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(500), [this] { return stop_; })) {
      const std::uint64_t done = done_.load(std::memory_order_relaxed);
      const double seconds = SecondsSince(start_);
      const double perSecond = seconds > 0 ? static_cast<double>(done) / seconds : 0;
      const double left = perSecond > 0 ? static_cast<double>(total_ - done) / perSecond : 0;
      std::fprintf(stderr, "\rvelmora-stats: %5.1f%% of %llu lever pulls, %.2f M/s, %d:%02d left   ",
                   100.0 * static_cast<double>(done) / static_cast<double>(total_),
                   static_cast<unsigned long long>(total_), perSecond / 1e6, static_cast<int>(left) / 60,
                   static_cast<int>(left) % 60);
      std::fflush(stderr);
    }
  }

  const std::atomic<std::uint64_t>& done_;
  const std::uint64_t total_;
  const Clock::time_point start_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace velmora;
  using namespace velmora::stats;
  StatsOptions options;
  try {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), cores);
  } catch (const std::invalid_argument& e) {
    std::cerr << "velmora-stats: " << e.what() << "\nTry velmora-stats --help.\n";
    return 2;
  }
  if (options.Help) {
    std::cout << UsageText;
    return 0;
  }

  std::atomic<std::uint64_t> done{0};
  StatsRequest request;
  request.Settings = options.Settings;
  request.Pulls = options.Pulls;
  request.Seed = options.Seed;
  request.Threads = options.Threads;
  request.Progress = &done;

  const auto start = Clock::now();
  std::vector<SettingStats> results;
  try {
    const bool terminal = VELMORA_ISATTY(VELMORA_FILENO(stderr)) != 0;
    const std::uint64_t total = options.Pulls * options.Settings.size();
    if (terminal) {
      const ProgressLine progress(done, total);
      results = RunStatistics(request);
    } else {
      results = RunStatistics(request);
    }
  } catch (const std::exception& e) {
    std::cerr << "velmora-stats: " << e.what() << '\n';
    return 1;
  }
  const double seconds = SecondsSince(start);

  WriteReport(std::cout, options, results);
  std::cout.flush();
  const auto pulls = static_cast<double>(options.Pulls * options.Settings.size());
  std::fprintf(stderr, "velmora-stats: %.0f lever pulls in %.2f s on %d thread%s, %.2f M lever pulls/s\n", pulls,
               seconds, options.Threads, options.Threads == 1 ? "" : "s", seconds > 0 ? pulls / seconds / 1e6 : 0.0);
  return std::cout ? 0 : 1;
}
