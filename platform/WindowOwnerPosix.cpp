#include "platform/WindowOwner.h"

#include <SDL.h>
#include <SDL_syswm.h>

#ifdef VELMORA_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace velmora {

void SetWindowOwner(SDL_Window* window, SDL_Window* owner) {
#ifdef VELMORA_X11
  // On X11 the owner is the window the window is transient for: window managers stack a
  // transient window over it, in the layer of a full-screen one too.
  SDL_SysWMinfo info, ownerInfo;
  SDL_VERSION(&info.version);
  SDL_VERSION(&ownerInfo.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  if (owner && SDL_GetWindowWMInfo(owner, &ownerInfo) && ownerInfo.subsystem == SDL_SYSWM_X11)
    XSetTransientForHint(display, info.info.x11.window, ownerInfo.info.x11.window);
  else
    XDeleteProperty(display, info.info.x11.window, XA_WM_TRANSIENT_FOR);
  XFlush(display);
#else
  // Elsewhere (Wayland) the window system stacks the windows as it likes.
  (void)window;
  (void)owner;
#endif
}

}  // namespace velmora
