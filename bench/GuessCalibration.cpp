// The setting guess against the machine (a release build; the test suite runs a few periods):
//   velmora-guess-calibration [PERIODS per setting and length, default 2000] [THREADS]
// Plays periods of 1,000, 3,000 and 8,000 normal games of each setting, each on a machine of
// its own, guesses each from its counts and prints how often a stated probability came true.
// Ends with 1 when a well-filled tenth is off by more than 5 points, or the most probable
// setting's stated probability and hit rate differ by more than 2 points on average.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "analysis/GuessCalibration.h"

namespace {

using namespace velmora;

void PrintBins(const CalibrationResult& r) {
  std::printf("Stated probability of a setting, in tenths, over every (period, setting) pair:\n\n");
  std::printf("| stated   | mean stated | observed | pairs  |\n|----------|------------:|---------:|-------:|\n");
  for (std::size_t b = 0; b < r.Bins.size(); ++b) {
    const CalibrationBin& bin = r.Bins[b];
    std::printf("| %3zu-%3zu%% | %10.1f%% | %7.1f%% | %6llu |\n", b * 10, b * 10 + 10, bin.MeanStated() * 100,
                bin.Observed() * 100, static_cast<unsigned long long>(bin.Count));
  }
}

void PrintScore(const char* label, const GuessScore& s) {
  std::printf("| %-12s | %7llu | %15.1f%% | %16.1f%% | %14.1f%% | %11.1f%% |\n", label,
              static_cast<unsigned long long>(s.Periods), s.MeanStatedTrue() * 100, s.MeanClaimedTrue() * 100,
              s.MeanStatedTop() * 100, s.TopHitRate() * 100);
}

}  // namespace

int main(int argc, char** argv) {
  CalibrationRequest request;
  if (argc > 1) request.Periods = std::strtoull(argv[1], nullptr, 10);
  const unsigned cores = std::thread::hardware_concurrency();
  request.Threads = argc > 2 ? std::atoi(argv[2]) : static_cast<int>(cores == 0 ? 1 : cores);
  if (request.Periods == 0 || request.Threads < 1 || argc > 3) {
    std::fprintf(stderr, "usage: velmora-guess-calibration [PERIODS per setting and length] [THREADS]\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const CalibrationResult r = RunCalibration(request, MeasuredSettingRates());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::printf("velmora-guess-calibration: %llu periods per setting and length, seed %llu\n\n",
              static_cast<unsigned long long>(request.Periods), static_cast<unsigned long long>(request.Seed));
  PrintBins(r);
  std::printf("\n| normal games | periods | stated, true one | claimed, true one | stated, top one | top one true |\n"
              "|--------------|--------:|-----------------:|------------------:|----------------:|-------------:|\n");
  for (std::size_t l = 0; l < r.ByLength.size(); ++l)
    PrintScore(std::to_string(r.PeriodGames[l]).c_str(), r.ByLength[l]);
  PrintScore("all", r.All);
  std::printf("\nSpread of the periods' counts (variance over mean, 1 for Poisson; the table's is from\n"
              "batches of about a million lever pulls), averaged over the settings:\n\n"
              "| normal games | BIG  | REG  | single | cherry |\n|--------------|-----:|-----:|-------:|-------:|\n");
  for (const auto& s : r.Spreads)
    std::printf("| %-12llu | %4.2f | %4.2f | %6.2f | %6.2f |\n", static_cast<unsigned long long>(s.Games),
                s.Spread[0], s.Spread[1], s.Spread[2], s.Spread[3]);
  std::fprintf(stderr, "velmora-guess-calibration: %.1f s on %d thread%s\n", seconds, request.Threads,
               request.Threads == 1 ? "" : "s");

  const auto faults = CalibrationFaults(r, CalibrationBounds{});
  for (const auto& fault : faults) std::printf("OFF: %s\n", fault.c_str());
  std::printf("\n%s\n", faults.empty() ? "calibrated within the bounds" : "NOT calibrated within the bounds");
  return faults.empty() ? 0 : 1;
}
