#include "support/Snapshot.h"

#include <SDL.h>

#include <stdexcept>

namespace velmora::test {

void SaveFormImage(TForm& form, const std::string& path) {
  TCanvas* canvas = form.Canvas();
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, form.Width(), canvas->Height(), 32, SDL_PIXELFORMAT_RGB888);
  if (!image) throw std::runtime_error(SDL_GetError());
  form.RenderTo(image);
  const int result = SDL_SaveBMP(image, path.c_str());
  SDL_FreeSurface(image);
  if (result != 0) throw std::runtime_error("Cannot write " + path);
}

bool AreaEquals(const TCanvas& canvas, int x, int y, const TCanvas& picture, int sx, int sy, int w, int h) {
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px)
      if (canvas.Pixel(x + px, y + py) != picture.Pixel(sx + px, sy + py)) return false;
  return true;
}

}  // namespace velmora::test
