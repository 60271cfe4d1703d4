#pragma once
// Pictures of what a window shows, for looking at and for comparing with what should be there.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Form.h"

namespace velmora::test {

using Shot = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The window as the player sees it, at the current scale.
Shot TakeShot(TForm& form);
std::uint32_t PixelOf(SDL_Surface* shot, int x, int y);
// The smallest box around the pixels of an area that are not the background.
TRect InkBox(SDL_Surface* shot, const TRect& area, std::uint32_t background);

// The window as the player sees it (canvas and controls), written as a BMP file.
void SaveFormImage(TForm& form, const std::string& path);

// True when the canvas area at (x, y) equals the picture's area (sx, sy, w, h) pixel by pixel.
bool AreaEquals(const TCanvas& canvas, int x, int y, const TCanvas& picture, int sx, int sy, int w, int h);
inline bool ShowsPicture(const TCanvas& canvas, int x, int y, const TBitmap& picture) {
  return AreaEquals(canvas, x, y, *picture.Canvas(), 0, 0, picture.Width(), picture.Height());
}

}  // namespace velmora::test
