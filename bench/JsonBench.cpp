// Reading a JSON object with very many keys (a batch file damaged or made by something else):
// the time should grow with the keys, not with their square.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "stats/Json.h"

namespace {

void BM_JsonObjectWithManyKeys(benchmark::State& state) {
  std::string text = "{";
  for (std::int64_t i = 0; i < state.range(0); ++i)
    text += "\"key" + std::to_string(i) + "\": " + std::to_string(i) + ",";
  text.back() = '}';
  for (auto _ : state) {
    const velmora::stats::JsonValue v = velmora::stats::ParseJson(text);
    benchmark::DoNotOptimize(v.Members.data());
  }
  state.SetComplexityN(state.range(0));
}
// Fitted to N: a small RMS of the fit means linear time.
BENCHMARK(BM_JsonObjectWithManyKeys)
    ->RangeMultiplier(4)
    ->Range(5'000, 80'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
