#include "Cursors.h"

#include <cmath>
#include <functional>

#include "Hands.h"
#include "Symbols.h"

namespace art {
namespace {


// Draws on clear, then keeps every pixel at least half covered, opaque and
// unblended; the rest becomes the mask colour. No pixel mixes with magenta.
Surface hardEdged(int size, const std::function<void(cairo_t*)>& draw) {
  Surface layer(size, size);
  {
    Painter cr(layer);
    draw(cr);
  }
  Surface out(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const std::uint32_t p = layer.pixel(x, y);
      const int a = alpha(p);
      if (a < 128) {
        out.setPixel(x, y, kMagentaMask);
        continue;
      }
      auto unmix = [a](int c) { return c * 255 / a > 255 ? 255 : c * 255 / a; };
      std::uint32_t q = argb(unmix(red(p)), unmix(green(p)), unmix(blue(p)));
      if (q == kMagentaMask) q ^= 1;
      out.setPixel(x, y, q);
    }
  return out;
}

}  // namespace

Surface cursorPicture(const CursorDesign& design) {
  return hardEdged(design.size, [&design](cairo_t* cr) {
    GloveStyle style;
    style.fill = hex(0xffffff);
    style.shade = hex(0xdcdcdc);
    style.line = hex(0x000000);
    if (design.pointing) {
      // The design fingertip (12.5, 3.6) lands on the hot spot's top edge.
      const double s = design.size == 48 ? 1.0 : 0.5;
      style.lineWidth = design.size == 48 ? 2.2 : 3.0;
      // The outline's outer edge sits 0.3 px above the hot spot's row, so
      // that row is covered and the one above it is not.
      const double top = 3.6 - style.lineWidth / 2;
      cairo_translate(cr, design.hotX + 0.5 - 12.5 * s, design.hotY - 0.3 - top * s);
      cairo_scale(cr, s, s);
      pointingGlove(cr, style);
    } else {
      style.lineWidth = 2.2;
      fistGlove(cr, style);
    }
  });
}

namespace {

// A ship's wheel with a red 7 at its hub, in a 64x64 design box. Small pictures get bolder
// strokes, so that the wheel still reads at 16 pixels.
void paintShipsWheel(cairo_t* cr, double boldness) {
  const double c = 32;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4 + kPi / 8;
    cairo_move_to(cr, c, c);
    cairo_line_to(cr, c + 29 * std::cos(a), c + 29 * std::sin(a));
  }
  setColor(cr, hex(0x1a0c04));
  cairo_set_line_width(cr, 7 * boldness);
  cairo_stroke_preserve(cr);
  setColor(cr, hex(0xc88a34));
  cairo_set_line_width(cr, 3.4 * boldness);
  cairo_stroke(cr);
  cairo_arc(cr, c, c, 22, 0, 2 * kPi);
  setColor(cr, hex(0x1a0c04));
  cairo_set_line_width(cr, 9 * boldness);
  cairo_stroke_preserve(cr);
  setColor(cr, hex(0xe0b050));
  cairo_set_line_width(cr, 5 * boldness);
  cairo_stroke(cr);
  cairo_arc(cr, c, c, 17, 0, 2 * kPi);
  setColor(cr, hex(0x0c2440));
  cairo_fill_preserve(cr);
  setColor(cr, hex(0x1a0c04));
  cairo_set_line_width(cr, 1.5 * boldness);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, c - 40 * 0.55, c - 24 * 0.55);
  cairo_scale(cr, 0.55, 0.55);
  paintRedSeven(cr);
  cairo_restore(cr);
}

}  // namespace

Surface desktopIconPicture(int size) {
  Surface icon(size, size);
  Painter cr(icon);
  cairo_scale(cr, size / 64.0, size / 64.0);
  paintShipsWheel(cr, size >= 48 ? 1.0 : std::min(1.6, 48.0 / size * 0.8));
  return icon;
}

}  // namespace art
