#include <gtest/gtest.h>

#include <cstdint>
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
      RecordClicks(item);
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
  // The item's OnClick records its caption, once the menu has closed.
  void RecordClicks(TMenuItem* item) {
    item->OnClick = [this, item](TObject* sender) {
      EXPECT_EQ(sender, item);
      EXPECT_FALSE(menu.IsOpen());  // the menu is closed before the command runs
      chosen.push_back(item->Caption);
    };
  }
  TPopupWindow& Popup() { return *static_cast<TPopupWindow*>(menu.Window()); }
  // The first and last rows of an item, in its window's coordinates.
  struct Rows {
    int First = -1, Last = -1;
  };
  static Rows RowsOf(const TPopupWindow& window, int index) {
    Rows rows;
    for (int y = 0; y < window.Height(); ++y)
      if (window.ItemAt(30, y) == index) {
        if (rows.First < 0) rows.First = y;
        rows.Last = y;
      }
    EXPECT_GE(rows.First, 0) << "no item " << index;
    return rows;
  }
  // A point in the middle of an item, in its window's coordinates.
  static TPoint PointOnItem(const TPopupWindow& window, int index) {
    const Rows rows = RowsOf(window, index);
    return {30, (rows.First + rows.Last) / 2};
  }
  TPoint PointOnItem(int index) { return PointOnItem(Popup(), index); }
  // Dark pixels in the columns [left, right) of an item's canvas, around its middle.
  static int InkOnItem(TPopupWindow& window, int index, int left, int right) {
    const TPoint p = PointOnItem(window, index);
    int ink = 0;
    for (int y = p.Y - 8; y <= p.Y + 8; ++y)
      for (int x = left; x < right; ++x) ink += GetRValue(window.Canvas()->Pixel(x, y)) < 128 ? 1 : 0;
    return ink;
  }
  static int InkInCheckColumn(TPopupWindow& window, int index) { return InkOnItem(window, index, 2, 22); }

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
  EXPECT_GT(InkInCheckColumn(Popup(), 1), 5);
  EXPECT_EQ(InkInCheckColumn(Popup(), 0), 0);
  menu.Close();
  automode.Checked = true;
  assist.Checked = false;
  RightClick(40, 50);  // the marks are those of the moment the menu opens
  EXPECT_GT(InkInCheckColumn(Popup(), 0), 5);
  EXPECT_EQ(InkInCheckColumn(Popup(), 1), 0);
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

// The machine's four items and, below them, two that open submenus.
class PopupMenuSubmenuTest : public PopupMenuTest {
 protected:
  static constexpr int Speed = 4, Volume = 5;  // the items that open submenus
  static constexpr int Fast = 0, Normal = 1, Gap = 2, Slow = 3;  // the speed submenu's items

  PopupMenuSubmenuTest()
      : speed(nullptr, "回転速度"),
        fast(nullptr, "速い"),
        normal(nullptr, "普通"),
        gap(nullptr, "-"),
        slow(nullptr, "遅い"),
        volume(nullptr, "音量"),
        loud(nullptr, "大きく"),
        quiet(nullptr, "小さく") {
    normal.Checked = true;
    for (TMenuItem* item : {&fast, &normal, &gap, &slow}) speed.Add(item);
    for (TMenuItem* item : {&loud, &quiet}) volume.Add(item);
    for (TMenuItem* item : {&speed, &fast, &normal, &slow, &volume, &loud, &quiet}) RecordClicks(item);
    menu.Add(&speed);
    menu.Add(&volume);
  }

  TPopupWindow* Submenu() { return Popup().Submenu(); }
  void MoveOnto(TPopupWindow& window, int index) {
    const TPoint p = PointOnItem(window, index);
    test::PushMouseMove(window.WindowId(), p.X, p.Y);
    app->ProcessMessages();
  }
  void ClickOn(TPopupWindow& window, int index) {
    const TPoint p = PointOnItem(window, index);
    test::PushMouseDown(window.WindowId(), p.X, p.Y);
    test::PushMouseUp(window.WindowId(), p.X, p.Y);
    app->ProcessMessages();
  }
  void Wait(std::uint32_t ms) {
    clock->Advance(ms);
    app->ProcessMessages();
  }
  // Opens the menu and, from the keyboard, the speed submenu.
  TPopupWindow* OpenSpeedByKeys() {
    RightClick(40, 50);
    Press(VK_UP);  // from the bottom: the volume item, then the speed item
    Press(VK_UP);
    EXPECT_EQ(menu.Highlighted(), Speed);
    Press(VK_RIGHT);
    return Submenu();
  }
  // Opens the menu and, with the pointer resting on it, the speed submenu.
  TPopupWindow* OpenSpeedByHover() {
    RightClick(40, 50);
    MoveOnto(Popup(), Speed);
    Wait(300);
    return Submenu();
  }

  TMenuItem speed, fast, normal, gap, slow, volume, loud, quiet;
};

TEST_F(PopupMenuSubmenuTest, ThePointerRestingOnAnItemOpensItsSubmenuWithNothingHighlighted) {
  RightClick(40, 50);
  MoveOnto(Popup(), Speed);
  Wait(200);
  MoveOnto(Popup(), Volume);  // only passing over the speed item
  Wait(200);
  EXPECT_EQ(Submenu(), nullptr);
  Wait(60);
  ASSERT_NE(Submenu(), nullptr);
  EXPECT_TRUE(Submenu()->Visible());
  EXPECT_EQ(Submenu()->Height(), TPopupWindow::SizeFor(volume.Items).Y);  // the volume item's
  EXPECT_EQ(Submenu()->Highlighted(), -1);
  EXPECT_EQ(menu.Highlighted(), Volume);
  EXPECT_TRUE(chosen.empty());
}

TEST_F(PopupMenuSubmenuTest, RightOrEnterOpensTheSubmenuAtItsFirstItemAndItTakesTheKeys) {
  for (WORD key : {VK_RIGHT, VK_RETURN}) {
    SCOPED_TRACE(key);
    RightClick(40, 50);
    Press(VK_UP);
    Press(VK_UP);
    Press(key);
    ASSERT_NE(Submenu(), nullptr);
    EXPECT_TRUE(Submenu()->Visible());
    EXPECT_EQ(Submenu()->Highlighted(), Fast);
    Press(VK_DOWN);
    Press(VK_DOWN);  // over the separator
    EXPECT_EQ(Submenu()->Highlighted(), Slow);
    EXPECT_EQ(menu.Highlighted(), Speed);
    menu.Close();
  }
  speed.Click();  // not even when asked directly
  EXPECT_TRUE(chosen.empty());  // an item with a submenu is never chosen
  EXPECT_EQ(formKeys, 0);
}

TEST_F(PopupMenuSubmenuTest, LeftOrEscapeClosesOnlyTheSubmenu) {
  for (WORD key : {VK_LEFT, VK_ESCAPE}) {
    SCOPED_TRACE(key);
    TPopupWindow* submenu = OpenSpeedByKeys();
    ASSERT_NE(submenu, nullptr);
    Press(key);
    EXPECT_EQ(Submenu(), nullptr);
    EXPECT_FALSE(submenu->Visible());
    Wait(100);  // time for the outside-click watch to look
    ASSERT_TRUE(menu.IsOpen());
    EXPECT_EQ(menu.Highlighted(), Speed);
    Press(VK_LEFT);  // nothing to go back to from the root
    Press(VK_UP);  // the root has the keys again
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_EQ(menu.Highlighted(), 3);
    Press(VK_ESCAPE);
    EXPECT_FALSE(menu.IsOpen());
  }
  EXPECT_TRUE(chosen.empty());
  EXPECT_EQ(formKeys, 0);
}

TEST_F(PopupMenuSubmenuTest, ChoosingASubItemClosesEveryWindowAndRunsOnlyItsOnClick) {
  TPopupWindow* submenu = OpenSpeedByKeys();
  ASSERT_NE(submenu, nullptr);
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_EQ(chosen, (std::vector<std::string>{"普通"}));
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_FALSE(submenu->Visible());

  chosen.clear();
  RightClick(40, 50);
  MoveOnto(Popup(), Speed);
  ClickOn(Popup(), Speed);  // a click opens it at once
  submenu = Submenu();
  ASSERT_NE(submenu, nullptr);
  EXPECT_TRUE(chosen.empty());
  MoveOnto(*submenu, Slow);
  EXPECT_EQ(submenu->Highlighted(), Slow);
  ClickOn(*submenu, Slow);
  EXPECT_EQ(chosen, (std::vector<std::string>{"遅い"}));
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_FALSE(submenu->Visible());
  EXPECT_EQ(formKeys, 0);
}

TEST_F(PopupMenuSubmenuTest, ThePointerRestingOnAnotherItemClosesTheSubmenu) {
  TPopupWindow* speedSubmenu = OpenSpeedByHover();
  ASSERT_NE(speedSubmenu, nullptr);
  MoveOnto(Popup(), 3);
  Wait(200);
  EXPECT_EQ(Submenu(), speedSubmenu);
  Wait(60);
  EXPECT_EQ(Submenu(), nullptr);
  EXPECT_FALSE(speedSubmenu->Visible());
  EXPECT_TRUE(menu.IsOpen());

  // Onto another item with a submenu: the old one closes as the new one opens.
  MoveOnto(Popup(), Speed);
  Wait(300);
  speedSubmenu = Submenu();
  ASSERT_NE(speedSubmenu, nullptr);
  MoveOnto(Popup(), Volume);
  Wait(200);
  EXPECT_EQ(Submenu(), speedSubmenu);
  Wait(60);
  ASSERT_NE(Submenu(), nullptr);
  EXPECT_NE(Submenu(), speedSubmenu);
  EXPECT_FALSE(speedSubmenu->Visible());
  EXPECT_TRUE(Submenu()->Visible());
}

TEST_F(PopupMenuSubmenuTest, ThePointerComingBackToTheItemOrIntoTheSubmenuKeepsItOpen) {
  TPopupWindow* submenu = OpenSpeedByHover();
  ASSERT_NE(submenu, nullptr);
  MoveOnto(Popup(), 3);
  Wait(100);
  MoveOnto(Popup(), Speed);
  Wait(300);
  EXPECT_EQ(Submenu(), submenu);

  MoveOnto(Popup(), 3);  // crossing another item on the way into the submenu
  Wait(100);
  MoveOnto(*submenu, Fast);
  Wait(300);
  EXPECT_EQ(Submenu(), submenu);
  EXPECT_TRUE(submenu->Visible());
  EXPECT_EQ(menu.Highlighted(), Speed);
  EXPECT_EQ(submenu->Highlighted(), Fast);
}

TEST_F(PopupMenuSubmenuTest, AClickOutsideClosesEveryWindowButOneInTheSubmenuDoesNot) {
  TPopupWindow* submenu = OpenSpeedByKeys();
  ASSERT_NE(submenu, nullptr);
  ClickOn(*submenu, Gap);
  EXPECT_TRUE(menu.IsOpen());
  EXPECT_EQ(Submenu(), submenu);

  formClicks = 0;
  test::PushMouseDown(form.WindowId(), 33, 300);
  test::PushMouseUp(form.WindowId(), 33, 300);
  app->ProcessMessages();
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_FALSE(submenu->Visible());
  EXPECT_EQ(Submenu(), nullptr);
  EXPECT_TRUE(chosen.empty());
  EXPECT_EQ(formClicks, 0);
}

TEST_F(PopupMenuSubmenuTest, CheckMarksAreDrawnOnSubItems) {
  TPopupWindow* submenu = OpenSpeedByHover();
  ASSERT_NE(submenu, nullptr);
  EXPECT_GT(InkInCheckColumn(*submenu, Normal), 5);
  EXPECT_EQ(InkInCheckColumn(*submenu, Fast), 0);
  EXPECT_EQ(InkInCheckColumn(*submenu, Slow), 0);
}

TEST_F(PopupMenuSubmenuTest, AnItemWithASubmenuHasAnArrowAtTheRightEdgeAndRoomForIt) {
  RightClick(40, 50);
  const int width = Popup().Width();
  auto inkAtRightEdge = [&](int index) { return InkOnItem(Popup(), index, width - 16, width - 1); };
  for (int index : {Speed, Volume}) EXPECT_GT(inkAtRightEdge(index), 5) << index;
  for (int index : {0, 1, 3}) EXPECT_EQ(inkAtRightEdge(index), 0) << index;

  TMenuItem wide(nullptr, "とても長い名前の項目がここに");
  const int plainWidth = TPopupWindow::SizeFor({&wide}).X;
  wide.Add(&fast);
  EXPECT_GT(TPopupWindow::SizeFor({&wide}).X, plainWidth);
}

TEST_F(PopupMenuSubmenuTest, TheSubmenuOpensBesideItsItemAndFlipsWhereTheScreenEnds) {
  // The dummy video driver's usable screen is 1024x768.
  const struct {
    const char* where;
    bool atRightEdge, atBottom;
  } cases[] = {{"room right and below", false, false}, {"at the right edge", true, false}, {"at the bottom", false, true}};
  const TPoint size = TPopupWindow::SizeFor(menu.Items);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const int left = c.atRightEdge ? 1024 - size.X : 100, top = c.atBottom ? 768 - size.Y : 100;
    form.SetBounds(left - 40, top - 50);
    TPopupWindow* submenu = OpenSpeedByKeys();
    ASSERT_NE(submenu, nullptr);
    TPopupWindow& root = Popup();
    ASSERT_EQ(root.Left(), left);  // the root itself fits where it opened
    ASSERT_EQ(root.Top(), top);
    if (c.atRightEdge)
      EXPECT_EQ(submenu->Left() + submenu->Width(), root.Left());
    else
      EXPECT_EQ(submenu->Left(), root.Left() + root.Width());
    const Rows parent = RowsOf(root, Speed);
    if (c.atBottom)
      EXPECT_EQ(submenu->Top() + RowsOf(*submenu, Slow).Last, root.Top() + parent.Last);
    else
      EXPECT_EQ(submenu->Top() + RowsOf(*submenu, Fast).First, root.Top() + parent.First);
    menu.Close();
  }
}

}  // namespace
}  // namespace velmora
