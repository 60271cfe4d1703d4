// Games per second of the machine window's fast-forward, on one core: a practice period at
// setting 6 in the real window (SDL's dummy drivers, the virtual clock, a fake sound device, a
// fresh folder for the records), fast-forwarded from its start to its goal on plays; everything
// the fast-forward does is timed, its record of play handed to the window included.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>

#include "app/Unit1.h"
#include "menu/Members.h"
#include "platform/Application.h"
#include "platform/AudioDevice.h"
#include "platform/Clock.h"
#include "platform/FakeAudioDevice.h"
#include "platform/Folders.h"

namespace {

using namespace velmora;

void BM_FastForward(benchmark::State& state) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("velmora-bench-" + std::to_string(std::random_device{}()));
  fs::create_directories(folder / "records");
  SetFolders(folder.string() + "/", folder.string() + "/", (folder / "records").string() + "/");
  InstallClock(std::make_shared<VirtualClock>());
  auto audio = std::make_shared<FakeAudio>();
  SetAudioDeviceFactory(audio->Factory());
  {
    TApplication app;
    // The goal's box is answered but not with OK: the period runs on, and the next one starts afresh.
    app.MessageBoxHook = [](const MessageBoxRequest&) -> std::optional<int> { return IDNO; };
    TForm1 form;
    app.MainForm = &form;
    Members[0] = TSetMember{};
    Members[0].Name = "Bench";
    Members[0].Set = true;
    SelectedMember = 0;
    form.Show();
    std::uint64_t games = 0;
    std::int64_t seconds = 1'700'000'000;
    for (auto _ : state) {
      InstallClock(std::make_shared<VirtualClock>(1000, seconds++));
      Machine.Playing = 1;
      form.StartPractice(0, {5});
      form.FastForward({FastForwardMostGames});
      const auto start = std::chrono::steady_clock::now();
      bool done = true;
      form.AppIdle(&form, done);
      state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      games += form.LastFastForward()->Games;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(games));
  }
  SetAudioDeviceFactory(nullptr);
  InstallClock(nullptr);
  SetFolders("", "", "");
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}
BENCHMARK(BM_FastForward)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
