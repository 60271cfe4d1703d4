/*
 * Plays the machine and its menu with a virtual game pad and checks that the pad does what the
 * keyboard does. Taps wait in the event queue until the application processes its messages, so the
 * tests call ProcessMessages after plugging a pad in and after tapping. The first test compares
 * the state left by a button with the state left by its key; the others play games across a change
 * of pads and start a period from the menu.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/MachineWindowFixture.h"
#include "menu/Unit4.h"
#include "platform/Screen.h"

namespace velmora::test {
namespace {

class PadPlayTest : public MachineWindowTest {
 protected:
  PadPlayTest() {
    // Answering no keeps the period going after Escape, so the key and the button can both be
    // tried in the same period.
    app->MessageBoxHook = [this](const MessageBoxRequest& r) -> std::optional<int> {
      asked.push_back(r.Text);
      return IDNO;
    };
    StartPeriod();
  }

  // What a press left of the machine: the game, its sounds, its questions and the pointer.
  struct Outcome {
    std::int32_t Credit;
    Flag Judged, AutoPlay;
    std::array<Flag, 3> StopPressed;
    std::int32_t StopStage, SpinFrames;
    std::vector<std::string> Cues, Asked;
    TPoint Cursor;
    // Defaulted, so a field added to Outcome joins the comparison by itself.
    bool operator==(const Outcome&) const = default;
  };
  // Cues, questions and pointer are reset first, so the outcome holds only what this press did; a
  // press that moves the pointer shows as a Cursor other than (5, 5).
  Outcome Press(const std::function<void()>& press) {
    form->Cues.clear();
    asked.clear();
    SetCursorPos(5, 5);
    press();
    const MachineState& m = Machine;
    return {m.Credit, m.Judged, m.AutoPlay, m.StopPressed, m.StopStage, m.SpinFrames, form->Cues, asked,
            LastCursorPos()};
  }
  // The credit is set anew because a pulled lever bets coins: without it the second press of a
  // pair would start with fewer than the first.
  static void LeverReady() {
    Machine.Credit = 777;
    Machine.ReelStopped = {1, 1, 1};
    Machine.Judged = 1;
    Machine.AutoPlay = 0;
  }
  static void ReelsSpinning() {
    Machine.ReelStopped = {0, 0, 0};
    Machine.StopPressed = {0, 0, 0};
    Machine.Judged = 0;
    Machine.SpinFrames = 20;
  }
  // Frames until the reels take the next stop.
  void SpinOn() {
    // A stop counts as pending while its StopPressed flag is set.
    const auto pending = [] { return Machine.StopPressed != std::array<Flag, 3>{0, 0, 0}; };
    // With SpinFrames at 8 the loop goes on; at 9 with no stop pending it ends. The limit of 500
    // frames keeps a reel that never gets there from hanging the test, and the caller's checks
    // then fail instead.
    for (int i = 0; i < 500 && (Machine.SpinFrames <= 8 || pending()); ++i) Frame();
  }
  std::vector<std::string> asked;
};

TEST_F(PadPlayTest, EveryButtonOfThePadIsThePressOfItsKey) {
  const struct {
    SDL_GameControllerButton button;
    WORD key;
    void (*setUp)();
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_A, VK_SPACE, LeverReady},
      {SDL_CONTROLLER_BUTTON_START, VK_SPACE, LeverReady},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 'B', ReelsSpinning},
      {SDL_CONTROLLER_BUTTON_X, 'B', ReelsSpinning},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, 'N', ReelsSpinning},
      {SDL_CONTROLLER_BUTTON_Y, 'N', ReelsSpinning},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 'M', ReelsSpinning},
      {SDL_CONTROLLER_BUTTON_B, 'M', ReelsSpinning},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 'A', LeverReady},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 'A', LeverReady},
      {SDL_CONTROLLER_BUTTON_BACK, VK_ESCAPE, LeverReady},
  };
  VirtualPad pad;
  app->ProcessMessages();
  for (const auto& c : cases) {
    const std::string name = SDL_GameControllerGetStringForButton(c.button);
    c.setUp();
    const Outcome byKey = Press([&] { Key(c.key); });
    // Set up again, since the key press has already changed the machine.
    c.setUp();
    const Outcome byPad = Press([&] {
      pad.Tap(c.button);
      app->ProcessMessages();
    });
    EXPECT_EQ(byPad, byKey) << name;
    // Two presses that both did nothing would compare equal; the cue shows that something
    // happened.
    EXPECT_FALSE(byPad.Cues.empty()) << name << " made the sound of its press";
  }
  // The buttons without a key in the machine window do nothing.
  LeverReady();
  // An empty press gives the outcome of doing nothing, to compare with.
  const Outcome before = Press([] {});
  const Outcome unused = Press([&] {
    for (auto b : {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_GUIDE, SDL_CONTROLLER_BUTTON_LEFTSTICK})
      pad.Tap(b);
    app->ProcessMessages();
  });
  EXPECT_EQ(unused, before);
}

TEST_F(PadPlayTest, PadsPluggedInAndPulledOutDuringAPeriodPlayItOn) {
  Machine.FrameWait = 0;
  // A game by the first pad, pulled out before its last stop: the keyboard ends it.
  {
    // The pad is pulled out when it leaves this block, after two of the three stops.
    VirtualPad first;
    app->ProcessMessages();
    first.Tap(SDL_CONTROLLER_BUTTON_A);
    app->ProcessMessages();
    EXPECT_EQ(Machine.Judged, 0) << "the lever was pulled";
    for (auto stop : {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_UP}) {
      // Each stop waits until the reels have taken the one before.
      SpinOn();
      first.Tap(stop);
      app->ProcessMessages();
    }
    EXPECT_EQ(Machine.StopStage, StageMiddleStopped);
  }
  app->ProcessMessages();
  SpinOn();
  Key('M');
  PlayUntilJudged();
  ASSERT_EQ(Machine.Judged, 1);
  // A second pad plays the next game through.
  VirtualPad second;
  app->ProcessMessages();
  // Counted before the lever, so that exactly one more judgement proves one whole game.
  const int judged = form->Judgements;
  second.Tap(SDL_CONTROLLER_BUTTON_A);
  app->ProcessMessages();
  for (auto stop : {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_B}) {
    SpinOn();
    second.Tap(stop);
    app->ProcessMessages();
  }
  PlayUntilJudged();
  EXPECT_EQ(form->Judgements, judged + 1);
  EXPECT_EQ(Machine.StopStage, StageRightStopped);
  EXPECT_EQ(Machine.Playing, 1);
}

TEST_F(PadPlayTest, InTheMenuThePadChoosesAPlayerAndStartsThePeriod) {
  // Replaces the fixture's no: Escape must now really lead to the menu.
  app->MessageBoxHook = [](const MessageBoxRequest&) -> std::optional<int> { return IDYES; };
  Key(VK_ESCAPE);
  ASSERT_EQ(Machine.Playing, 0);
  ASSERT_TRUE(Form4->Visible());
  VirtualPad pad;
  app->ProcessMessages();
  // Both taps are queued before the messages are processed, and each must count: 0 to 2, then back
  // to 0 with two taps up.
  pad.Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  pad.Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  app->ProcessMessages();
  EXPECT_EQ(SelectedMember, 2);
  pad.Tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
  pad.Tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
  pad.Tap(SDL_CONTROLLER_BUTTON_X);  // a stop of the machine: nothing here
  app->ProcessMessages();
  EXPECT_EQ(SelectedMember, 0);
  EXPECT_EQ(Machine.Playing, 0);
  pad.Tap(SDL_CONTROLLER_BUTTON_A);
  app->ProcessMessages();
  EXPECT_EQ(Machine.Playing, 1);
  EXPECT_TRUE(form->Visible());
  EXPECT_FALSE(Form4->Visible());
}

}  // namespace
}  // namespace velmora::test
