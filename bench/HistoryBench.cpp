// The history's write of one judged game (one transaction in WAL mode), which the machine
// window makes at each judgement: it must stay far below a frame's period.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "history/HistoryRecorder.h"
#include "history/HistoryStore.h"

namespace velmora {
namespace {

void BM_HistoryGameWrite(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("velmora-history-bench-" + std::to_string(std::random_device{}()));
  fs::create_directories(folder);
  {
    HistoryStore store((folder / HistoryFileName).string());
    HistoryRecorder recorder(store);
    recorder.BeginPeriod({0, "Bench"}, false);
    MachineState machine;
    GameRecord game;
    game.Bet = 3;
    std::uint64_t n = 0;
    for (auto _ : state) {
      game.Paid = (++n % 7 == 0) ? 15 : 0;
      game.Started = n % 300 == 0 ? BonusBig : BonusNone;
      recorder.GameJudged(game, machine);
    }
    recorder.EndPeriod(0);
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_HistoryGameWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora
