// velmora-snapshot OUTPUT_DIR
// The picture of the machine at the top of the README and in the desktop metadata: the real
// machine window, drawn headless on virtual time, after a player's first BIG and a few games
// more, written as OUTPUT_DIR/velmora.png. The same every run, so the committed picture is
// exactly this output.
#include <SDL.h>
#include <cairo.h>

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/Unit1.h"
#include "menu/Members.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/FakeAudioDevice.h"
#include "platform/Folders.h"
#include "platform/Fonts.h"

namespace {

using namespace velmora;
namespace fs = std::filesystem;

// The play period's seed comes from the clock: this one gives an early BIG.
constexpr std::int64_t StartSeconds = 1'765'000'000;
// Games after the end of the first BIG, so the history and the graph have something to show.
constexpr int GamesAfterBig = 6;

void Frame(TForm1& form) {
  bool done = true;
  form.AppIdle(&form, done);
}

void PlayUntil(TForm1& form, const std::function<bool()>& reached) {
  for (long frame = 0; !reached(); ++frame) {
    if (frame > 5'000'000 || Machine.Playing != 1) throw std::runtime_error("the play period did not get there");
    if (Machine.Credit < 100) Machine.Credit += 1000;  // no game over in the picture
    Frame(form);
  }
}

void WritePng(TForm& form, const std::string& path) {
  SDL_Surface* image =
      SDL_CreateRGBSurfaceWithFormat(0, form.Width(), form.Canvas()->Height(), 32, SDL_PIXELFORMAT_XRGB8888);
  if (!image) throw std::runtime_error(SDL_GetError());
  form.RenderTo(image);
  // Cairo's RGB24 is the same 32-bit x-R-G-B word.
  cairo_surface_t* picture = cairo_image_surface_create_for_data(static_cast<unsigned char*>(image->pixels),
                                                                 CAIRO_FORMAT_RGB24, image->w, image->h, image->pitch);
  const cairo_status_t status = cairo_surface_write_to_png(picture, path.c_str());
  cairo_surface_destroy(picture);
  SDL_FreeSurface(image);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + path);
}

void Snapshot(const fs::path& output) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  InstallClock(std::make_shared<VirtualClock>(1000, StartSeconds));
  const auto audio = std::make_shared<FakeAudio>();  // silent, and the same every run
  SetAudioDeviceFactory(audio->Factory());
  // Records go to a folder of the run's own and are never saved anywhere that matters.
  const fs::path scratch = fs::temp_directory_path() / ("velmora-snapshot-" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  SetFolders(scratch.string() + "/", VELMORA_RESOURCES_DIR "/", scratch.string() + "/");

  {
    TApplication application;
    application.Title = "ぱちすろ \"ベルモラ\"";
    application.ShowMainForm = false;
    application.MessageBoxHook = [](const MessageBoxRequest&) -> std::optional<int> { return IDNO; };
    RequireFonts();
    auto form = std::make_unique<TForm1>();
    application.MainForm = form.get();

    Members[0] = TSetMember{"Velmora", 0, 777, 0, NoSetting, 0, 0, true, {}};
    SelectedMember = 0;
    form->Show();
    Machine.Playing = 1;
    form->StartPlay();
    WORD autoPlay = 'A';
    form->FormKeyDown(form.get(), autoPlay, 0);

    PlayUntil(*form, [] { return Machine.BigCount >= 1; });
    PlayUntil(*form, [] { return Machine.BigGamesLeft == NoBonusGames && Machine.JacGamesLeft == NoBonusGames; });
    const std::int32_t games = Machine.PlayCount;
    PlayUntil(*form, [games] { return Machine.PlayCount >= games + GamesAfterBig; });
    form->FormKeyDown(form.get(), autoPlay, 0);  // auto play off: the game in play is the last
    PlayUntil(*form, [&form] {
      // Its reels stopped by hand, left to right, as soon as the machine takes each press.
      static constexpr WORD StopKeys[3] = {'B', 'N', 'M'};
      for (int reel = 0; reel < 3 && Machine.Judged == 0; ++reel)
        if (Machine.ReelStopped[reel] == 0) {
          WORD key = StopKeys[reel];
          form->FormKeyDown(form.get(), key, 0);
          break;
        }
      return Machine.Judged == 1;
    });
    for (int i = 0; i < 30; ++i) Frame(*form);

    fs::create_directories(output);
    WritePng(*form, (output / "velmora.png").string());
    Machine.Playing = 0;
    form.reset();
  }
  SetAudioDeviceFactory(nullptr);
  fs::remove_all(scratch);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velmora-snapshot OUTPUT_DIR\n");
    return 2;
  }
  try {
    Snapshot(argv[1]);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmora-snapshot: %s\n", e.what());
    return 1;
  }
}
