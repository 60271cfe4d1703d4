#pragma once
// A window that belongs to another, as a dialog belongs to the window it was opened from: the
// window system keeps it above its owner, a full-screen owner included.

struct SDL_Window;

namespace velmora {

// With no owner (null) the window stands on its own again.
void SetWindowOwner(SDL_Window* window, SDL_Window* owner);

}  // namespace velmora
