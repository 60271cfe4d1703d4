// The windows at an integer scale: pictures magnified pixel for pixel, text set at the scaled
// size, input and positions in the windows' own 1x coordinates, windows kept on the screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "platform/Bitmap.h"
#include "platform/Display.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Pixels.h"
#include "platform/Screen.h"
#include "support/Snapshot.h"
#include "support/Support.h"

namespace velmora {
namespace {

using test::InkBox;
using test::TakeShot;
using Surface = test::Shot;

Surface NewSurface(int w, int h) {
  return {SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888), &SDL_FreeSurface};
}

Uint32 At(SDL_Surface* s, int x, int y) { return test::PixelOf(s, x, y); }

class ScaleTest : public test::HeadlessTest {};

TEST_F(ScaleTest, PicturesAreMagnifiedPixelForPixelAndTextIsSetAtTheScaledSize) {
  // A form with a picture drawn on its canvas and a line of text in a label.
  TForm form(nullptr, 120, 60, TBorderStyle::bsNone);
  TBitmap picture(40, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) picture.Canvas()->SetPixel(x, y, RGB(x * 6, y * 12, (x * y) % 256));
  form.Canvas()->Draw(5, 7, picture);
  form.Canvas()->Pen.Color = clRed;
  form.Canvas()->MoveTo(0, 50);
  form.Canvas()->LineTo(119, 50);
  TLabel label(&form, 60, 5, 60, 40);
  label.SetFont(TFont{FontFace::Proportional, 16, clBlack});
  label.SetColor(clWhite);
  label.SetCaption("ベル");
  const TRect textBox = Rect(60, 5, 120, 45);

  const Surface one = TakeShot(form);
  for (const int scale : {2, 3}) {
    SCOPED_TRACE(scale);
    app->SetScale(scale);
    const Surface scaled = TakeShot(form);
    ASSERT_EQ(scaled->w, 120 * scale);
    // Outside the text's box every pixel is the 1x pixel it stands for.
    int differing = 0;
    for (int y = 0; y < scaled->h; ++y)
      for (int x = 0; x < scaled->w; ++x) {
        const int ox = x / scale, oy = y / scale;
        const bool inText = ox >= textBox.Left && ox < textBox.Right && oy >= textBox.Top && oy < textBox.Bottom;
        if (!inText && At(scaled.get(), x, y) != At(one.get(), ox, oy)) ++differing;
      }
    EXPECT_EQ(differing, 0);
    // The text is set at the scaled size, not magnified: as large, and sharper than squares.
    const Uint32 white = At(one.get(), 61, 6);
    const TRect small = InkBox(one.get(), textBox, white);
    const TRect big = InkBox(scaled.get(), Rect(60 * scale, 5 * scale, 120 * scale, 45 * scale), white);
    EXPECT_NEAR(big.Width(), small.Width() * scale, scale + 1);
    EXPECT_NEAR(big.Height(), small.Height() * scale, scale + 1);
    int blocky = 0, squares = 0;
    for (int y = big.Top; y + scale <= big.Bottom; y += scale)
      for (int x = big.Left; x + scale <= big.Right; x += scale, ++squares) {
        bool same = true;
        for (int dy = 0; dy < scale; ++dy)
          for (int dx = 0; dx < scale; ++dx) same = same && At(scaled.get(), x + dx, y + dy) == At(scaled.get(), x, y);
        blocky += same ? 1 : 0;
      }
    EXPECT_LT(blocky, squares) << "every square of the text is one colour: it was magnified";
  }
}

TEST_F(ScaleTest, InputAndPositionsStayInTheWindowsOwnCoordinates) {
  TForm form(nullptr, 100, 80, TBorderStyle::bsNone);
  std::vector<TPoint> downs, moves;
  form.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) { downs.push_back({x, y}); };
  form.OnMouseMove = [&](TObject*, TShiftState, int x, int y) { moves.push_back({x, y}); };
  form.Show();
  for (const int scale : {1, 2, 3}) {
    SCOPED_TRACE(scale);
    app->SetScale(scale);
    int w = 0, h = 0;
    SDL_GetWindowSize(form.Window(), &w, &h);
    EXPECT_EQ(w, 100 * scale);
    EXPECT_EQ(h, 80 * scale);
    downs.clear();
    moves.clear();
    // Every screen pixel of the square a point covers is that point.
    test::PushMouseDown(form.WindowId(), 30 * scale, 40 * scale + scale - 1);
    test::PushMouseMove(form.WindowId(), 99 * scale + scale - 1, 0);
    app->ProcessMessages();
    EXPECT_EQ(downs, (std::vector<TPoint>{{30, 40}}));
    EXPECT_EQ(moves, (std::vector<TPoint>{{99, 0}}));
    // A position set is a position read, in the same units.
    form.SetBounds(20, 30);
    EXPECT_EQ(form.Left(), 20);
    EXPECT_EQ(form.Top(), 30);
    int x = 0, y = 0;
    SDL_GetWindowPosition(form.Window(), &x, &y);
    EXPECT_EQ(x, 20 * scale);
    EXPECT_EQ(y, 30 * scale);
  }
}

TEST_F(ScaleTest, AWindowIsPlacedWithItsTitleAndTopRowOnTheUsableScreen) {
  struct Case {
    const char* name;
    TRect client;  // where the window would be, in screen pixels
    TRect usable;
    TFrame frame;
    int step;
    TPoint expected;
  };
  const TRect small = Rect(0, 0, 640, 400), panelAbove = Rect(0, 27, 1920, 1080);
  const Case cases[] = {
      {"fits: stays", Rect(100, 50, 584, 502), Rect(0, 0, 1024, 768), {}, 1, {100, 50}},
      {"too far right and down: moved in", Rect(900, 700, 1384, 1152), Rect(0, 0, 1024, 768), {}, 1, {540, 316}},
      {"taller than the screen: top row on it", Rect(50, -80, 534, 372), small, {}, 1, {50, 0}},
      {"larger both ways: top-left on it", Rect(-30, 200, 938, 1104), small, {}, 1, {0, 0}},
      {"below a panel", Rect(10, 0, 978, 904), panelAbove, {}, 1, {10, 27}},
      {"the title bar on the screen too", Rect(10, 5, 503, 309), Rect(0, 0, 640, 400), {2, 30, 2, 2}, 1, {10, 30}},
      {"at whole units of the scale", Rect(101, 51, 1069, 955), panelAbove, {}, 2, {100, 50}},
      {"at whole units, below the panel", Rect(0, 0, 968, 904), panelAbove, {}, 2, {0, 28}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeptOnScreen(c.client, c.usable, c.frame, c.step), c.expected) << c.name;
  EXPECT_EQ(CentredOnScreen(484, 452, Rect(0, 0, 1024, 768), {}, 1), (TPoint{270, 158}));
  EXPECT_EQ(CentredOnScreen(968, 904, small, {}, 2), (TPoint{0, 0})) << "a window larger than the screen";
}

TEST_F(ScaleTest, FormsStayOnTheScreenWhenShownResizedOrScaled) {
  // The dummy display is 1024x768: at 2x the machine's 484x452 is taller than it.
  TForm form(nullptr, 484, 452, TBorderStyle::bsNone);
  app->SetScale(2);
  form.Show();
  EXPECT_EQ(form.Top(), 0) << "its top row on the screen";
  form.SetBounds(400, 200);  // dragged partly off the screen: allowed
  EXPECT_EQ(form.Left(), 400);
  form.SetWidth(321);  // the narrow window: back on the screen
  EXPECT_LE((form.Left() + 321) * 2, 1024);
  EXPECT_EQ(form.Top(), 0);
  form.SetBounds(300, 100);
  app->SetScale(1);
  app->SetScale(2);
  EXPECT_EQ(form.Top(), 0);
  EXPECT_LE((form.Left() + 321) * 2, 1024);
}

TEST_F(ScaleTest, CursorsAndThePointerFollowTheScale) {
  Screen->SetCursorImage(1, LoadCursorFromResource("Hand_1", 12, 4));
  Screen->SetCursor(1);
  for (const int scale : {1, 2, 3}) {
    app->SetScale(scale);
    EXPECT_EQ(Screen->HotSpotShown(), (TPoint{12 * scale + scale / 2, 4 * scale + scale / 2})) << scale;
    SetCursorPos(100, 50);
    EXPECT_EQ(LastCursorPos(), (TPoint{100, 50})) << scale;
  }
}

TEST_F(ScaleTest, MagnifyingAndReducingGiveThePicturesBack) {
  const Surface small = NewSurface(5, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) reinterpret_cast<Uint32*>(static_cast<Uint8*>(small->pixels) + y * small->pitch)[x] =
        static_cast<Uint32>(x * 40 + y * 7000);
  const Surface big = NewSurface(15, 12), back = NewSurface(5, 4);
  Magnify(small.get(), Rect(0, 0, 5, 4), big.get(), 0, 0, 3);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 15; ++x) ASSERT_EQ(At(big.get(), x, y), At(small.get(), x / 3, y / 3)) << x << "," << y;
  Reduce(big.get(), back.get(), 3);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(At(back.get(), x, y), At(small.get(), x, y));
  // Clipped where the target ends.
  const Surface corner = NewSurface(4, 4);
  Magnify(small.get(), Rect(3, 2, 5, 4), corner.get(), 1, 1, 2);
  EXPECT_EQ(At(corner.get(), 1, 1), At(small.get(), 3, 2));
  EXPECT_EQ(At(corner.get(), 3, 3), At(small.get(), 4, 3));
}

TEST_F(ScaleTest, MagnifyingFillsEveryWholeOrCutSquareAndNothingElse) {
  // Every target pixel is the source pixel whose square it lies in, or untouched: at every
  // scale, at odd columns, with squares cut by each edge of the target and an area reaching
  // past the source.
  constexpr int SourceW = 7, SourceH = 5;
  const Surface small = NewSurface(SourceW, SourceH);
  for (int y = 0; y < SourceH; ++y)
    for (int x = 0; x < SourceW; ++x)
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(small->pixels) + y * small->pitch)[x] =
          static_cast<Uint32>(0x010101 * (1 + x + y * SourceW));
  struct Case {
    int scale, x, y;
    TRect area;
  };
  const Case cases[] = {
      {2, 0, 0, Rect(0, 0, SourceW, SourceH)},
      {3, 1, 2, Rect(0, 0, SourceW, SourceH)},
      {4, -5, -3, Rect(0, 0, SourceW, SourceH)},  // cut on the left and top, within a square
      {4, 19, 9, Rect(1, 1, SourceW, SourceH)},   // cut on the right and bottom
      {5, -7, 11, Rect(2, 0, 6, SourceH)},
      {3, 2, 1, Rect(-2, -1, SourceW + 2, SourceH + 2)},  // only the source's own pixels are drawn
  };
  constexpr Uint32 Untouched = 0xfe00fe;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scale << "x at " << c.x << "," << c.y);
    const Surface big = NewSurface(33, 22);
    SDL_FillRect(big.get(), nullptr, Untouched);
    Magnify(small.get(), c.area, big.get(), c.x, c.y, c.scale);
    int wrong = 0;
    for (int ty = 0; ty < big->h; ++ty)
      for (int tx = 0; tx < big->w; ++tx) {
        // The area's pixel this one stands for (rounded down, also left of or above the area).
        const int sx = c.area.Left + (tx - c.x + c.scale * 100) / c.scale - 100;
        const int sy = c.area.Top + (ty - c.y + c.scale * 100) / c.scale - 100;
        const bool drawn = sx >= std::max(c.area.Left, 0) && sx < std::min(c.area.Right, SourceW) &&
                           sy >= std::max(c.area.Top, 0) && sy < std::min(c.area.Bottom, SourceH);
        wrong += At(big.get(), tx, ty) != (drawn ? At(small.get(), sx, sy) : Untouched);
      }
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
}  // namespace velmora
