/*
 * Sends key and mouse messages to the machine window and checks what they change in the machine's
 * state, the window, the menu marks and the pointer. Pushed messages wait in a queue, so a test
 * pushes, lets the application process them, and only then looks; Key does both at once. A period
 * is started before each test, and SpinningGame puts the reels back into a state that takes stops.
 * No test calls Frame, so a stop that was taken stays pending until the flags are reset. The help
 * page tests also use real files, and one of them a real process.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "app/MachineWindowFixture.h"
#include "platform/Screen.h"
#include "platform/Shell.h"
#include "support/Files.h"
#include "support/Snapshot.h"

namespace velmora::test {
namespace {

class InputTest : public MachineWindowTest {
 protected:
  InputTest() { StartPeriod(); }
  // Resets just the flags and the frame count; StopStage, AssistOn and the credit keep their
  // values. The count of 20 differs from the 3 that a stop key leaves, so a taken press shows.
  void SpinningGame() {
    Machine.ReelStopped = {0, 0, 0};
    Machine.StopPressed = {0, 0, 0};
    Machine.Judged = 0;
    Machine.SpinFrames = 20;
  }
  unsigned Id() const { return form->WindowId(); }
};

TEST_F(InputTest, HeldStopKeyPressesOnce) {
  SpinningGame();
  PushKeyDown(Id(), 'B');
  // The repeats are queued behind the first press and handled in one go, with no release between
  // them.
  for (int i = 0; i < 5; ++i) PushKeyDown(Id(), 'B', false, /*repeat=*/true);
  app->ProcessMessages();
  EXPECT_EQ(Machine.StopPressed, (std::array<Flag, 3>{1, 0, 0}));
  EXPECT_EQ(Machine.SpinFrames, 3);
  EXPECT_EQ(Machine.StopStage, 2);
  // Shift+B is B too, but a stop is pending: refused.
  PushKeyDown(Id(), 'N', /*shift=*/true);
  app->ProcessMessages();
  EXPECT_EQ(Machine.StopPressed[1], 0);
}

TEST_F(InputTest, HeldWindowKeyTogglesOnceUntilReleased) {
  ASSERT_EQ(form->Width(), 484);
  // Four presses are an even number: if each one toggled, the width would be back at 484 and the
  // check for 321 would fail.
  for (int i = 0; i < 4; ++i) PushKeyDown(Id(), 'V', false, i > 0);
  app->ProcessMessages();
  EXPECT_EQ(form->Width(), 321);
  EXPECT_FALSE(form->WindowOptions().WindowOpen);
  EXPECT_EQ(form->State.WindowKeyUp, 0);
  // The release is what lets the next press toggle again, so it has to be queued before that
  // press.
  PushKeyUp(Id(), 'V');
  PushKeyDown(Id(), 'V');
  app->ProcessMessages();
  EXPECT_EQ(form->Width(), 484);
  EXPECT_TRUE(form->WindowOptions().WindowOpen);
}

TEST_F(InputTest, HeldAutoKeyTogglesAtEveryRepeat) {
  std::vector<Flag> seen;
  for (int i = 0; i < 3; ++i) {
    PushKeyDown(Id(), 'A', false, i > 0);
    // Processed press by press, as the flag has to be read after each one: on, off, on.
    app->ProcessMessages();
    seen.push_back(Machine.AutoPlay);
  }
  EXPECT_EQ(seen, (std::vector<Flag>{1, 0, 1}));
  EXPECT_TRUE(form->automode.Checked);
  PushKeyDown(Id(), 'S');
  app->ProcessMessages();
  EXPECT_EQ(Machine.AssistOn, 0);
  EXPECT_FALSE(form->assist.Checked);
}

TEST_F(InputTest, LeverNeedsThreeCoins) {
  // One coin short of the bet of three: the lever must leave credit, judgement and play count
  // alone. Exactly three is then enough and leaves 0.
  Machine.Credit = 2;
  Key(VK_SPACE);
  EXPECT_EQ(Machine.Credit, 2);
  EXPECT_EQ(Machine.Judged, 1);
  EXPECT_EQ(Machine.PlayCount, 0);
  Machine.Credit = 3;
  Key(VK_SPACE);
  EXPECT_EQ(Machine.Credit, 0);
  EXPECT_EQ(Machine.Judged, 0);
  EXPECT_EQ(Machine.PlayCount, 1);
}

TEST_F(InputTest, ClickOnAStandingReelsButtonDragsTheWindow) {
  SpinningGame();
  // The click at 100,300 lies on the left stop button, but its reel stands, so the press becomes
  // the start of a drag.
  Machine.ReelStopped[0] = 1;
  form->SetBounds(200, 150);
  const int left = form->Left(), top = form->Top();
  PushMouseDown(Id(), 100, 300);
  app->ProcessMessages();
  EXPECT_EQ(Machine.StopPressed[0], 0);
  EXPECT_EQ(form->State.Dragging, 1);
  // The window moves by the distance from the point where it was grabbed: 130 - 100 = 30 to the
  // right and 290 - 300 = -10, which is upwards.
  PushMouseMove(Id(), 130, 290, true);
  app->ProcessMessages();
  EXPECT_EQ(form->Left(), left + 30);
  EXPECT_EQ(form->Top(), top - 10);
  PushMouseUp(Id(), 130, 290, TMouseButton::mbRight);
  app->ProcessMessages();
  EXPECT_EQ(form->State.Dragging, 0);
}

TEST_F(InputTest, MouseStopMovesTheCursorOnlyWithAssist) {
  SpinningGame();
  // The pointer is parked away from the buttons, so that a move by the assist can be told from
  // none.
  SetCursorPos(5, 5);
  PushMouseDown(Id(), 100, 300);
  app->ProcessMessages();
  EXPECT_EQ(Machine.StopPressed[0], 1);
  EXPECT_EQ(Machine.StopStage, 0) << "a mouse stop leaves the stage alone";
  // After the left stop the pointer goes to the middle button: its lamp starts at 141, and 141 +
  // 20 = 161.
  EXPECT_EQ(LastCursorPos(), (TPoint{form->Left() + 161, form->Top() + 300}));

  // Clears the pending left stop, which would otherwise refuse the middle one.
  SpinningGame();
  Machine.AssistOn = 0;
  SetCursorPos(5, 5);
  PushMouseDown(Id(), 160, 300);
  app->ProcessMessages();
  EXPECT_EQ(Machine.StopPressed[1], 1);
  EXPECT_EQ(LastCursorPos(), (TPoint{5, 5}));
}

TEST_F(InputTest, WithKeysKeepingTheCursorNoKeyMovesThePointerButMouseAssistStays) {
  const struct {
    const char* name;
    WORD key;
    // Run before each press, because the case before may have left a stop pending or auto play
    // switched.
    std::function<void()> setUp;
    TPoint movedTo;  // in the window, without the option
  } cases[] = {
      {"the lever", VK_SPACE, [] { Machine.ReelStopped = {1, 1, 1}; Machine.Judged = 1; }, {102, 300}},
      {"the left stop", 'B', [this] { SpinningGame(); }, {102, 300}},
      {"the middle stop", 'N', [this] { SpinningGame(); }, {161, 300}},
      {"the right stop", 'M', [this] { SpinningGame(); }, {217, 300}},
      {"the window button", 'V', [] {}, {285, 302}},
      {"auto play off", 'A', [] { Machine.AutoPlay = 1; Machine.StopStage = StageAtLever; }, {33, 288}},
  };
  for (const bool keep : {false, true}) {
    // The menu command toggles the option, so it is called once, on the second pass; the first
    // pass shows that the keys do move the pointer without it.
    if (keep) form->keepcursorClick(form.get());
    ASSERT_EQ(form->keepcursor.Checked, keep);
    for (const auto& c : cases) {
      c.setUp();
      SetCursorPos(5, 5);
      Key(c.key);
      const TPoint moved{form->Left() + c.movedTo.X, form->Top() + c.movedTo.Y};
      EXPECT_EQ(LastCursorPos(), (keep ? TPoint{5, 5} : moved)) << c.name << (keep ? " with" : " without") << " the option";
    }
  }
  EXPECT_EQ(Machine.Playing, 1);
  // The option is still on here, so the click below shows that it holds back the keys' moves
  // alone.
  SpinningGame();
  SetCursorPos(5, 5);
  PushMouseDown(Id(), 100, 300);
  app->ProcessMessages();
  EXPECT_EQ(LastCursorPos(), (TPoint{form->Left() + 161, form->Top() + 300})) << "a click's assist is the mouse's";
}

TEST_F(InputTest, AStopButtonTakesAClickWhereverItsLampIsDrawnAndNowhereBesideIt) {
  const int lampLeft[3] = {82, 141, 197};
  constexpr int Top = 282, Width = 41, Height = 37;
  for (int reel = 0; reel < 3; ++reel) {
    SpinningGame();
    // Painted with the reels turning, so that the lamp is drawn lit and its place on the canvas
    // can be compared with the click area.
    form->FormPaint(form.get());
    const int left = lampLeft[reel], right = left + Width, bottom = Top + Height;
    ASSERT_TRUE(ShowsPicture(*form->Canvas(), left, Top, form->Pictures.StopButton[0])) << "the lit lamp of reel " << reel;
    // The area is the lamp's with both ends included: its far column and row take the click too.
    const struct {
      int x, y;
      bool takes;
    } clicks[] = {{left, Top, true},          {right, Top, true},          {left, bottom, true},
                  {right, bottom, true},      {left - 1, Top + 10, false}, {right + 1, Top + 10, false},
                  {left + 10, Top - 1, false}, {left + 10, bottom + 1, false}};
    for (const auto& c : clicks) {
      // Each click needs a fresh game, as a stop taken by the one before would block it.
      SpinningGame();
      PushMouseDown(Id(), c.x, c.y);
      PushMouseUp(Id(), c.x, c.y);
      app->ProcessMessages();
      // All three flags are compared, so a click that reaches a neighbouring reel fails too.
      EXPECT_EQ(Machine.StopPressed, (std::array<Flag, 3>{reel == 0 && c.takes, reel == 1 && c.takes, reel == 2 && c.takes}))
          << "a click at " << c.x << "," << c.y;
    }
  }
}

TEST_F(InputTest, CursorFollowsTheAreas) {
  // Auto play changes the cursor over a stop button to the default, but not over the window button
  // at 280,300.
  const struct {
    int x, y;
    Flag autoPlay;
    int cursor;
  } cases[] = {{30, 300, 0, crFist},          {100, 300, 0, crPointingHand}, {280, 300, 0, crPointingHand},
               {280, 300, 1, crPointingHand}, {280, 270, 0, crSmallHand},    {100, 300, 1, crDefault},
               {400, 50, 0, crDefault}};
  for (const auto& c : cases) {
    Machine.AutoPlay = c.autoPlay;
    PushMouseMove(Id(), c.x, c.y);
    app->ProcessMessages();
    EXPECT_EQ(Screen->Cursor(), c.cursor) << c.x << "," << c.y;
  }
}

TEST_F(InputTest, TheHelpPageGoesToTheDesktopsViewerOrABoxSaysWhereItIs) {
  struct Case {
    const char* name;
    bool pagePresent;
    const char* opener;  // stands in for the desktop's xdg-open
    bool box;
  };
  const Case cases[] = {
      {"the viewer shows it", true, "true", false},
      {"no viewer for it", true, "false", true},
      {"no opener at all", true, "velmora-no-such-opener", true},
      {"no page", false, "true", true},
  };
  const std::string page = programFolder + "Play/play.html";
  std::filesystem::create_directories(programFolder + "Play");
  for (const Case& c : cases) {
    if (c.pagePresent)
      std::ofstream(page) << "<html></html>";
    else
      std::filesystem::remove(page);
    SetDocumentOpener(c.opener);
    std::vector<std::string> shown;
    // The hook writes to this round's list, so each case installs its own.
    app->MessageBoxHook = [&](const MessageBoxRequest& r) -> std::optional<int> {
      shown.push_back(r.Text);
      return IDOK;
    };
    Key(VK_F1);
    // The opener is a real process: it ends in real time, and the pump hears of it.
    for (int i = 0; i < 100 && shown.empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      app->ProcessMessages();
    }
    if (c.box) {
      ASSERT_EQ(shown.size(), 1u) << c.name;
      EXPECT_EQ(shown[0], "ゲーム解説を開けませんでした。\n\nブラウザで次のファイルを開いてください。\n" + page) << c.name;
    } else {
      EXPECT_TRUE(shown.empty()) << c.name;
    }
    EXPECT_EQ(Machine.Playing, 1) << c.name;
  }
  // The opener outlives the test, so the usual one is put back for those that follow.
  SetDocumentOpener("xdg-open");
}

// Every command of the right-click menu has its row, by its caption, in the help page's table
// of them; the key legend below the separator is the machine's keys, which the page tells too.
TEST_F(InputTest, TheHelpPageTellsEveryCommandOfTheMachinesMenu) {
  const std::string page = ReadWholeFile(std::string(VELMORA_SOURCE_DIR) + "/Play/play.html");
  int commands = 0;
  for (const TMenuItem* item : form->PopupMenu1.Items) {
    // Entries with neither a handler nor a submenu are the separator and the key legend, which
    // need no row.
    if (!item->OnClick && !item->HasItems()) continue;
    ++commands;
    // The caption has to stand in the page character for character as the whole cell.
    EXPECT_NE(page.find("<tr><td>" + item->Caption + "</td>"), std::string::npos) << item->Caption;
  }
  // Without this, a menu with no commands would pass with nothing compared.
  EXPECT_GT(commands, 0) << "the menu has no commands";
}

}  // namespace
}  // namespace velmora::test
