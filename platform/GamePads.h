#pragma once
// Game pads, through SDL's game controller API: a pad is opened when it is plugged in (the
// ones plugged in at start come the same way) and closed when it is pulled out, and its
// buttons are named as on the standard controller, whatever the pad's own layout.

#include <map>
#include <optional>

union SDL_Event;
struct _SDL_GameController;

namespace velmora {

enum class TPadButton {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight,
};

// A button pressed (Down) or let go.
struct TPadPress {
  TPadButton Button;
  bool Down;
};

class TGamePads {
 public:
  // Without SDL's game controller support (a system that has none) there are no pads.
  TGamePads();
  ~TGamePads();
  TGamePads(const TGamePads&) = delete;
  TGamePads& operator=(const TGamePads&) = delete;

  // Takes a pad's event: one plugged in or pulled out, or a button of an open pad pressed or
  // let go (the press). False for any other event.
  bool Take(const SDL_Event& event, std::optional<TPadPress>& press);
  int Count() const { return static_cast<int>(open_.size()); }

 private:
  void PluggedIn(int deviceIndex);
  void PulledOut(int instanceId);

  bool started_ = false;
  std::map<int, _SDL_GameController*> open_;  // by the pad's instance id
};

}  // namespace velmora
