// The machine and the menu at 2x and 3x: the face is the 1x picture magnified pixel for
// pixel, the menu's text is set at the scaled size, the mouse works as at 1x, and the
// player's choice of scale is offered, applied and kept.
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "app/DisplayScale.h"
#include "app/MachineWindowFixture.h"
#include "menu/SettingsFile.h"
#include "menu/Unit4.h"
#include "platform/AtomicFile.h"
#include "platform/Display.h"
#include "platform/IniFile.h"
#include "platform/Screen.h"
#include "support/Snapshot.h"

namespace velmora::test {
namespace {

Uint32 At(SDL_Surface* s, int x, int y) { return PixelOf(s, x, y); }

// Pixels of the scaled shot that are not the 1x pixel they stand for, outside the masked boxes.
int DifferencesOutside(SDL_Surface* one, SDL_Surface* scaled, int scale, const std::vector<TRect>& masked) {
  int differing = 0;
  for (int y = 0; y < scaled->h; ++y)
    for (int x = 0; x < scaled->w; ++x) {
      const int ox = x / scale, oy = y / scale;
      const bool inMask = std::any_of(masked.begin(), masked.end(), [&](const TRect& r) {
        return ox >= r.Left && ox < r.Right && oy >= r.Top && oy < r.Bottom;
      });
      if (!inMask && At(scaled, x, y) != At(one, ox, oy)) ++differing;
    }
  return differing;
}

class ScaledWindowsTest : public MachineWindowTest {
 protected:
  ScaledWindowsTest() { StartPeriod(); }
  // A point of the window as the window system reports it at the scale: the last screen
  // pixel of the square the point covers.
  static int Px(int v, int scale) { return v * scale + scale - 1; }
  void Click(int x, int y, int scale) {
    PushMouseDown(form->WindowId(), Px(x, scale), Px(y, scale));
    PushMouseUp(form->WindowId(), Px(x, scale), Px(y, scale));
    app->ProcessMessages();
  }
};

TEST_F(ScaledWindowsTest, TheMachineAtEveryScaleIsItsPictureMagnifiedPixelForPixel) {
  for (int i = 0; i < 40; ++i) Frame();  // the lamps and counters of a period in play
  const Shot one = TakeShot(*form);
  for (const int scale : {2, 3}) {
    app->SetScale(scale);
    const Shot scaled = TakeShot(*form);
    ASSERT_EQ(scaled->w, FaceWidth * scale);
    EXPECT_EQ(DifferencesOutside(one.get(), scaled.get(), scale, {}), 0) << scale << "x: the face has no text";
  }
}

TEST_F(ScaledWindowsTest, TheMenusTextIsSetAtTwiceTheSizeAndEverythingElseMagnified) {
  TForm4& menu = *Form4;
  menu.Show();
  const Shot one = TakeShot(menu);
  app->SetScale(2);
  const Shot two = TakeShot(menu);
  // Every control of the menu shows text: their boxes are masked, the wall and pictures not.
  std::vector<TRect> textBoxes;
  for (const TControl* c : menu.Controls())
    if (c->Visible()) textBoxes.push_back(Rect(c->Left, c->Top, c->Left + c->Width, c->Top + c->Height));
  EXPECT_EQ(DifferencesOutside(one.get(), two.get(), 2, textBoxes), 0);
  // The start button's caption: the same colours, twice as wide and high, not squares.
  const TRect button = Rect(menu.Panel1.Left + 4, menu.Panel1.Top + 4, menu.Panel1.Left + menu.Panel1.Width - 4,
                            menu.Panel1.Top + menu.Panel1.Height - 4);
  const TRect small = InkBox(one.get(), button, PixelOf(one.get(), button.Left, button.Top));
  const TRect big = InkBox(two.get(), Rect(button.Left * 2, button.Top * 2, button.Right * 2, button.Bottom * 2),
                            PixelOf(two.get(), button.Left * 2, button.Top * 2));
  EXPECT_NEAR(big.Width(), small.Width() * 2, 4);
  EXPECT_NEAR(big.Height(), small.Height() * 2, 3);
  int squares = 0, blocky = 0;
  for (int y = big.Top; y + 1 < big.Bottom; y += 2)
    for (int x = big.Left; x + 1 < big.Right; x += 2, ++squares) {
      const Uint32 p = At(two.get(), x, y);
      blocky += p == At(two.get(), x + 1, y) && p == At(two.get(), x, y + 1) && p == At(two.get(), x + 1, y + 1);
    }
  EXPECT_LT(blocky, squares * 9 / 10) << "the caption is made of 2x2 squares: magnified, not set at the size";
}

TEST_F(ScaledWindowsTest, TheMouseWorksAtEveryScaleAsAt1x) {
  for (const int scale : {1, 2, 3}) {
    SCOPED_TRACE(std::to_string(scale) + "x");
    app->SetScale(scale);
    form->SetBounds(10, 20);

    // The lever starts a game, and with the assist the pointer goes to the left stop button.
    Machine.Judged = 1;
    Machine.Credit = 100;
    SetCursorPos(0, 0);
    Click(33, 300, scale);
    EXPECT_EQ(Machine.Judged, 0) << "the lever was pulled";
    EXPECT_EQ(LastCursorPos(), (TPoint{form->Left() + 102, form->Top() + 300}));

    // A stop button stops its reel and the pointer goes on to the next one.
    Machine.ReelStopped = {0, 0, 0};
    Machine.StopPressed = {0, 0, 0};
    Machine.SpinFrames = 20;
    Click(102, 300, scale);
    EXPECT_EQ(Machine.StopPressed[0], 1);
    EXPECT_EQ(LastCursorPos(), (TPoint{form->Left() + 161, form->Top() + 300}));
    // The pointer is moved onto the middle of the square that point covers, in screen pixels.
    const Uint32 windowId = form->WindowId();
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(form->Window(), &wx, &wy);
    PushMouseMove(windowId, (form->Left() + 161) * scale + scale / 2 - wx, (form->Top() + 300) * scale + scale / 2 - wy);
    app->ProcessMessages();
    EXPECT_EQ(Screen->Cursor(), crPointingHand) << "where the pointer went is over the middle stop button";

    // A drag on the face moves the window by as much as the pointer went, in the window's units.
    Machine.ReelStopped = {1, 1, 1};
    PushMouseDown(windowId, Px(250, scale), Px(20, scale));
    PushMouseMove(windowId, Px(280, scale), Px(10, scale), true);
    PushMouseUp(windowId, Px(280, scale), Px(10, scale));
    app->ProcessMessages();
    EXPECT_EQ(form->Left(), 40);
    EXPECT_EQ(form->Top(), 10);
    SDL_GetWindowPosition(form->Window(), &wx, &wy);
    EXPECT_EQ(wx, 40 * scale);
  }
}

TEST_F(ScaledWindowsTest, FoldingThePanelBetweenGamesPresentsOnlyWhatLiesInsideTheWindow) {
  // The window system refuses an update past a window's edge (X11 ends the program), and
  // the data panel's counters, history and graph are drawn on the canvas while it is folded.
  for (const int scale : {1, 2, 3}) {
    SCOPED_TRACE(std::to_string(scale) + "x");
    app->SetScale(scale);
    std::vector<std::string> outside;
    form->PresentHook = [&](const std::vector<TRect>& pixels) {
      for (const TRect& r : pixels)
        if (r.Left < 0 || r.Top < 0 || r.Right > form->Width() * scale || r.Bottom > form->Height() * scale)
          outside.push_back(std::to_string(r.Left) + "," + std::to_string(r.Top) + "-" + std::to_string(r.Right) +
                            "," + std::to_string(r.Bottom) + " in a window " + std::to_string(form->Width()) +
                            " wide");
    };
    auto playGames = [&](int games) {
      const int until = form->Judgements + games;
      for (int i = 0; i < 20000 && form->Judgements < until && Machine.Playing == 1; ++i) Frame();
      EXPECT_GE(form->Judgements, until) << "auto play went on";
    };
    Machine.Credit = 500;
    Key('A');
    playGames(3);
    Key('V');
    ASSERT_EQ(form->Width(), NarrowWidth);
    playGames(6);
    Key('V');
    ASSERT_EQ(form->Width(), FaceWidth);
    playGames(3);
    Key('V');
    playGames(2);
    Key('A');
    PlayUntilJudged();
    Key('V');
    app->ProcessMessages();
    EXPECT_TRUE(outside.empty()) << outside.size() << " updates past the edge, the first " << outside.front();

    // Unfolded, the window shows the panel as it was drawn meanwhile, pixel for pixel.
    SDL_Surface* shown = SDL_GetWindowSurface(form->Window());
    const Shot expected = TakeShot(*form);
    ASSERT_EQ(shown->w, expected->w);
    int differing = 0;
    for (int y = 0; y < shown->h; ++y)
      for (int x = 0; x < shown->w; ++x) differing += (PixelOf(shown, x, y) & 0xFFFFFF) != (PixelOf(expected.get(), x, y) & 0xFFFFFF);
    EXPECT_EQ(differing, 0);
    form->PresentHook = nullptr;
  }
}

TEST_F(ScaledWindowsTest, TheScaleIsOfferedAppliedAndKeptAsThePlayerChoosesIt) {
  SetUsableAreaForTesting(Rect(0, 0, 1920, 1080));
  form->PopupMenu1.Popup(10, 10);  // the items are brought up to date as it opens
  form->PopupMenu1.Close();
  ASSERT_EQ(form->scale.Items.size(), 4u);
  EXPECT_TRUE(form->scale1.Checked);
  EXPECT_TRUE(form->scale2.Enabled);
  EXPECT_FALSE(form->scale3.Enabled) << "1356 pixels high is more than the screen";

  form->scale2.Click();
  EXPECT_EQ(app->Scale(), 2);
  EXPECT_TRUE(form->scale2.Checked);
  EXPECT_FALSE(form->scale1.Checked);
  app->WaitUntil(timeGetTime() + 1000);  // kept once the player has stopped choosing
  EXPECT_EQ(ReadDisplayScale(TIniFile(SettingsFilePath())), 2);
  EXPECT_EQ(TIniFile(SettingsFilePath()).ReadString("Member1", "Scale", "none"), "none") << "not a player's";

  // Ctrl+Plus and Ctrl+Minus in either window; beyond what the screen takes, nothing.
  auto press = [&](unsigned window, SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = window;
    e.key.keysym.sym = key;
    e.key.keysym.mod = KMOD_LCTRL;
    SDL_PushEvent(&e);
    app->ProcessMessages();
  };
  press(form->WindowId(), SDLK_PLUS);
  EXPECT_EQ(app->Scale(), 2);
  press(Form4->WindowId(), SDLK_MINUS);
  EXPECT_EQ(app->Scale(), 1);
  EXPECT_TRUE(form->scale1.Checked);
  press(Form4->WindowId(), SDLK_KP_PLUS);
  EXPECT_EQ(app->Scale(), 2);
  app->WaitUntil(timeGetTime() + 1000);
  EXPECT_EQ(ReadDisplayScale(TIniFile(SettingsFilePath())), 2);
}

// Ctrl+Plus (+1) or Ctrl+Minus (-1) pressed in a window, queued as the window system queues it.
void QueueScaleKey(unsigned window, int step) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = window;
  e.key.keysym.sym = step > 0 ? SDLK_PLUS : SDLK_MINUS;
  e.key.keysym.mod = KMOD_LCTRL;
  SDL_PushEvent(&e);
}

TEST_F(ScaledWindowsTest, CtrlMinusStepsDownFromAScaleTheScreenCannotHoldAndCtrlPlusStaysWithinIt) {
  // Shown at 4x on a screen that holds the machine at 2x at most (a smaller screen since).
  SetUsableAreaForTesting(Rect(0, 0, 1920, 1080));
  app->SetScale(4);
  form->PopupMenu1.Popup(10, 10);
  form->PopupMenu1.Close();
  EXPECT_TRUE(form->scale4.Checked);
  EXPECT_TRUE(form->scale3.Enabled) << "a step down is offered, though the screen cannot hold it either";
  const struct {
    int step, expected;
  } steps[] = {{-1, 3}, {+1, 3}, {-1, 2}, {+1, 2}, {-1, 1}, {-1, 1}, {+1, 2}};
  for (const auto& s : steps) {
    QueueScaleKey(form->WindowId(), s.step);
    app->ProcessMessages();
    EXPECT_EQ(app->Scale(), s.expected) << "after " << (s.step > 0 ? "Ctrl+Plus" : "Ctrl+Minus");
  }
}

int saves = 0;
void CountSaves(ReplaceStep step) { saves += step == ReplaceStep::Starting ? 1 : 0; }

TEST_F(ScaledWindowsTest, ABurstOfScaleStepsChangesTheWindowsOnceAndIsSavedOnceTheStepsStop) {
  SetUsableAreaForTesting(Rect(0, 0, 3840, 2160));
  saves = 0;
  SetReplaceStepHook(CountSaves);
  struct Unhook {
    ~Unhook() { SetReplaceStepHook(nullptr); }
  } unhook;
  int presents = 0;
  form->PresentHook = [&](const std::vector<TRect>&) { ++presents; };

  // 800 steps queued at once, up and down by turns, and one more up: 2x in the end.
  for (int i = 0; i < 800; ++i) QueueScaleKey(i % 2 == 0 ? form->WindowId() : Form4->WindowId(), i % 2 == 0 ? +1 : -1);
  QueueScaleKey(form->WindowId(), +1);
  app->ProcessMessages();
  EXPECT_EQ(app->Scale(), 2);
  EXPECT_LE(presents, 2) << "the machine was laid out again for every step";
  EXPECT_EQ(saves, 0) << "saved before the steps stopped";
  app->WaitUntil(timeGetTime() + 1000);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(ReadDisplayScale(TIniFile(SettingsFilePath())), 2);

  // A key held down: a step every 30 ms, each in a pass of its own, then one save.
  for (int i = 0; i < 20; ++i) {
    QueueScaleKey(form->WindowId(), i < 10 ? +1 : -1);
    app->WaitUntil(timeGetTime() + 30);
  }
  EXPECT_EQ(saves, 1);
  app->WaitUntil(timeGetTime() + 1000);
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(ReadDisplayScale(TIniFile(SettingsFilePath())), 1);
  form->PresentHook = nullptr;
}

TEST_F(ScaledWindowsTest, AnEndSignalBehindQueuedScaleStepsEndsTheProgramWithoutThem) {
  // The signal comes during a play period: the period ends on the way, pumping messages.
  SetUsableAreaForTesting(Rect(0, 0, 3840, 2160));
  for (int i = 0; i < 800; ++i) QueueScaleKey(form->WindowId(), i % 2 == 0 ? +1 : -1);
  QueueScaleKey(form->WindowId(), +1);
  std::raise(SIGTERM);
  app->ProcessMessages();
  EXPECT_TRUE(app->Terminated());
  EXPECT_EQ(app->Scale(), 1) << "the windows were resized on the way out";
}

TEST_F(ScaledWindowsTest, AtStartAScaleKeptInTheSettingsIsCappedToWhatTheScreenHolds) {
  const struct {
    const char* kept;  // the Display section's Scale, if any
    TRect screen;
    int expected;
  } cases[] = {
      {"4", Rect(0, 0, 1920, 1080), 2}, {"3", Rect(0, 0, 1920, 1080), 2}, {"2", Rect(0, 0, 1920, 1080), 2},
      {"4", Rect(0, 0, 1024, 768), 1},  {"1", Rect(0, 0, 3840, 2160), 1}, {"3", Rect(0, 0, 3840, 2160), 3},
      // None kept, or none the program has: the largest that fits with a margin, as at first.
      {nullptr, Rect(0, 0, 3840, 2160), 4}, {nullptr, Rect(0, 0, 1920, 1080), 2}, {"9", Rect(0, 0, 2560, 1440), 2},
      {"0", Rect(0, 0, 1366, 768), 1},
  };
  for (const auto& c : cases) {
    SetUsableAreaForTesting(c.screen);
    const std::string file = c.kept ? std::string("[Display]\r\nScale=") + c.kept + "\r\n" : "";
    EXPECT_EQ(ScaleAtStart(TIniFile("Velmora.ini", file)), c.expected)
        << (c.kept ? c.kept : "none") << " on " << c.screen.Width() << "x" << c.screen.Height();
  }
}

TEST_F(ScaledWindowsTest, AtFirstStartTheLargestScaleThatFitsTheScreenWithAMargin) {
  struct Case {
    TRect screen;
    int expected;
  };
  const Case cases[] = {
      {Rect(0, 0, 1024, 768), 1}, {Rect(0, 0, 1366, 768), 1},  {Rect(0, 27, 1920, 1080), 2},
      {Rect(0, 0, 2560, 1440), 2}, {Rect(0, 0, 2880, 1800), 3}, {Rect(0, 0, 3840, 2160), 4},
      {Rect(0, 0, 7680, 4320), 4},
  };
  for (const Case& c : cases) {
    SetUsableAreaForTesting(c.screen);
    EXPECT_EQ(app->LargestScaleFitting(FaceWidth, FaceHeight, true), c.expected) << c.screen.Width() << "x" << c.screen.Height();
  }
}

}  // namespace
}  // namespace velmora::test
