#include <gtest/gtest.h>

#include <vector>

#include "platform/Bitmap.h"
#include "platform/Form.h"
#include "platform/ScrollBar.h"
#include "support/Support.h"

namespace velmora {
namespace {

class ScrollBarTest : public test::HeadlessTest {
 protected:
  ScrollBarTest() : form(nullptr, 484, 452, TBorderStyle::bsNone), bar(&form, 332, 380, 106, 19) {
    bar.SetRange(0, 99);
    bar.LargeChange = 10;
    bar.OnChange = [this](TObject* sender) {
      EXPECT_EQ(sender, &bar);
      changes.push_back(bar.Position());
    };
    form.Show();
  }

  // A left click at a point of the bar, in the bar's own coordinates.
  void Click(int x, int y = 9) {
    test::PushMouseDown(form.WindowId(), bar.Left + x, bar.Top + y);
    test::PushMouseUp(form.WindowId(), bar.Left + x, bar.Top + y);
    app->ProcessMessages();
  }

  TForm form;
  TScrollBar bar;
  std::vector<int> changes;
};

TEST_F(ScrollBarTest, KeepsThePositionInItsRangeAndReportsEveryChange) {
  bar.SetPosition(10);
  bar.SetPosition(10);  // no change, no report
  bar.SetPosition(150);
  bar.SetPosition(-3);
  EXPECT_EQ(changes, (std::vector<int>{10, 99, 0}));

  changes.clear();
  bar.SetPosition(50);
  bar.SetRange(1, 10);  // the range moves under the position
  EXPECT_EQ(bar.Position(), 10);
  bar.SetRange(1, 20);
  EXPECT_EQ(bar.Position(), 10);
  EXPECT_EQ(changes, (std::vector<int>{50, 10}));
}

TEST_F(ScrollBarTest, ArrowsStepTrackClicksPageAndTheThumbDrags) {
  bar.SetPosition(50);
  changes.clear();
  Click(104);  // right arrow
  Click(2);    // left arrow
  Click(2);
  EXPECT_EQ(changes, (std::vector<int>{51, 50, 49}));

  changes.clear();
  Click(75);  // track right of the thumb
  Click(22);  // track left of the thumb
  EXPECT_EQ(changes, (std::vector<int>{59, 49}));

  // Dragging the thumb to either end reaches the range's ends.
  bar.SetPosition(0);
  test::PushMouseDown(form.WindowId(), bar.Left + 25, bar.Top + 9);
  test::PushMouseMove(form.WindowId(), bar.Left + 200, bar.Top + 30, true);
  app->ProcessMessages();
  EXPECT_EQ(bar.Position(), 99);
  test::PushMouseMove(form.WindowId(), bar.Left - 50, bar.Top + 9, true);
  test::PushMouseUp(form.WindowId(), bar.Left - 50, bar.Top + 9);
  app->ProcessMessages();
  EXPECT_EQ(bar.Position(), 0);
}

TEST_F(ScrollBarTest, HoldingAnArrowRepeatsUntilReleased) {
  bar.SetPosition(5);
  changes.clear();
  test::PushMouseDown(form.WindowId(), bar.Left + 2, bar.Top + 9);
  app->WaitUntil(timeGetTime() + 600);  // the first repeat after a pause, then quicker ones
  const std::size_t held = changes.size();
  EXPECT_GE(held, 3u);
  test::PushMouseUp(form.WindowId(), bar.Left + 2, bar.Top + 9);
  app->WaitUntil(timeGetTime() + 600);
  EXPECT_EQ(changes.size(), held);
  EXPECT_EQ(bar.Position(), 5 - static_cast<int>(held));
}

TEST_F(ScrollBarTest, TheThumbIsDrawnWhereThePositionIs) {
  auto thumbCentre = [&] {
    // The thumb is the darkest stretch along the bar's middle row, between the arrows.
    TBitmap shot(form.Width(), form.Height());
    form.RenderTo(shot.Canvas()->Surface());
    int first = -1, last = -1;
    for (int x = 19; x < 106 - 19; ++x)
      if (GetRValue(shot.Canvas()->Pixel(bar.Left + x, bar.Top + 9)) < 200) {
        if (first < 0) first = x;
        last = x;
      }
    return (first + last) / 2;
  };
  bar.SetPosition(0);
  const int atMin = thumbCentre();
  bar.SetPosition(99);
  const int atMax = thumbCentre();
  bar.SetPosition(50);
  const int atMiddle = thumbCentre();
  EXPECT_LT(atMin, atMiddle);
  EXPECT_LT(atMiddle, atMax);
  EXPECT_NEAR(atMiddle, 53, 2);
}

}  // namespace
}  // namespace velmora
