/*
 * Turns SDL's controller events into presses of TPadButton and owns the handles of the open pads.
 * Take sorts the events: device events go to PluggedIn and PulledOut, which keep open_ up to date,
 * and button events go through ButtonFromSdl. SDL gives a device index for an added pad but an
 * instance id for a removed one, so open_ is keyed by the id.
 */
#include "platform/GamePads.h"

#include <SDL.h>

namespace velmora {

namespace {

std::optional<TPadButton> ButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return TPadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return TPadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return TPadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return TPadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return TPadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return TPadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return TPadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return TPadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return TPadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return TPadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return TPadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return TPadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return TPadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return TPadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return TPadButton::DpadRight;
    default: return std::nullopt;  // the extra buttons of some pads (paddles, touchpad, share)
  }
}

}  // namespace

TGamePads::TGamePads() : started_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

// The pads are closed while the subsystem still runs, as quitting it would leave their handles
// dangling. SDL counts starts, so a quit is due only where the start succeeded.
TGamePads::~TGamePads() {
  for (const auto& [id, pad] : open_) SDL_GameControllerClose(pad);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// An old press is cleared first. True with an empty press is possible, for a device event or an
// unmapped button, so the caller must test both.
bool TGamePads::Take(const SDL_Event& e, std::optional<TPadPress>& press) {
  press.reset();
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      PluggedIn(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      PulledOut(e.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto button = ButtonFromSdl(e.cbutton.button))
        press = TPadPress{*button, e.type == SDL_CONTROLLERBUTTONDOWN};
      return true;
    default:
      return false;
  }
}

void TGamePads::PluggedIn(int deviceIndex) {
  // SDL tells of the pads there at start as well, once more if one came meanwhile.
  if (open_.count(SDL_JoystickGetDeviceInstanceID(deviceIndex)) != 0) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return;  // gone again already, or the system refused it: no pad
  open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
}

// An id not in open_, such as that of a pad that failed to open, is ignored.
void TGamePads::PulledOut(int instanceId) {
  const auto found = open_.find(instanceId);
  if (found == open_.end()) return;
  SDL_GameControllerClose(found->second);
  open_.erase(found);
}

}  // namespace velmora
