#include "platform/Pixels.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace velmora {

namespace {

std::uint32_t* Row(SDL_Surface* s, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
}

}  // namespace

void Magnify(SDL_Surface* source, const TRect& area, SDL_Surface* target, int x, int y, int scale) {
  if (scale == 1) {
    SDL_Rect from{area.Left, area.Top, area.Width(), area.Height()}, to{x, y, area.Width(), area.Height()};
    SDL_BlitSurface(source, &from, target, &to);
    return;
  }
  if (source->format->format != target->format->format || source->format->BytesPerPixel != 4) {
    // A screen of another pixel format: SDL converts, its nearest-pixel stretch magnifies.
    SDL_Rect from{area.Left, area.Top, area.Width(), area.Height()};
    SDL_Rect to{x, y, area.Width() * scale, area.Height() * scale};
    SDL_BlitScaled(source, &from, target, &to);
    return;
  }
  // The source area, within the source.
  const int left = std::max(area.Left, 0), top = std::max(area.Top, 0);
  const int right = std::min(area.Right, source->w), bottom = std::min(area.Bottom, source->h);
  if (right <= left || bottom <= top) return;
  x += (left - area.Left) * scale;
  y += (top - area.Top) * scale;
  SDL_LockSurface(source);
  SDL_LockSurface(target);
  for (int sy = top; sy < bottom; ++sy) {
    const int firstRow = y + (sy - top) * scale;
    const std::uint32_t* from = Row(source, sy);
    int written = -1;  // the first target row of this source row that was filled
    for (int r = 0; r < scale; ++r) {
      const int ty = firstRow + r;
      if (ty < 0 || ty >= target->h) continue;
      std::uint32_t* to = Row(target, ty);
      if (written >= 0) {
        // Every row of the square is the same: copy the one already made.
        const int tx0 = std::max(x, 0), tx1 = std::min(x + (right - left) * scale, target->w);
        if (tx1 > tx0) std::memcpy(to + tx0, Row(target, written) + tx0, static_cast<std::size_t>(tx1 - tx0) * 4);
        continue;
      }
      for (int sx = left; sx < right; ++sx) {
        const std::uint32_t pixel = from[sx];
        const int tx = x + (sx - left) * scale;
        for (int c = 0; c < scale; ++c)
          if (tx + c >= 0 && tx + c < target->w) to[tx + c] = pixel;
      }
      written = ty;
    }
  }
  SDL_UnlockSurface(target);
  SDL_UnlockSurface(source);
}

void Reduce(SDL_Surface* source, SDL_Surface* target, int scale) {
  SDL_LockSurface(source);
  SDL_LockSurface(target);
  const int w = std::min(target->w, source->w / scale), h = std::min(target->h, source->h / scale);
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* from = Row(source, y * scale);
    std::uint32_t* to = Row(target, y);
    for (int x = 0; x < w; ++x) to[x] = from[x * scale];
  }
  SDL_UnlockSurface(target);
  SDL_UnlockSurface(source);
}

}  // namespace velmora
