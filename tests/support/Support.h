#pragma once
// Shared fixture for tests that open windows: SDL's dummy drivers, a virtual clock and
// the application object, plus helpers that inject input as the window system would.

#include <gtest/gtest.h>

#include <SDL_gamecontroller.h>

#include <memory>
#include <string>

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Types.h"

namespace velmora::test {

class HeadlessTest : public ::testing::Test {
 protected:
  HeadlessTest();
  ~HeadlessTest() override;

  std::shared_ptr<VirtualClock> clock;
  std::unique_ptr<TApplication> app;
  // A fresh folder standing in for the program's own, which is its data folder too (the
  // sounds and the help page), and one in it standing in for the user's data folder (the
  // settings file lands there).
  std::string programFolder;
  std::string userDataFolder;
};

class TFormRef;

// Queues input events for a form's window, as the window system delivers them.
void PushKeyDown(unsigned windowId, WORD key, bool shift = false, bool repeat = false);
void PushKeyUp(unsigned windowId, WORD key);
void PushText(unsigned windowId, const std::string& utf8);
void PushMouseDown(unsigned windowId, int x, int y, TMouseButton button = TMouseButton::mbLeft);
void PushMouseMove(unsigned windowId, int x, int y, bool leftHeld = false);
void PushMouseUp(unsigned windowId, int x, int y, TMouseButton button = TMouseButton::mbLeft);
// A key pressed and let go with modifiers held (ssAlt, ssCtrl, ssShift).
void PushChord(unsigned windowId, TShiftState modifiers, WORD key);
// The window moved to a point of the screen as the window system moves it when the player
// drags it by its frame: it is there, and an event says so.
void PushWindowMove(unsigned windowId, TPoint at);

// A game pad plugged in for as long as it lives (or until PulledOut), through SDL's virtual
// joystick with a game controller mapping of its buttons. Its presses are queued as a real
// pad's are, for the next pass of the message pump.
class VirtualPad {
 public:
  VirtualPad();
  ~VirtualPad();
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  void Press(SDL_GameControllerButton button);
  void Release(SDL_GameControllerButton button);
  // Pressed and let go.
  void Tap(SDL_GameControllerButton button);
  void PullOut();

 private:
  void Set(SDL_GameControllerButton button, bool down);
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace velmora::test
