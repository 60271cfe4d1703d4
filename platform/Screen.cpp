/*
 * Keeps each registered cursor as a 1x picture and builds an SDL cursor from it at the current
 * scale. SetCursorImage and ScaleChanged both build through Make; SetCursor then gives SDL the
 * result. Pointer moves are remembered apart from the cursor table, as a point and as a pixel.
 */
#include "platform/Screen.h"

#include <SDL.h>

#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/Pixels.h"
#include "platform/Resources.h"

namespace velmora {

TScreen* Screen = nullptr;

namespace {
TPoint lastCursorPos, lastCursorPixel;
}

TCursorPicture::~TCursorPicture() { SDL_FreeSurface(Picture); }

TScreen::TScreen() {
  arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  Screen = this;
}

TScreen::~TScreen() {
  if (Screen == this) Screen = nullptr;
  for (auto& [index, cursor] : cursors_)
    if (cursor.Shown) SDL_FreeCursor(cursor.Shown);
  if (arrow_) SDL_FreeCursor(arrow_);
}

void TScreen::Make(Registered& cursor) const {
  // The old cursor goes first, so a null picture or a failed step leaves Shown null and SetCursor
  // falls back to the arrow.
  if (cursor.Shown) SDL_FreeCursor(cursor.Shown);
  cursor.Shown = nullptr;
  if (!cursor.Picture) return;
  const int scale = CurrentScale();
  SDL_Surface* small = cursor.Picture->Picture;
  SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, small->w * scale, small->h * scale, 32, small->format->format);
  if (!big) return;
  Magnify(small, Rect(0, 0, small->w, small->h), big, 0, 0, scale);
  // The hot spot lands in the middle of the square its pixel becomes.
  cursor.Shown = SDL_CreateColorCursor(big, cursor.Picture->HotX * scale + scale / 2,
                                       cursor.Picture->HotY * scale + scale / 2);
  SDL_FreeSurface(big);
}

void TScreen::SetCursorImage(int index, HCURSOR cursor) {
  Registered& slot = cursors_[index];
  slot.Picture = std::move(cursor);
  Make(slot);
}

void TScreen::SetCursor(int index) {
  cursor_ = index;
  SDL_Cursor* cursor = arrow_;
  if (auto it = cursors_.find(index); it != cursors_.end() && it->second.Shown) cursor = it->second.Shown;
  if (cursor) SDL_SetCursor(cursor);
}

void TScreen::ScaleChanged() {
  for (auto& [index, cursor] : cursors_) Make(cursor);
  // Make has freed the cursor SDL was showing, so it must be selected again.
  SetCursor(cursor_);
}

TPoint TScreen::HotSpotShown() const {
  const auto it = cursors_.find(cursor_);
  if (it == cursors_.end() || !it->second.Picture) return {0, 0};
  const int scale = CurrentScale();
  // Same sum as in Make: at scale 3 a hot spot of 5 lands on 5 * 3 + 1 = 16.
  return {it->second.Picture->HotX * scale + scale / 2, it->second.Picture->HotY * scale + scale / 2};
}

HCURSOR LoadCursorFromResource(const std::string& name, int hotX, int hotY) {
  if (!FindEmbeddedResource(name)) return nullptr;
  TBitmap picture;
  picture.LoadFromResourceName(name);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture.Canvas()->Surface(), SDL_PIXELFORMAT_ARGB8888, 0);
  if (!rgba) return nullptr;
  auto* pixels = static_cast<Uint32*>(rgba->pixels);
  // Counted by pitch, so any padding at the row ends is covered too.
  const int count = rgba->pitch / 4 * rgba->h;
  for (int i = 0; i < count; ++i)
    if ((pixels[i] & 0x00FFFFFF) == 0x00FF00FF) pixels[i] = 0;  // transparent
  // The picture takes over the surface and frees it with the last HCURSOR.
  return std::make_shared<TCursorPicture>(rgba, hotX, hotY);
}

void SetCursorPos(int x, int y) {
  lastCursorPos = {x, y};
  const int scale = CurrentScale();
  // At scale 2, x = 10 becomes pixel 21.
  SetCursorPixel({x * scale + scale / 2, y * scale + scale / 2});
}

TPoint LastCursorPos() { return lastCursorPos; }

// Leaves lastCursorPos alone, so the two records can differ.
void SetCursorPixel(TPoint pixel) {
  lastCursorPixel = pixel;
  SDL_WarpMouseGlobal(pixel.X, pixel.Y);
}

TPoint LastCursorPixel() { return lastCursorPixel; }

}  // namespace velmora
