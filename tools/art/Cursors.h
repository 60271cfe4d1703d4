// The three hand cursors and the application icon: 24-bit pictures whose
// exact magenta is transparent, with hard edges and a dark outline. The
// desktop's icons of the program are the same wheel, smooth, on alpha.
#pragma once

#include <cstdint>

#include "Surface.h"

namespace art {

constexpr std::uint32_t kMagentaMask = argb(255, 0, 255);

struct CursorDesign {
  const char* file;
  int size;
  int hotX, hotY;
  bool pointing;  // the hot spot is the top of a fingertip
};

// Hand_1 pointing hand, Hand_2 fist, Hand_3 small pointing hand.
constexpr CursorDesign kCursors[3] = {
    {"Hand_1.bmp", 48, 12, 4, true},
    {"Hand_2.bmp", 48, 24, 18, false},
    {"Hand_3.bmp", 32, 8, 10, true},
};

Surface cursorPicture(const CursorDesign& design);
// The desktop icon at one of its sizes (the hicolor theme's 16 to 256).
Surface desktopIconPicture(int size);
constexpr int kDesktopIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
// The same pictures the program's windows carry (platform/WindowIdentity.h lists the same).
constexpr int kWindowIconSizes[] = {16, 32, 48, 64, 128};

}  // namespace art
