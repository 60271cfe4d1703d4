// The machine full screen (F11, Alt+Enter): its picture at the largest whole scale the display
// holds, centred on black, input and pointer moves in its own coordinates, the data window
// beside the picture where the display has room, and back to its window where it was. The
// headless display is 1024x768.
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/DataWindow.h"
#include "app/MachineWindowFixture.h"
#include "app/WindowPlacement.h"
#include "menu/Unit4.h"
#include "platform/Display.h"
#include "platform/PopupMenu.h"
#include "platform/Screen.h"
#include "support/Snapshot.h"

namespace velmora::test {
namespace {

TEST(FullScreenViewTest, TheLargestWholeScaleCentred) {
  struct Case {
    TPoint client, screen;
    TView view;
  };
  for (const Case& c : {
           Case{{484, 452}, {1920, 1080}, {2, {476, 88}}},
           Case{{484, 452}, {1280, 720}, {1, {398, 134}}},
           Case{{484, 452}, {3840, 2160}, {4, {952, 176}}},
           Case{{321, 452}, {1920, 1080}, {2, {639, 88}}},
           Case{{484, 452}, {400, 300}, {1, {0, 0}}},  // a display smaller than the machine
       })
    EXPECT_EQ(FullScreenView(c.client, c.screen), c.view) << c.screen.X << "x" << c.screen.Y;
}

class FullScreenTest : public MachineWindowTest {
 protected:
  FullScreenTest() {
    StartPeriod();
    form->SetBounds(10, 20);
  }
  ~FullScreenTest() override {
    Members = {};
    SelectedMember = 0;
  }
  // Where the picture lies on the window at 1024x768: 1x, centred.
  static constexpr TPoint Origin{(1024 - FaceWidth) / 2, (768 - FaceHeight) / 2};
  SDL_Surface* Shown() { return SDL_GetWindowSurface(form->Window()); }
  void Click(int x, int y, TMouseButton button = TMouseButton::mbLeft) {
    PushMouseDown(form->WindowId(), x, y, button);
    PushMouseUp(form->WindowId(), x, y, button);
    app->ProcessMessages();
  }
};

TEST_F(FullScreenTest, F11ShowsThePictureCentredOnBlackAndTakesInputInTheMachinesOwnCoordinates) {
  app->SetScale(2);  // the windows at 2x; the display holds the machine at 1x only
  const TPoint windowed = form->ScreenPosition();
  const Shot face = [&] {
    app->SetScale(1);
    Shot shot = TakeShot(*form);
    app->SetScale(2);
    return shot;
  }();
  Key(VK_F11);
  ASSERT_TRUE(form->FullScreen());
  EXPECT_TRUE(form->fullscreen.Checked);
  int w = 0, h = 0;
  SDL_GetWindowSize(form->Window(), &w, &h);
  ASSERT_EQ(w, 1024);
  ASSERT_EQ(h, 768);
  app->ProcessMessages();
  SDL_Surface* shown = Shown();
  int differing = 0, lit = 0;
  for (int y = 0; y < shown->h; ++y)
    for (int x = 0; x < shown->w; ++x) {
      const bool inside = x >= Origin.X && x < Origin.X + FaceWidth && y >= Origin.Y && y < Origin.Y + FaceHeight;
      const std::uint32_t pixel = PixelOf(shown, x, y) & 0xFFFFFF;
      if (inside) differing += pixel != (PixelOf(face.get(), x - Origin.X, y - Origin.Y) & 0xFFFFFF);
      if (!inside) lit += pixel != 0;
    }
  EXPECT_EQ(differing, 0) << "the face at 1x in the middle";
  EXPECT_EQ(lit, 0) << "black around it";

  // A click on the lever pulls it; a key stop puts the pointer on the middle of its button.
  Machine.Credit = 100;
  Click(Origin.X + 33, Origin.Y + 300);
  EXPECT_EQ(Machine.Judged, 0) << "the lever was pulled";
  Machine.SpinFrames = 20;
  Key('B');
  EXPECT_EQ(Machine.StopPressed[0], 1);
  const TRect screen = form->WindowOnScreen();
  EXPECT_EQ(LastCursorPixel(), (TPoint{screen.Left + Origin.X + 102, screen.Top + Origin.Y + 300}));
  // A drag on the face leaves the full-screen window where it is.
  PushMouseDown(form->WindowId(), Origin.X + 250, Origin.Y + 20);
  PushMouseMove(form->WindowId(), Origin.X + 280, Origin.Y + 60, true);
  PushMouseUp(form->WindowId(), Origin.X + 280, Origin.Y + 60);
  app->ProcessMessages();
  EXPECT_EQ(form->ScreenPosition(), windowed);

  // Folded, the picture is centred again.
  Key('V');
  app->ProcessMessages();
  const int left = (1024 - NarrowWidth) / 2;
  EXPECT_EQ(PixelOf(Shown(), left + 5, Origin.Y + 5) & 0xFFFFFF, PixelOf(face.get(), 5, 5) & 0xFFFFFF);
  EXPECT_EQ(PixelOf(Shown(), left + NarrowWidth + 2, Origin.Y + 5) & 0xFFFFFF, 0u);

  // Alt+Enter brings it back to its window, at its place and the windows' scale, folded as it is now.
  PushChord(form->WindowId(), ssAlt, VK_RETURN);
  app->ProcessMessages();
  EXPECT_FALSE(form->FullScreen());
  EXPECT_FALSE(form->fullscreen.Checked);
  EXPECT_EQ(form->ScreenPosition(), windowed);
  SDL_GetWindowSize(form->Window(), &w, &h);
  EXPECT_EQ(w, NarrowWidth * 2);
  EXPECT_EQ(h, FaceHeight * 2);
  Machine.StopPressed = {0, 0, 0};
  Machine.SpinFrames = 20;
  Key('N');
  EXPECT_EQ(LastCursorPos(), (TPoint{form->Left() + 161, form->Top() + 300})) << "the windows' own mapping again";
}

TEST_F(FullScreenTest, TheDataWindowStandsBesideThePictureWhereTheDisplayHasRoomElseWaitsForTheReturn) {
  Key('D');
  ASSERT_TRUE(form->DataWindow()->Visible());
  Key(VK_F11);
  ASSERT_TRUE(form->FullScreen());
  TDataWindow& data = *form->DataWindow();
  const TRect screen = form->WindowOnScreen();
  EXPECT_TRUE(data.Visible());
  EXPECT_EQ(data.Left(), screen.Left + Origin.X + FaceWidth + PairGap);
  EXPECT_EQ(data.Top(), screen.Top + Origin.Y);
  Key(VK_F11);
  EXPECT_TRUE(data.Visible());
  EXPECT_EQ(data.Left(), form->Left() + FaceWidth + PairGap) << "beside the machine in its window again";

  // One the player put elsewhere goes beside the picture too, and back to its place after.
  PushWindowMove(data.WindowId(), {700, 300});
  app->ProcessMessages();
  ASSERT_FALSE(form->DataWindowFollows());
  Key(VK_F11);
  EXPECT_EQ(data.Left(), screen.Left + Origin.X + FaceWidth + PairGap);
  Key(VK_F11);
  EXPECT_EQ(data.ScreenPosition(), (TPoint{700, 300}));
  PushWindowMove(data.WindowId(), {form->Left() + FaceWidth + PairGap, form->Top()});
  app->ProcessMessages();
  ASSERT_TRUE(form->DataWindowFollows());

  // At 2x the data window is wider than the black beside the picture; the desktop has room.
  SetUsableAreaForTesting(Rect(0, 0, 3840, 2160));
  app->SetScale(2);
  Key(VK_F11);
  EXPECT_FALSE(data.Visible());
  EXPECT_TRUE(form->datashow.Checked) << "still asked for";
  Key(VK_F11);
  EXPECT_TRUE(data.Visible());
  EXPECT_EQ(data.Left(), form->Left() + FaceWidth + PairGap);
}

TEST_F(FullScreenTest, BoxesThePopupMenuAndTheScaleKeysInFullScreenAndThePeriodsEnd) {
  Key(VK_F11);
  ASSERT_TRUE(form->FullScreen());
  int boxes = 0;
  app->MessageBoxHook = [&](const MessageBoxRequest&) -> std::optional<int> {
    ++boxes;
    return IDNO;
  };
  Key(VK_ESCAPE);
  EXPECT_EQ(boxes, 1);
  EXPECT_TRUE(form->FullScreen()) << "a box answered No leaves the machine as it was";

  // The popup menu opens where the right button is let go on the screen.
  Click(Origin.X + 400, Origin.Y + 100, TMouseButton::mbRight);
  ASSERT_TRUE(form->PopupMenu1.IsOpen());
  const TRect screen = form->WindowOnScreen();
  EXPECT_EQ(form->PopupMenu1.Window()->Left(), screen.Left + Origin.X + 400);
  EXPECT_EQ(form->PopupMenu1.Window()->Top(), screen.Top + Origin.Y + 100);
  EXPECT_FALSE(form->scale2.Enabled) << "the scale waits for the window";
  form->PopupMenu1.Close();
  form->SetDisplayScale(2);  // where Ctrl+Plus leads
  EXPECT_EQ(app->Scale(), 1);

  // The period ends in full screen: the machine comes back to its window for the next one.
  app->MessageBoxHook = [](const MessageBoxRequest&) -> std::optional<int> { return IDYES; };
  Key(VK_ESCAPE);
  ASSERT_EQ(Machine.Playing, 0);
  EXPECT_FALSE(form->FullScreen());
  EXPECT_FALSE(form->fullscreen.Checked);
  StartPeriod();
  EXPECT_FALSE(form->FullScreen());
  EXPECT_EQ(form->ScreenPosition(), (TPoint{10, 20}));
  int w = 0, h = 0;
  SDL_GetWindowSize(form->Window(), &w, &h);
  EXPECT_EQ(w, FaceWidth);
}

}  // namespace
}  // namespace velmora::test
