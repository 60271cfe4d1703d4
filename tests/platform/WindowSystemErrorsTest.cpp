// The window system's errors end nothing. Needs a real X server, which
// tests/e2e/window_system_errors.sh starts (with a window manager) before it runs these; in the
// unit run, without one, they are skipped.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdlib>

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/WindowSystemErrors.h"

namespace velmora {
namespace {

class WindowSystemErrorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("VELMORA_TEST_X11")) GTEST_SKIP() << "needs the X server of tests/e2e/window_system_errors.sh";
    SDL_setenv("SDL_VIDEODRIVER", "x11", 1);
    app = std::make_unique<TApplication>();
  }
  std::unique_ptr<TApplication> app;
};

TEST_F(WindowSystemErrorsTest, ARequestAboutAWindowThatIsGoneIsCountedAndTheProgramGoesOn) {
  TForm form(nullptr, 60, 40, TBorderStyle::bsNone);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(form.Window(), &info));
  ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
  Display* display = info.info.x11.display;
  // A window of our own, destroyed: the server answers a request about it with BadWindow.
  const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
  XDestroyWindow(display, gone);
  const int before = WindowSystemErrorCount();
  XMapWindow(display, gone);
  XSync(display, False);
  EXPECT_EQ(WindowSystemErrorCount(), before + 1);
}

TEST_F(WindowSystemErrorsTest, AWindowPlacedShownAndHiddenOverAndOverUnderAWindowManagerEndsNothing) {
  // What a storm of presses of a key that opens and closes a window comes to: SDL asks about
  // the frame the manager gave the window, which the manager destroys as the window hides.
  TForm form(nullptr, 120, 80, TBorderStyle::bsSingle);
  for (int i = 0; i < 24; ++i) {
    form.SetBounds(100 + 7 * i, 100 + 3 * i);
    form.Show();
    form.Hide();
    SDL_PumpEvents();
  }
  form.Show();
  app->ProcessMessages();
  EXPECT_TRUE(form.Visible());
  std::printf("the window system's errors counted: %d\n", WindowSystemErrorCount());
}

}  // namespace
}  // namespace velmora
