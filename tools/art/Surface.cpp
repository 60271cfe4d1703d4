/*
 * Keeps a cairo image that can be reached in two ways: by drawing through cairo contexts, and
 * directly as 32-bit pixels in memory. Direct access flushes cairo's pending drawing first and
 * marks the image dirty after writing, so that both ways see the same picture. The free functions
 * work on a bare context: some add to its path, some set its source, and others fill or stroke.
 */
#include "Surface.h"

#include <stdexcept>
#include <utility>

namespace art {

Surface::Surface(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      width_(width),
      height_(height) {
  // Cairo reports failure through the status of a non-null error surface, so a null test would
  // miss it. A new image starts out clear.
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot create a cairo surface");
}

Surface::~Surface() {
  if (surface_) cairo_surface_destroy(surface_);
}

// The source keeps its old width and height but has a null surface, so it may only be destroyed or
// assigned to.
Surface::Surface(Surface&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      width_(other.width_),
      height_(other.height_) {}

Surface& Surface::operator=(Surface&& other) noexcept {
  // Without this test, moving an object onto itself would destroy the surface it is about to keep.
  if (this != &other) {
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = std::exchange(other.surface_, nullptr);
    width_ = other.width_;
    height_ = other.height_;
  }
  return *this;
}

void Surface::flush() const { cairo_surface_flush(surface_); }
void Surface::dirty() { cairo_surface_mark_dirty(surface_); }

std::uint32_t Surface::pixel(int x, int y) const {
  flush();
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  // The stride counts bytes and may exceed width * 4, so the row is found on the byte pointer
  // before the cast. x and y must lie inside the image.
  return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
}

void Surface::setPixel(int x, int y, std::uint32_t value) {
  flush();
  unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  reinterpret_cast<std::uint32_t*>(data + y * stride)[x] = value;
  dirty();
}

Surface Surface::crop(const Rect& r) const {
  Surface out(r.w, r.h);
  cairo_t* cr = cairo_create(out.surface_);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  // For r.x = 100, source column 100 lands in column 0. Parts of r outside the image come out
  // clear.
  cairo_set_source_surface(cr, surface_, -r.x, -r.y);
  cairo_paint(cr);
  cairo_destroy(cr);
  return out;
}

void Surface::paste(const Surface& src, int x, int y) {
  cairo_t* cr = cairo_create(surface_);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, src.surface_, x, y);
  // The rectangle confines the copy; a plain paint with the SOURCE operator would also clear
  // everything around src.
  cairo_rectangle(cr, x, y, src.width_, src.height_);
  cairo_fill(cr);
  cairo_destroy(cr);
}

void Surface::darken(double f) {
  flush();
  unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < height_; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < width_; ++x) {
      const std::uint32_t p = row[x];
      // Rounds to nearest: 255 at 0.56 is 142.8 and becomes 143. f must stay within 0 to 1, since
      // a result above 255 would spill into the next channel.
      auto scale = [f](int c) { return int(c * f + 0.5); };
      row[x] = (p & 0xff000000u) | (std::uint32_t(scale(red(p))) << 16) |
               (std::uint32_t(scale(green(p))) << 8) | std::uint32_t(scale(blue(p)));
    }
  }
  dirty();
}

bool Surface::samePixels(const Surface& o) const {
  if (o.width_ != width_ || o.height_ != height_) return false;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (pixel(x, y) != o.pixel(x, y)) return false;
  return true;
}

Painter::Painter(Surface& s) : cr_(cairo_create(s.get())) {}
Painter::~Painter() { cairo_destroy(cr_); }

void setColor(cairo_t* cr, const Rgb& c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Starts a fresh piece so that no line runs in from an earlier point; cairo joins the four
  // corner arcs with the straight sides.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void fillRect(cairo_t* cr, double x, double y, double w, double h, const Rgb& c) {
  setColor(cr, c);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

void setVerticalGradient(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom) {
  linearFill(cr, 0, y0, 0, y1, top, bottom);
}

void linearFill(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgb& a, const Rgb& b) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
  // The context takes its own reference to the pattern, so ours can be dropped at once.
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void radialFill(cairo_t* cr, double cx, double cy, double r, const Rgb& inner, const Rgb& outer) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(p, 0, inner.r, inner.g, inner.b);
  cairo_pattern_add_color_stop_rgb(p, 1, outer.r, outer.g, outer.b);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void bevel(cairo_t* cr, double x, double y, double w, double h, double width, const Rgb& light,
           const Rgb& dark) {
  setColor(cr, light);
  cairo_move_to(cr, x, y + h);
  cairo_line_to(cr, x, y);
  cairo_line_to(cr, x + w, y);
  cairo_line_to(cr, x + w - width, y + width);
  cairo_line_to(cr, x + width, y + width);
  cairo_line_to(cr, x + width, y + h - width);
  cairo_close_path(cr);
  cairo_fill(cr);
  setColor(cr, dark);
  cairo_move_to(cr, x + w, y);
  cairo_line_to(cr, x + w, y + h);
  cairo_line_to(cr, x, y + h);
  cairo_line_to(cr, x + width, y + h - width);
  cairo_line_to(cr, x + w - width, y + h - width);
  cairo_line_to(cr, x + w - width, y + width);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  // Points are transformed as they are added, so restoring here keeps the ellipse while a later
  // stroke gets an even width.
  cairo_restore(cr);
}

void fillAndStroke(cairo_t* cr, const Rgb& fill, const Rgb& line, double lineWidth) {
  setColor(cr, fill);
  cairo_fill_preserve(cr);
  setColor(cr, line);
  cairo_set_line_width(cr, lineWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

}  // namespace art
