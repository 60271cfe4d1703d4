/*
 * Gives window tests a stage without screen or sound and feeds it input through SDL's own queue.
 * The fixture sets the drivers, clock and folders before a test body runs, and its destructor
 * takes them down again. The Push functions each fill in one zeroed SDL_Event and queue a copy, so
 * a form notices nothing until the program next pumps events. VirtualPad queues no events by hand:
 * it changes a virtual joystick's state and lets SDL work out what to report.
 */
#include "support/Support.h"

#include <SDL.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/Display.h"
#include "platform/Folders.h"
#include "platform/Keys.h"

namespace velmora::test {

HeadlessTest::HeadlessTest() {
  // SDL reads these variables when its video and audio start, so they must be set before anything
  // starts SDL. The 1 overrides a value already in the environment.
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  clock = std::make_shared<VirtualClock>();
  // Installed before the application object is made, so that its construction already runs on
  // virtual time.
  InstallClock(clock);
  app = std::make_unique<TApplication>();
  namespace fs = std::filesystem;
  std::random_device entropy;
  fs::path dir = fs::temp_directory_path() / ("velmora-test-" + std::to_string(entropy()));
  fs::create_directories(dir);
  programFolder = dir.string() + "/";
  // Only named here: create_directories above made just the parent folder.
  userDataFolder = (dir / "records").string() + "/";
  SetFolders(programFolder, programFolder, userDataFolder);
  // No test may hang on a box nobody answers: unanswered boxes fail the test.
  app->MessageBoxHook = [](const MessageBoxRequest& r) -> std::optional<int> {
    // ADD_FAILURE marks the test failed but does not stop it, so the box still needs an answer for
    // the caller to go on with.
    ADD_FAILURE() << "unexpected message box: " << r.Caption << " / " << r.Text;
    return IDNO;
  };
}

HeadlessTest::~HeadlessTest() {
  // The application goes first, while the clock and the folders it may use are still in place.
  app.reset();
  InstallClock(nullptr);
  SetFolders("", "", "");
  SetUsableAreaForTesting({});
  std::error_code ignored;
  // Takes the user data folder along, which lies inside. The error code keeps a file that will not
  // go from throwing out of a destructor.
  std::filesystem::remove_all(programFolder, ignored);
}

namespace {
// Pushed events leave SDL's own keyboard state alone, so the modifiers travel only in the event:
// code asking SDL_GetModState would not see them. The scancode stays zero; only the key symbol is
// set.
void PushKeyWith(Uint32 type, unsigned windowId, WORD key, Uint16 modifiers, bool repeat) {
  SDL_Event e{};
  e.type = type;
  e.key.windowID = windowId;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = SdlKeyFromVirtualKey(key);
  e.key.keysym.mod = modifiers;
  SDL_PushEvent(&e);
}
void PushKey(Uint32 type, unsigned windowId, WORD key, bool shift, bool repeat) {
  PushKeyWith(type, windowId, key, shift ? KMOD_LSHIFT : KMOD_NONE, repeat);
}

// Whatever is neither right nor middle counts as left.
Uint8 SdlButton(TMouseButton b) {
  return b == TMouseButton::mbRight ? SDL_BUTTON_RIGHT : b == TMouseButton::mbMiddle ? SDL_BUTTON_MIDDLE : SDL_BUTTON_LEFT;
}

void PushButton(Uint32 type, unsigned windowId, int x, int y, TMouseButton button) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = windowId;
  e.button.button = SdlButton(button);
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  // Two presses in a row stay two single clicks; SDL's count for a double click is not imitated.
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}
}  // namespace

void PushKeyDown(unsigned windowId, WORD key, bool shift, bool repeat) {
  PushKey(SDL_KEYDOWN, windowId, key, shift, repeat);
}
void PushKeyUp(unsigned windowId, WORD key) { PushKey(SDL_KEYUP, windowId, key, false, false); }

// The modifier keys send no events of their own. With ssCtrl and ssShift, both the key's press and
// its release carry KMOD_LCTRL | KMOD_LSHIFT.
void PushChord(unsigned windowId, TShiftState modifiers, WORD key) {
  Uint16 mod = KMOD_NONE;
  if (modifiers & ssAlt) mod |= KMOD_LALT;
  if (modifiers & ssCtrl) mod |= KMOD_LCTRL;
  if (modifiers & ssShift) mod |= KMOD_LSHIFT;
  PushKeyWith(SDL_KEYDOWN, windowId, key, mod, false);
  PushKeyWith(SDL_KEYUP, windowId, key, mod, false);
}

void PushWindowMove(unsigned windowId, TPoint at) {
  SDL_SetWindowPosition(SDL_GetWindowFromID(windowId), at.X, at.Y);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_MOVED;
  e.window.windowID = windowId;
  e.window.data1 = at.X;
  e.window.data2 = at.Y;
  SDL_PushEvent(&e);
}

void PushText(unsigned windowId, const std::string& utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = windowId;
  // The event holds a small fixed buffer, and longer text is cut at a byte count, which may fall
  // inside a UTF-8 character: push short pieces.
  SDL_strlcpy(e.text.text, utf8.c_str(), sizeof(e.text.text));
  SDL_PushEvent(&e);
}

void PushMouseDown(unsigned windowId, int x, int y, TMouseButton button) {
  PushButton(SDL_MOUSEBUTTONDOWN, windowId, x, y, button);
}
void PushMouseUp(unsigned windowId, int x, int y, TMouseButton button) {
  PushButton(SDL_MOUSEBUTTONUP, windowId, x, y, button);
}

void PushMouseMove(unsigned windowId, int x, int y, bool leftHeld) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = windowId;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
  SDL_PushEvent(&e);
}

VirtualPad::VirtualPad() {
  // The dummy driver's windows never have the keyboard, without which SDL keeps a pad's
  // presses from the program, as from one in the background.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // No axes and no hats, only buttons. The result is a device index, which can shift when other
  // pads come or go.
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 0, SDL_CONTROLLER_BUTTON_MAX, 0);
  if (index < 0) ADD_FAILURE() << "no virtual pad: " << SDL_GetError();
  // The pad's buttons in the standard controller's order, as the mapping names them.
  char guid[33];
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
  std::string mapping = std::string(guid) + ",Velmora test pad";
  // Builds entries such as "a:b0" and "b:b1", so that a controller button's number is also the
  // virtual joystick's button number, as Set takes for granted.
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    mapping += "," + std::string(SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b))) +
               ":b" + std::to_string(b);
  if (SDL_GameControllerAddMapping(mapping.c_str()) < 0) ADD_FAILURE() << "no mapping: " << SDL_GetError();
  EXPECT_TRUE(SDL_IsGameController(index));
  joystick_ = SDL_JoystickOpen(index);
}

VirtualPad::~VirtualPad() { PullOut(); }

void VirtualPad::Set(SDL_GameControllerButton button, bool down) {
  SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
  SDL_JoystickUpdate();  // queues the change as the event loop would find it
}

void VirtualPad::Press(SDL_GameControllerButton button) { Set(button, true); }
void VirtualPad::Release(SDL_GameControllerButton button) { Set(button, false); }

// Set updates the joystick after each change. With a single update after both, SDL would find the
// button up as before and report nothing.
void VirtualPad::Tap(SDL_GameControllerButton button) {
  Press(button);
  Release(button);
}

void VirtualPad::PullOut() {
  if (!joystick_) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
  // Detaching takes a device index, so the pad is looked up afresh by its instance ID, which stays
  // the same while it is plugged in. The null handle set at the end makes a second call, such as
  // the destructor's, do nothing.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) {
      SDL_JoystickDetachVirtual(i);
      break;
    }
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
}

}  // namespace velmora::test
