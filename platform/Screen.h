#pragma once
// The screen: the application's cursor table and the mouse pointer position.

#include <map>
#include <memory>
#include <string>

#include "platform/Types.h"

struct SDL_Cursor;
struct SDL_Surface;

namespace velmora {

// A cursor picture at 1x with its hot spot. The screen makes the system's cursor of it at
// the windows' scale, magnified pixel for pixel, the hot spot with it.
struct TCursorPicture {
  TCursorPicture(SDL_Surface* rgba, int hotX, int hotY) : Picture(rgba), HotX(hotX), HotY(hotY) {}
  ~TCursorPicture();
  TCursorPicture(const TCursorPicture&) = delete;
  TCursorPicture& operator=(const TCursorPicture&) = delete;
  SDL_Surface* Picture;  // owned; transparent where its alpha is 0
  int HotX, HotY;
};
using HCURSOR = std::shared_ptr<TCursorPicture>;

class TScreen {
 public:
  TScreen();
  ~TScreen();
  TScreen(const TScreen&) = delete;
  TScreen& operator=(const TScreen&) = delete;

  // Registers a cursor under a number; crDefault (0) is the system arrow.
  void SetCursorImage(int index, HCURSOR cursor);
  // Shows the cursor of that number over every window of the program.
  void SetCursor(int index);
  int Cursor() const { return cursor_; }
  // The windows' scale changed: the cursors are made again at it.
  void ScaleChanged();
  // The hot spot of the cursor shown now, in screen pixels (for tests).
  TPoint HotSpotShown() const;

 private:
  struct Registered {
    HCURSOR Picture;
    SDL_Cursor* Shown = nullptr;  // at the scale it was made for
  };
  void Make(Registered& cursor) const;

  std::map<int, Registered> cursors_;
  SDL_Cursor* arrow_ = nullptr;
  int cursor_ = crDefault;
};

extern TScreen* Screen;

// The program's three hand cursors, by the numbers the machine window registers them under;
// the menu window shows the pointing hand too.
inline constexpr int crPointingHand = 1, crFist = 2, crSmallHand = 3;

// A colour cursor from an embedded BMP whose pixels of exactly magenta are transparent.
HCURSOR LoadCursorFromResource(const std::string& name, int hotX, int hotY);

// Moves the mouse pointer to a point of the screen, in the windows' coordinates (screen
// pixels divided by the scale): onto the middle of the square that point covers.
void SetCursorPos(int x, int y);
// The last point the program moved the pointer to (the window system may not allow the move).
TPoint LastCursorPos();
// The same in the screen's own pixels, for a window shown at a scale of its own (full screen).
void SetCursorPixel(TPoint pixel);
TPoint LastCursorPixel();

}  // namespace velmora
