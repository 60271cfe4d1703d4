// The fast pace of the headless player against the frame-by-frame reference, game by game, over
// many games of every setting (a release build; the test suite runs a few thousand):
//   velmora-pace-check [GAMES per setting, default 1000000]
// Each setting runs on a thread of its own. Ends with 1 at the first game that differs.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "players/PaceComparison.h"

int main(int argc, char** argv) {
  using namespace velmora;
  const std::uint64_t games = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1'000'000;
  if (games == 0) {
    std::fprintf(stderr, "usage: velmora-pace-check [GAMES per setting]\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  std::vector<PaceComparison> results(6);
  std::vector<std::thread> threads;
  for (std::int32_t setting = 0; setting < 6; ++setting)
    threads.emplace_back([&results, setting, games] {
      HeadlessOptions options;
      options.Setting = setting;
      options.Start.Seconds = 1'700'000'000 + setting;  // a different generator start for each
      results[static_cast<std::size_t>(setting)] = ComparePaces(options, games);
    });
  for (auto& t : threads) t.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  bool same = true;
  for (std::size_t s = 0; s < results.size(); ++s) {
    const PaceComparison& r = results[s];
    std::printf("setting %zu: %llu games compared, %llu bonuses started: %s\n", s + 1,
                static_cast<unsigned long long>(r.GamesCompared), static_cast<unsigned long long>(r.BonusesStarted),
                r.FirstDifference ? "DIFFERENT" : "the same");
    if (r.FirstDifference) {
      std::printf("  %s\n", r.FirstDifference->c_str());
      same = false;
    }
  }
  std::printf("%.1f s\n", seconds);
  return same ? 0 : 1;
}
