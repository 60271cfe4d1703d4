#pragma once
// A drawing surface: pictures at a point, rectangle copies, lines with a pen, filled
// rectangles. What is drawn stays until drawn over.

#include <functional>

#include "platform/Types.h"

struct SDL_Surface;
struct SDL_Rect;

namespace velmora {

class TBitmap;

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
};

struct TBrush {
  TColor Color = clWhite;
};

class TCanvas {
 public:
  explicit TCanvas(SDL_Surface* surface = nullptr) : surface_(surface) {}

  TPen Pen;
  TBrush Brush;

  // Opaque copy of a whole picture with its top-left corner at (x, y).
  void Draw(int x, int y, const TBitmap& picture);
  // Copies source's rectangle into dest; a different size stretches.
  void CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect);
  void FillRect(const TRect& r);
  // Lines leave out their last point, so joined strokes never paint a pixel twice.
  void MoveTo(int x, int y) { penPos_ = {x, y}; }
  void LineTo(int x, int y);

  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor color);

  int Width() const;
  int Height() const;
  SDL_Surface* Surface() const { return surface_; }
  void Attach(SDL_Surface* surface) { surface_ = surface; }

  // Called with every changed area (forms use it to present only what changed).
  std::function<void(const TRect&)> OnChange;

 private:
  void Changed(const TRect& r);
  void PlotPen(int x, int y);

  SDL_Surface* surface_;
  TPoint penPos_;
};

}  // namespace velmora
