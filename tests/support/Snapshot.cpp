/*
 * Renders a form into an off-screen SDL surface and reads pixels back, so that a test can measure,
 * compare or save what the form draws. TakeShot makes the 32-bit surface that SaveFormImage writes
 * out and that PixelOf and InkBox can read; AreaEquals compares two canvases directly, without a
 * surface.
 */
#include "support/Snapshot.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "platform/Application.h"

namespace velmora::test {

Shot TakeShot(TForm& form) {
  const int scale = CurrentScale();
  Shot shot{SDL_CreateRGBSurfaceWithFormat(0, form.Width() * scale, form.Height() * scale, 32, SDL_PIXELFORMAT_RGB888),
            &SDL_FreeSurface};
  if (!shot) throw std::runtime_error(SDL_GetError());
  form.RenderTo(shot.get());
  return shot;
}

std::uint32_t PixelOf(SDL_Surface* shot, int x, int y) {
  // The pitch counts bytes, so the row offset is added to a byte pointer before the cast to 32-bit
  // pixels. Neither x nor y is checked.
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(shot->pixels) + y * shot->pitch)[x];
}

TRect InkBox(SDL_Surface* shot, const TRect& area, std::uint32_t background) {
  // Starts inside out, so the first ink pixel sets all four sides; an area without ink returns it
  // like this, with Left at area.Right. Right and Bottom are exclusive, hence the + 1 below.
  TRect ink{area.Right, area.Bottom, area.Left, area.Top};
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x)
      if (PixelOf(shot, x, y) != background)
        ink = {std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1), std::max(ink.Bottom, y + 1)};
  return ink;
}

void SaveFormImage(TForm& form, const std::string& path) {
  if (SDL_SaveBMP(TakeShot(form).get(), path.c_str()) != 0) throw std::runtime_error("Cannot write " + path);
}

bool AreaEquals(const TCanvas& canvas, int x, int y, const TCanvas& picture, int sx, int sy, int w, int h) {
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px)
      if (canvas.Pixel(x + px, y + py) != picture.Pixel(sx + px, sy + py)) return false;
  return true;
}

}  // namespace velmora::test
