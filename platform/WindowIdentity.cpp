#include "platform/WindowIdentity.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/Resources.h"

// After the platform's headers: on Windows it brings windows.h, whose macros (FindEmbeddedResource)
// would rename the platform's functions.
#include <SDL.h>
#include <SDL_syswm.h>

#ifdef VELMORA_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace velmora {

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The icon pictures with their alpha, 32-bit ARGB, smallest first; loaded once.
const std::vector<SurfacePtr>& Icons() {
  static const std::vector<SurfacePtr> icons = [] {
    std::vector<SurfacePtr> loaded;
    for (const int size : WindowIconSizes) {
      const EmbeddedResource* resource = FindEmbeddedResource("Icon" + std::to_string(size));
      if (!resource) continue;
      SurfacePtr bmp(SDL_LoadBMP_RW(SDL_RWFromConstMem(resource->Data, static_cast<int>(resource->Size)), 1),
                     &SDL_FreeSurface);
      if (!bmp) continue;
      SurfacePtr argb(SDL_ConvertSurfaceFormat(bmp.get(), SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface);
      if (argb) loaded.push_back(std::move(argb));
    }
    return loaded;
  }();
  return icons;
}

#ifdef VELMORA_X11

struct X11Window {
  Display* display = nullptr;
  Window window = 0;
};

// The X11 side of a window, when the window system is X11 (not Wayland, not another).
bool OnX11(SDL_Window* window, X11Window& x11) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  x11 = {info.info.x11.display, info.info.x11.window};
  return true;
}

// _NET_WM_ICON holds every size, each as width, height and ARGB pixels, one per long.
void SetIcons(const X11Window& x11) {
  std::vector<unsigned long> data;
  for (const SurfacePtr& icon : Icons()) {
    data.push_back(static_cast<unsigned long>(icon->w));
    data.push_back(static_cast<unsigned long>(icon->h));
    for (int y = 0; y < icon->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(icon->pixels) + y * icon->pitch);
      data.insert(data.end(), row, row + icon->w);
    }
  }
  if (data.empty()) return;
  const Atom netWmIcon = XInternAtom(x11.display, "_NET_WM_ICON", False);
  XChangeProperty(x11.display, x11.window, netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
}

void SetClass(const X11Window& x11) {
  XClassHint hint;
  std::string name = "velmora", klass = WindowClass;
  hint.res_name = name.data();
  hint.res_class = klass.data();
  XSetClassHint(x11.display, x11.window, &hint);
}

#endif

}  // namespace

void SetWindowIdentity(SDL_Window* window) {
#ifdef VELMORA_X11
  X11Window x11;
  if (OnX11(window, x11)) {
    SetIcons(x11);
    SetClass(x11);
    XFlush(x11.display);
    return;
  }
#endif
  // Elsewhere the window system takes one picture and scales it as it needs.
  if (!Icons().empty()) SDL_SetWindowIcon(window, Icons().back().get());
}

void SetWindowTitle(SDL_Window* window, const std::string& utf8) {
  SDL_SetWindowTitle(window, utf8.c_str());
#ifdef VELMORA_X11
  // SDL gives the legacy WM_NAME the UTF-8 bytes as if they were Latin-1 (outside a UTF-8
  // locale): it is given again as compound text, the encoding that name is read in.
  X11Window x11;
  if (!OnX11(window, x11)) return;
  char* list[] = {const_cast<char*>(utf8.c_str())};
  XTextProperty name;
  if (Xutf8TextListToTextProperty(x11.display, list, 1, XStdICCTextStyle, &name) != Success) return;
  XSetWMName(x11.display, x11.window, &name);
  XFree(name.value);
  XFlush(x11.display);
#endif
}

}  // namespace velmora
