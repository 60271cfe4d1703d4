/*
 * Plugs a virtual SDL pad into a headless application and checks which key events its buttons turn
 * into. A tap waits in the queue until ProcessMessages runs; then it goes to an open message box
 * if there is one, or else to the form that PadForm returns, whose PadKey translates it. The
 * form's handlers write what arrives into keys, which the tests compare with the expected list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Form.h"
#include "platform/PopupMenu.h"
#include "platform/Timer.h"
#include "support/Support.h"

namespace velmora {
namespace {

// A window that takes the pad: A is Space, the d-pad's left is B, nothing else is a key here.
class GamePadTest : public test::HeadlessTest {
 protected:
  GamePadTest() : form(nullptr, 100, 100, TBorderStyle::bsNone) {
    // A result of 0 means the button has no key here. The others show up in the log as their
    // codes: VK_SPACE as 32 and 'B' as 66.
    form.PadKey = [](TPadButton b) -> WORD {
      if (b == TPadButton::A) return VK_SPACE;
      if (b == TPadButton::DpadLeft) return 'B';
      return 0;
    };
    form.OnKeyDown = [this](TObject*, WORD& key, TShiftState) { keys.push_back("down " + std::to_string(key)); };
    form.OnKeyUp = [this](TObject*, WORD& key, TShiftState) { keys.push_back("up " + std::to_string(key)); };
    app->PadForm = [this] { return &form; };
    form.Show();
  }
  TForm form;
  std::vector<std::string> keys;
};

TEST_F(GamePadTest, APadPluggedInAtAnyTimePressesTheKeysItsButtonsStandFor) {
  const std::vector<std::string> taps = {"down 32", "up 32", "down 66", "up 66"};
  // The second round builds a new pad after the first was pulled out. keys is emptied at the end
  // of a round, so both rounds expect the same list.
  for (int plugging = 1; plugging <= 2; ++plugging) {
    test::VirtualPad pad;
    app->ProcessMessages();  // plugged in
    pad.Tap(SDL_CONTROLLER_BUTTON_A);
    pad.Tap(SDL_CONTROLLER_BUTTON_X);  // no key of this window
    pad.Tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    app->ProcessMessages();
    EXPECT_EQ(keys, taps) << "plugged in " << plugging << " times";
    // Pulled out with a button held: the key is let go.
    pad.Press(SDL_CONTROLLER_BUTTON_A);
    app->ProcessMessages();
    pad.PullOut();
    app->ProcessMessages();
    EXPECT_EQ(keys, (std::vector<std::string>{taps[0], taps[1], taps[2], taps[3], "down 32", "up 32"}));
    keys.clear();
  }
}

TEST_F(GamePadTest, TheWindowWithTheAttentionTakesThePadOnlyWhileItIsShownAndNoPopupMenuIsOpen) {
  test::VirtualPad pad;
  app->ProcessMessages();
  form.Hide();
  // Pumped before Show, so the tap is dispatched while the form is still hidden.
  pad.Tap(SDL_CONTROLLER_BUTTON_A);
  app->ProcessMessages();
  form.Show();
  TPopupMenu menu(nullptr);
  TMenuItem item(nullptr, "自動実行(A)");
  menu.Add(&item);
  menu.Popup(10, 10);
  pad.Tap(SDL_CONTROLLER_BUTTON_A);
  app->ProcessMessages();
  EXPECT_TRUE(keys.empty());
  menu.Close();
  pad.Tap(SDL_CONTROLLER_BUTTON_A);
  app->ProcessMessages();
  EXPECT_EQ(keys, (std::vector<std::string>{"down 32", "up 32"}));
}

TEST_F(GamePadTest, AnOpenBoxTakesThePadAndAnswersAsByItsKeys) {
  app->MessageBoxHook = nullptr;
  test::VirtualPad pad;
  app->ProcessMessages();
  struct Case {
    std::vector<SDL_GameControllerButton> taps;
    int flags, answer;
  };
  // A and B answer Yes and No directly. In the third case the d-pad first moves from Yes to No,
  // and Start then presses the button it reached.
  const Case cases[] = {
      {{SDL_CONTROLLER_BUTTON_A}, MB_YESNO, IDYES},
      {{SDL_CONTROLLER_BUTTON_B}, MB_YESNO, IDNO},
      {{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_START}, MB_YESNO, IDNO},
      {{SDL_CONTROLLER_BUTTON_A}, MB_OK, IDOK},
  };
  TTimer timer(nullptr, 100);
  for (const Case& c : cases) {
    int ticks = 0;
    // MessageBox does not return until it is answered, so the taps have to come from a timer that
    // fires while it waits. A second tick means they did not close the box.
    timer.OnTimer = [&](TObject*) {
      if (++ticks == 1) {
        for (auto b : c.taps) pad.Tap(b);
        return;
      }
      ADD_FAILURE() << "the pad left the box open";
      test::PushKeyDown(app->ModalForm()->WindowId(), VK_ESCAPE);
    };
    EXPECT_EQ(app->MessageBox("メニューへ戻ります。よろしいですか？", "確認", c.flags | MB_ICONQUESTION), c.answer);
  }
  EXPECT_TRUE(keys.empty()) << "the window behind the box took none of it";
}

}  // namespace
}  // namespace velmora
