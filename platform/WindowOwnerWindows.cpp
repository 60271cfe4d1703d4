#include <windows.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/WindowOwner.h"

namespace velmora {

namespace {
HWND HandleOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return nullptr;
  return info.info.win.window;
}
}  // namespace

void SetWindowOwner(SDL_Window* window, SDL_Window* owner) {
  // An owned window stays above its owner in the z-order and has no task bar button of its own.
  HWND handle = HandleOf(window);
  if (!handle) return;
  // Wine hands the owner on to the window system only as it shows the window: a shown one is
  // shown again, where it is, without taking the keyboard.
  const bool shown = ::IsWindowVisible(handle) != FALSE;
  if (shown) ::ShowWindow(handle, SW_HIDE);
  ::SetWindowLongPtrW(handle, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(HandleOf(owner)));
  if (shown) ::ShowWindow(handle, SW_SHOWNA);
}

}  // namespace velmora
