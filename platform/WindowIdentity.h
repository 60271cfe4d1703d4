#pragma once
// How the desktop names and shows the program's windows: every window carries the program's
// icon at each size it is drawn in, and one window class, so that task bars and docks group
// the windows under the desktop entry's name ("Velmora") and its icon; a window's title is
// also given in the window system's older encoding, so that tools and window managers that
// read only that show it rightly.

#include <string>

struct SDL_Window;

namespace velmora {

// The window class the desktop entry names (StartupWMClass).
inline constexpr const char* WindowClass = "Velmora";
// The embedded icon pictures, "Icon" followed by the size.
inline constexpr int WindowIconSizes[] = {16, 32, 48, 64, 128};

// The class and the icons, for a window not yet shown.
void SetWindowIdentity(SDL_Window* window);
// The title, in UTF-8.
void SetWindowTitle(SDL_Window* window, const std::string& utf8);

}  // namespace velmora
