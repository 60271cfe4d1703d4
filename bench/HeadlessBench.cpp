// Lever pulls per second of the headless rules: one player on one core, by setting, and a
// statistics run on one and on two worker threads (wall-clock time, for the scaling).

#include <benchmark/benchmark.h>

#include "analysis/Statistics.h"

namespace {

using namespace velmora;

// One iteration is one lever pull, judged and counted, as velmora-stats plays them.
void BM_LeverPulls(benchmark::State& state) {
  HeadlessOptions options;
  options.Pace = HeadlessPace::Fast;
  options.Setting = static_cast<std::int32_t>(state.range(0));
  HeadlessPlayer player(options);
  GameTally tally;
  for (auto _ : state) player.Play(1, &tally);
  benchmark::DoNotOptimize(tally.CoinsOut);
  state.SetItemsProcessed(static_cast<std::int64_t>(tally.LeverPulls));
  state.SetLabel("setting " + std::to_string(options.Setting + 1));
}
BENCHMARK(BM_LeverPulls)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// The statistics run, batches spread over the worker threads.
void BM_RunStatistics(benchmark::State& state) {
  StatsRequest request;
  request.Settings = {2, 3};
  request.Pulls = 1'000'000;
  request.Threads = static_cast<int>(state.range(0));
  std::uint64_t pulls = 0;
  for (auto _ : state) {
    const auto results = RunStatistics(request);
    for (const auto& r : results) pulls += r.Total.LeverPulls;
    benchmark::DoNotOptimize(results.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(pulls));
}
BENCHMARK(BM_RunStatistics)->ArgName("threads")->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
