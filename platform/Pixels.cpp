#include "platform/Pixels.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora {

namespace {

std::uint32_t* Row(SDL_Surface* s, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
}

// One source row into a row `scale` times as long, each pixel repeated. A scale known when
// compiling lets the compiler turn the loop into vector stores.
template <int Scale>
void WidenRow(const std::uint32_t* from, int count, std::uint32_t* to) {
  for (int i = 0; i < count; ++i)
    for (int c = 0; c < Scale; ++c) to[i * Scale + c] = from[i];
}

void WidenRow(const std::uint32_t* from, int count, std::uint32_t* to, int scale) {
  switch (scale) {
    case 2: return WidenRow<2>(from, count, to);
    case 3: return WidenRow<3>(from, count, to);
    case 4: return WidenRow<4>(from, count, to);
    default:
      for (int i = 0; i < count; ++i) std::fill_n(to + i * scale, scale, from[i]);
  }
}

// Copies pixels into the target with stores that bypass the cache. The target is mostly the
// window's surface, which the display server reads right after each present: an ordinary
// store first fetches every line back from the server's side, and at 4x those fetches cost
// several times the stores themselves. After the last row, StreamEnd.
void StreamRow(const std::uint32_t* from, int count, std::uint32_t* to) {
#if defined(__SSE2__)
  const auto pixel = [&](int i) { _mm_stream_si32(reinterpret_cast<int*>(to + i), static_cast<int>(from[i])); };
  int i = 0;
  for (; i < count && reinterpret_cast<std::uintptr_t>(to + i) % 16 != 0; ++i) pixel(i);
  for (; i + 4 <= count; i += 4)
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
  for (; i < count; ++i) pixel(i);
#else
  std::copy_n(from, count, to);
#endif
}

// Orders the streamed stores before whatever tells the display server to read them.
void StreamEnd() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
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
  // Its magnified picture, within the target.
  const int tx0 = std::max(x, 0), tx1 = std::min(x + (right - left) * scale, target->w);
  const int ty0 = std::max(y, 0), ty1 = std::min(y + (bottom - top) * scale, target->h);
  if (tx1 <= tx0 || ty1 <= ty0) return;
  // Each source row is widened once, then copied into every target row of its squares.
  std::vector<std::uint32_t> wide(static_cast<std::size_t>(right - left) * scale);
  SDL_LockSurface(source);
  SDL_LockSurface(target);
  for (int ty = ty0; ty < ty1; ++ty) {
    const bool nextSourceRow = ty == ty0 || (ty - y) % scale == 0;
    if (nextSourceRow) WidenRow(Row(source, top + (ty - y) / scale) + left, right - left, wide.data(), scale);
    StreamRow(wide.data() + (tx0 - x), tx1 - tx0, Row(target, ty) + tx0);
  }
  StreamEnd();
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
