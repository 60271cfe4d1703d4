/*
 * Draws pictures, rectangles and pen lines straight into the pixels of an attached SDL surface,
 * which the canvas does not own. Draw goes through CopyRect, and LineTo goes through PlotPen to
 * SetPixel. Copies, fills and lines report their area once through OnChange, while SetPixel
 * reports nothing by itself. With no surface attached, drawing does nothing and reads give black.
 */
#include "platform/Canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/Bitmap.h"

namespace velmora {

namespace {

Uint32 MapColor(const SDL_Surface* s, TColor c) {
  return SDL_MapRGB(s->format, static_cast<Uint8>(GetRValue(c)), static_cast<Uint8>(GetGValue(c)),
                    static_cast<Uint8>(GetBValue(c)));
}

SDL_Rect ToSdl(const TRect& r) { return SDL_Rect{r.Left, r.Top, r.Width(), r.Height()}; }

}  // namespace

int TCanvas::Width() const { return surface_ ? surface_->w : 0; }
int TCanvas::Height() const { return surface_ ? surface_->h : 0; }

void TCanvas::Changed(const TRect& r) {
  if (OnChange) OnChange(r);
}

void TCanvas::Draw(int x, int y, const TBitmap& picture) {
  // The size comes from the canvas, so a bitmap without a surface gives a zero-width rectangle,
  // which CopyRect ignores.
  const TCanvas* source = picture.Canvas();
  CopyRect(Rect(x, y, x + source->Width(), y + source->Height()), *source,
           Rect(0, 0, source->Width(), source->Height()));
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect) {
  if (!surface_ || !source.surface_ || dest.Width() <= 0 || dest.Height() <= 0) return;
  SDL_Rect src = ToSdl(sourceRect);
  SDL_Rect dst = ToSdl(dest);
  SDL_Surface* from = source.surface_;
  SDL_Surface* copy = nullptr;
  if (from == surface_) {
    // Scrolling a picture within itself: go through a copy so overlapping rows stay intact.
    copy = SDL_CreateRGBSurfaceWithFormat(0, src.w, src.h, 32, surface_->format->format);
    if (!copy) return;
    SDL_SetSurfaceBlendMode(copy, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(from, &src, copy, nullptr);
    from = copy;
    // The copy holds just the source area, so its origin is now (0, 0).
    src = SDL_Rect{0, 0, src.w, src.h};
  }
  if (src.w == dst.w && src.h == dst.h)
    SDL_BlitSurface(from, &src, surface_, &dst);
  else
    SDL_BlitScaled(from, &src, surface_, &dst);
  if (copy) SDL_FreeSurface(copy);
  // SDL writes the clipped rectangle back into dst, so the report uses dest, which may reach past
  // the surface.
  Changed(dest);
}

void TCanvas::FillRect(const TRect& r) {
  if (!surface_) return;
  const SDL_Rect sr = ToSdl(r);
  SDL_FillRect(surface_, &sr, MapColor(surface_, Brush.Color));
  Changed(r);
}

TColor TCanvas::Pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return clBlack;
  const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
  Uint32 value = 0;
  SDL_memcpy(&value, row + x * surface_->format->BytesPerPixel, surface_->format->BytesPerPixel);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(value, surface_->format, &r, &g, &b);
  return RGB(r, g, b);
}

void TCanvas::SetPixel(int x, int y, TColor color) {
  // Points off the surface are dropped, so PlotPen can run over an edge without a check of its
  // own.
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return;
  auto* row = static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch;
  const Uint32 value = MapColor(surface_, color);
  SDL_memcpy(row + x * surface_->format->BytesPerPixel, &value, surface_->format->BytesPerPixel);
}

void TCanvas::PlotPen(int x, int y) {
  const int w = std::max(1, Pen.Width);
  // Width 3 covers x - 1 to x + 1; an even width has no middle, so width 2 covers x and x + 1.
  const int x0 = x - (w - 1) / 2, y0 = y - (w - 1) / 2;
  for (int dy = 0; dy < w; ++dy)
    for (int dx = 0; dx < w; ++dx) SetPixel(x0 + dx, y0 + dy, Pen.Color);
}

void TCanvas::LineTo(int x, int y) {
  if (!surface_) return;
  int x0 = penPos_.X, y0 = penPos_.Y;
  const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
  const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
  // The running error decides in whole numbers which axis steps next. From (0, 0) to (3, 1) it
  // starts at 3 - 1 = 2, and the loop plots (0, 0), (1, 0) and (2, 1).
  int err = dx + dy;
  while (x0 != x || y0 != y) {
    PlotPen(x0, y0);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
  // The padding covers the pen's thickness on both sides, whichever way the line runs.
  const int pad = std::max(1, Pen.Width);
  Changed(Rect(std::min(penPos_.X, x) - pad, std::min(penPos_.Y, y) - pad, std::max(penPos_.X, x) + pad + 1,
               std::max(penPos_.Y, y) + pad + 1));
  penPos_ = {x, y};
}

}  // namespace velmora
