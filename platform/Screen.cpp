#include "platform/Screen.h"

#include <SDL.h>

#include "platform/Bitmap.h"
#include "platform/Resources.h"

namespace velmora {

TScreen* Screen = nullptr;

namespace {
TPoint lastCursorPos;
}

TScreen::TScreen() {
  arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  Screen = this;
}

TScreen::~TScreen() {
  if (Screen == this) Screen = nullptr;
  for (auto& [index, cursor] : cursors_)
    if (cursor) SDL_FreeCursor(cursor);
  if (arrow_) SDL_FreeCursor(arrow_);
}

void TScreen::SetCursorImage(int index, HCURSOR cursor) {
  auto& slot = cursors_[index];
  if (slot && slot != cursor) SDL_FreeCursor(slot);
  slot = cursor;
}

void TScreen::SetCursor(int index) {
  cursor_ = index;
  HCURSOR cursor = arrow_;
  if (auto it = cursors_.find(index); it != cursors_.end() && it->second) cursor = it->second;
  if (cursor) SDL_SetCursor(cursor);
}

HCURSOR LoadCursorFromResource(const std::string& name, int hotX, int hotY) {
  if (!FindResource(name)) return nullptr;
  TBitmap picture;
  picture.LoadFromResourceName(name);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture.Canvas()->Surface(), SDL_PIXELFORMAT_ARGB8888, 0);
  if (!rgba) return nullptr;
  auto* pixels = static_cast<Uint32*>(rgba->pixels);
  const int count = rgba->pitch / 4 * rgba->h;
  for (int i = 0; i < count; ++i)
    if ((pixels[i] & 0x00FFFFFF) == 0x00FF00FF) pixels[i] = 0;  // transparent
  HCURSOR cursor = SDL_CreateColorCursor(rgba, hotX, hotY);
  SDL_FreeSurface(rgba);
  return cursor;
}

void SetCursorPos(int x, int y) {
  lastCursorPos = {x, y};
  SDL_WarpMouseGlobal(x, y);
}

TPoint LastCursorPos() { return lastCursorPos; }

}  // namespace velmora
