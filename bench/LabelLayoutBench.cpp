// Breaking a long caption into the lines of a word-wrapped label: the time should grow with
// the caption's length alone, however many characters a line holds. The narrow label is the
// menu's instructions; the wide one takes whole kilobytes on a line.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Label.h"

namespace {

using namespace velmora;

void BM_WrapCaption(benchmark::State& state) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  TApplication application;
  const int width = static_cast<int>(state.range(1));
  TForm form(nullptr, 400, 200, TBorderStyle::bsSingle);
  TLabel label(&form, 0, 0, width, 55);
  label.SetFont(TFont{FontFace::Proportional, 13, clYellow});
  label.SetWordWrap(true);
  std::string caption;
  for (std::int64_t i = 0; i < state.range(0); ++i) caption += i % 7 == 6 ? "。" : "あ";
  std::size_t lines = 0;
  for (auto _ : state) {
    label.SetCaption(caption);
    lines = label.Lines().size();
    label.SetCaption("");
    benchmark::DoNotOptimize(label.Lines().size());  // the label keeps its lines until this
  }
  state.SetComplexityN(state.range(0));
  state.SetLabel(std::to_string(lines) + " lines");
}
BENCHMARK(BM_WrapCaption)
    ->ArgsProduct({{1024, 4096, 16384}, {337}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_WrapCaption)
    ->ArgsProduct({{1024, 2048, 4096}, {1 << 20}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
