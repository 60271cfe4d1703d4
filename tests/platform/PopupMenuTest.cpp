#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Form.h"
#include "platform/PopupMenu.h"
#include "platform/PopupWindow.h"
#include "platform/Timer.h"
#include "support/Support.h"

namespace velmora {
namespace {

class PopupMenuTest : public test::HeadlessTest {
 protected:
  PopupMenuTest()
      : form(nullptr, 484, 452, TBorderStyle::bsNone),
        automode(nullptr, "自動実行(A)"),
        assist(nullptr, "マウスの順押し補助 (S)"),
        separator(nullptr, "-"),
        keys(nullptr, "*****キーの説明*****") {
    assist.Checked = true;
    for (TMenuItem* item : {&automode, &assist, &separator, &keys}) {
      menu.Add(item);
      item->OnClick = [this, item](TObject* sender) {
        EXPECT_EQ(sender, item);
        EXPECT_FALSE(menu.IsOpen());  // the menu is closed before the command runs
        chosen.push_back(item->Caption);
      };
    }
    form.PopupMenu = &menu;
    form.OnKeyDown = [this](TObject*, WORD&, TShiftState) { ++formKeys; };
    form.OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { ++formClicks; };
    form.Show();
  }

  void RightClick(int x, int y) {
    test::PushMouseDown(form.WindowId(), x, y, TMouseButton::mbRight);
    test::PushMouseUp(form.WindowId(), x, y, TMouseButton::mbRight);
    app->ProcessMessages();
  }
  // Keys are typed into the machine window; the open menu takes them.
  void Press(WORD key) {
    test::PushKeyDown(form.WindowId(), key);
    app->ProcessMessages();
  }
  TPopupWindow& Popup() { return *static_cast<TPopupWindow*>(menu.Window()); }
  // A point in the middle of an item, in the menu window's coordinates.
  TPoint PointOnItem(int index) {
    int first = -1, last = -1;
    for (int y = 0; y < Popup().Height(); ++y)
      if (Popup().ItemAt(30, y) == index) {
        if (first < 0) first = y;
        last = y;
      }
    EXPECT_GE(first, 0) << "no item " << index;
    return {30, (first + last) / 2};
  }

  TForm form;
  TPopupMenu menu;
  TMenuItem automode, assist, separator, keys;
  std::vector<std::string> chosen;
  int formKeys = 0, formClicks = 0;
};

TEST_F(PopupMenuTest, OpensWhereTheRightButtonIsReleased) {
  form.SetBounds(100, 80);
  RightClick(40, 50);
  ASSERT_TRUE(menu.IsOpen());
  EXPECT_EQ(TPopupMenu::Active(), &menu);
  EXPECT_EQ(Popup().Left(), 140);
  EXPECT_EQ(Popup().Top(), 130);
  EXPECT_EQ(menu.Highlighted(), -1);
}

TEST_F(PopupMenuTest, KeyboardMovesOverTheSeparatorAndChooses) {
  RightClick(40, 50);
  Press(VK_DOWN);
  EXPECT_EQ(menu.Highlighted(), 0);
  Press(VK_DOWN);
  Press(VK_DOWN);
  EXPECT_EQ(menu.Highlighted(), 3);  // the separator was passed over
  Press(VK_DOWN);
  EXPECT_EQ(menu.Highlighted(), 0);  // round to the top
  Press(VK_UP);  // round to the bottom
  Press(VK_UP);
  EXPECT_EQ(menu.Highlighted(), 1);
  Press(VK_SPACE);  // not a menu key: it does nothing, and the machine does not see it
  Press(VK_RETURN);
  EXPECT_EQ(chosen, (std::vector<std::string>{"マウスの順押し補助 (S)"}));
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_EQ(formKeys, 0);
  Press(VK_SPACE);  // closed: keys reach the window again
  EXPECT_EQ(formKeys, 1);
}

TEST_F(PopupMenuTest, EscapeClosesWithoutChoosing) {
  RightClick(40, 50);
  Press(VK_DOWN);
  Press(VK_ESCAPE);
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_TRUE(chosen.empty());
  EXPECT_EQ(formKeys, 0);
}

TEST_F(PopupMenuTest, TheMouseHighlightsAndChoosesButNotTheSeparator) {
  RightClick(40, 50);
  const unsigned popup = Popup().WindowId();
  const TPoint onSeparator = PointOnItem(2);
  test::PushMouseMove(popup, onSeparator.X, onSeparator.Y);
  test::PushMouseDown(popup, onSeparator.X, onSeparator.Y);
  test::PushMouseUp(popup, onSeparator.X, onSeparator.Y);
  app->ProcessMessages();
  EXPECT_EQ(menu.Highlighted(), -1);
  EXPECT_TRUE(menu.IsOpen());
  EXPECT_TRUE(chosen.empty());

  const TPoint onAuto = PointOnItem(0);
  test::PushMouseMove(popup, onAuto.X, onAuto.Y);
  app->ProcessMessages();
  EXPECT_EQ(menu.Highlighted(), 0);
  test::PushMouseDown(popup, onAuto.X, onAuto.Y);
  test::PushMouseUp(popup, onAuto.X, onAuto.Y);
  app->ProcessMessages();
  EXPECT_EQ(chosen, (std::vector<std::string>{"自動実行(A)"}));
  EXPECT_FALSE(menu.IsOpen());
}

TEST_F(PopupMenuTest, AClickOutsideOnlyClosesTheMenu) {
  RightClick(40, 50);
  formClicks = 0;  // the window saw the right button go down, before the menu opened
  test::PushMouseDown(form.WindowId(), 33, 300);  // on the lever, say
  test::PushMouseUp(form.WindowId(), 33, 300);
  app->ProcessMessages();
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_TRUE(chosen.empty());
  EXPECT_EQ(formClicks, 0);
}

TEST_F(PopupMenuTest, CheckMarksAreDrawnForCheckedItemsOnly) {
  RightClick(40, 50);
  auto inkInCheckColumn = [&](int index) {
    const TPoint p = PointOnItem(index);
    int ink = 0;
    for (int y = p.Y - 8; y <= p.Y + 8; ++y)
      for (int x = 2; x < 22; ++x) ink += GetRValue(Popup().Canvas()->Pixel(x, y)) < 128 ? 1 : 0;
    return ink;
  };
  EXPECT_GT(inkInCheckColumn(1), 5);
  EXPECT_EQ(inkInCheckColumn(0), 0);
  menu.Close();
  automode.Checked = true;
  assist.Checked = false;
  RightClick(40, 50);  // the marks are those of the moment the menu opens
  EXPECT_GT(inkInCheckColumn(0), 5);
  EXPECT_EQ(inkInCheckColumn(1), 0);
}

TEST_F(PopupMenuTest, AMessageBoxOrHidingTheWindowClosesTheMenu) {
  RightClick(40, 50);
  app->MessageBoxHook = nullptr;
  TTimer timer(nullptr, 50);
  int ticks = 0;
  timer.OnTimer = [&](TObject*) {
    test::PushKeyDown(app->ModalForm()->WindowId(), VK_RETURN);
    if (++ticks == 10) {
      ADD_FAILURE() << "the box never got its key";
      app->Terminate();  // ends the box's wait
    }
  };
  EXPECT_EQ(app->MessageBox("｢ゲームオーバー!!｣\n\nメニューへ戻ります。", "ゲームオーバー", MB_OK | MB_ICONWARNING), IDOK);
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_TRUE(chosen.empty());

  RightClick(40, 50);
  ASSERT_TRUE(menu.IsOpen());
  form.Hide();
  EXPECT_FALSE(menu.IsOpen());
}

}  // namespace
}  // namespace velmora
