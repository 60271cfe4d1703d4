// An owned cairo image surface with pixel access, plus small drawing helpers
// shared by every picture of the generator.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace art {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  int right() const { return x + w; }
  int bottom() const { return y + h; }
  bool overlaps(const Rect& o) const {
    return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
  }
  bool contains(const Rect& o) const {
    return o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom();
  }
};

struct Rgb {
  double r = 0, g = 0, b = 0;
  Rgb scaled(double f) const { return {r * f, g * f, b * f}; }
  Rgb mixed(const Rgb& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
  }
};

// 0xRRGGBB to a colour.
constexpr Rgb hex(std::uint32_t v) {
  return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

// ARGB32 surface (premultiplied, as cairo stores it). Pictures written to
// files are opaque, so their pixels are plain 0xFFRRGGBB values.
class Surface {
 public:
  Surface(int width, int height);
  ~Surface();
  Surface(Surface&& other) noexcept;
  Surface& operator=(Surface&& other) noexcept;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  cairo_surface_t* get() const { return surface_; }

  std::uint32_t pixel(int x, int y) const;
  void setPixel(int x, int y, std::uint32_t argb);

  Surface crop(const Rect& r) const;
  // Opaque copy of the whole of src with its top-left corner at (x, y).
  void paste(const Surface& src, int x, int y);
  // Multiplies every colour channel by f (a darker lighting of the picture).
  void darken(double f);
  bool samePixels(const Surface& o) const;

 private:
  void flush() const;
  void dirty();

  cairo_surface_t* surface_ = nullptr;
  int width_ = 0, height_ = 0;
};

// A cairo context on a surface, released with it.
class Painter {
 public:
  explicit Painter(Surface& s);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;
  operator cairo_t*() const { return cr_; }

 private:
  cairo_t* cr_;
};

constexpr double kPi = 3.14159265358979323846;

void setColor(cairo_t* cr, const Rgb& c, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void fillRect(cairo_t* cr, double x, double y, double w, double h, const Rgb& c);
// Linear vertical gradient from top colour to bottom colour over [y0, y1].
void setVerticalGradient(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom);
// Two-colour gradients as the source: from (x0, y0) to (x1, y1), and from a centre outwards.
void linearFill(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgb& a, const Rgb& b);
void radialFill(cairo_t* cr, double cx, double cy, double r, const Rgb& inner, const Rgb& outer);
// A raised (or sunken) frame: light on the top-left edge, dark on the bottom-right.
void bevel(cairo_t* cr, double x, double y, double w, double h, double width, const Rgb& light,
           const Rgb& dark);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// Fill the current path and outline it, keeping the path for neither.
void fillAndStroke(cairo_t* cr, const Rgb& fill, const Rgb& line, double lineWidth);

constexpr std::uint32_t argb(int r, int g, int b) {
  return 0xff000000u | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}
inline int red(std::uint32_t p) { return int((p >> 16) & 0xff); }
inline int green(std::uint32_t p) { return int((p >> 8) & 0xff); }
inline int blue(std::uint32_t p) { return int(p & 0xff); }
inline int alpha(std::uint32_t p) { return int(p >> 24); }

}  // namespace art
