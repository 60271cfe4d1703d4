#pragma once
// The screen: the application's cursor table and the mouse pointer position.

#include <map>
#include <string>

#include "platform/Types.h"

struct SDL_Cursor;

namespace velmora {

using HCURSOR = SDL_Cursor*;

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

 private:
  std::map<int, HCURSOR> cursors_;
  HCURSOR arrow_ = nullptr;
  int cursor_ = crDefault;
};

extern TScreen* Screen;

// A colour cursor from an embedded BMP whose pixels of exactly magenta are transparent.
HCURSOR LoadCursorFromResource(const std::string& name, int hotX, int hotY);

// Moves the mouse pointer to a point of the screen.
void SetCursorPos(int x, int y);
// The last point the program moved the pointer to (the window system may not allow the move).
TPoint LastCursorPos();

}  // namespace velmora
