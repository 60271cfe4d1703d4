/*
 * Draws the LED digits and history marks as separate small surfaces. makePieces builds each digit
 * set in index order, so a digit's value is its index and the blank follows at 10. A digit is made
 * by splitting the seven segments into lit and unlit masks and drawing each through segmentsPath
 * with the colours of its style. The marks use drawText, so loadFonts has to run before
 * makePieces.
 */
#include "Pieces.h"

#include "Fonts.h"

namespace art {
namespace {

constexpr int kBlank = 10;

// Segments a..g of a seven-segment cell, per digit.
constexpr unsigned char kSegments[10] = {
    0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
    0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111,
};

// Sizes are in pixels; thickness is the full width of a segment, and the margins run from the
// cell's edge.
struct LedStyle {
  int width, height;
  double marginX, marginY, thickness;
  Rgb lit, glow, unlit;
};

LedStyle styleOf(DigitSet set) {
  switch (set) {
    case DigitSet::White:
      return {15, 19, 2.6, 2.0, 2.2, hex(0xf4f8ff), hex(0x9fc4ff), hex(0x24272e)};
    case DigitSet::Yellow:
      return {15, 19, 2.6, 2.0, 2.2, hex(0xffd23c), hex(0xff9a00), hex(0x2e2512)};
    case DigitSet::Small:
      break;
  }
  return {12, 17, 2.2, 1.8, 1.9, hex(0xff4a2e), hex(0xff1a00), hex(0x301412)};
}

// One segment as a hexagon between two points along its axis; the slant
// gives the LED its slight italic look.
void segmentPath(cairo_t* cr, double x0, double y0, double x1, double y1, double t, double slant,
                 double top) {
  // Shifts a point right in proportion to its height above top, which the caller sets to the
  // cell's bottom edge. In a 19 pixel cell a point at y 3.1 moves by 15.9 * 0.09, about 1.4.
  auto sx = [&](double x, double y) { return x + (top - y) * slant; };
  const double h = t / 2;
  // The exact comparison works because the caller passes the same variable for both ends of a
  // horizontal segment.
  if (y0 == y1) {  // horizontal
    cairo_move_to(cr, sx(x0, y0), y0);
    cairo_line_to(cr, sx(x0 + h, y0 - h), y0 - h);
    cairo_line_to(cr, sx(x1 - h, y0 - h), y0 - h);
    cairo_line_to(cr, sx(x1, y0), y0);
    cairo_line_to(cr, sx(x1 - h, y0 + h), y0 + h);
    cairo_line_to(cr, sx(x0 + h, y0 + h), y0 + h);
  } else {  // vertical
    cairo_move_to(cr, sx(x0, y0), y0);
    cairo_line_to(cr, sx(x0 + h, y0 + h), y0 + h);
    cairo_line_to(cr, sx(x0 + h, y1 - h), y1 - h);
    cairo_line_to(cr, sx(x0, y1), y1);
    cairo_line_to(cr, sx(x0 - h, y1 - h), y1 - h);
    cairo_line_to(cr, sx(x0 - h, y0 + h), y0 + h);
  }
  cairo_close_path(cr);
}

// Adds the segments in mask to one path and leaves painting to the caller; an empty mask adds
// nothing. For a 15x19 cell the axes lie at x 3.3 and 11.7 and at y 3.1, 9.5 and 15.9.
void segmentsPath(cairo_t* cr, const LedStyle& s, unsigned mask) {
  const double slant = 0.09;
  const double l = s.marginX + s.thickness / 2 - 0.4;
  const double r = s.width - s.marginX - s.thickness / 2 + 0.4;
  const double t = s.marginY + s.thickness / 2;
  const double b = s.height - s.marginY - s.thickness / 2;
  const double m = (t + b) / 2;
  // Each segment stops this far short of the corners, so neighbours stay apart.
  const double gap = 0.55;
  const double bottom = s.height;  // slant pivot: the bottom edge stays put
  struct Seg { double x0, y0, x1, y1; };
  const Seg segs[7] = {
      {l + gap, t, r - gap, t},  // a
      {r, t + gap, r, m - gap},  // b
      {r, m + gap, r, b - gap},  // c
      {l + gap, b, r - gap, b},  // d
      {l, m + gap, l, b - gap},  // e
      {l, t + gap, l, m - gap},  // f
      {l + gap, m, r - gap, m},  // g
  };
  for (int i = 0; i < 7; ++i)
    if (mask & (1u << i))
      segmentPath(cr, segs[i].x0, segs[i].y0, segs[i].x1, segs[i].y1, s.thickness, slant, bottom);
}

Surface ledDigit(DigitSet set, int digit) {
  const LedStyle s = styleOf(set);
  Surface out(s.width, s.height);
  Painter cr(out);
  fillRect(cr, 0, 0, s.width, s.height, kLedGlass);
  const unsigned lit = digit == kBlank ? 0u : kSegments[digit];
  // Unlit segments go first so that the glow can spill over them. The mask 0x7f drops the higher
  // bits that the inversion sets; for digit 8 nothing remains.
  segmentsPath(cr, s, ~lit & 0x7f);
  setColor(cr, s.unlit);
  cairo_fill(cr);
  if (lit) {
    segmentsPath(cr, s, lit);
    setColor(cr, s.glow, 0.35);
    // Half of the stroke, 0.8 pixels, shows as a halo; the fill that follows covers the inner
    // half.
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, s.lit);
    cairo_fill(cr);
  }
  return out;
}

Surface historyMark(int kind) {
  Surface out(26, 19);
  Painter cr(out);
  fillRect(cr, 0, 0, 26, 19, kLedGlass);
  roundedRect(cr, 2.5, 1.5, 21, 16, 3);
  // The blank mark returns before any lettering. Of the other kinds, 0 gives B and the rest give
  // R.
  if (kind == 2) {
    fillAndStroke(cr, hex(0x33373f), hex(0x454a53), 1);
    return out;
  }
  setVerticalGradient(cr, 1.5, 17.5, hex(0xf2f4f7), hex(0xc4cad2));
  cairo_fill_preserve(cr);
  setColor(cr, hex(0x8a919b));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  TextStyle text;
  text.font = Font::PGothic;
  text.size = 15;
  text.weight = 1.1;
  text.align = Align::Centre;
  text.color = kind == 0 ? hex(0xd4141c) : hex(0x1438d0);
  drawText(cr, kind == 0 ? "B" : "R", 13, 15, text);
  return out;
}

std::vector<Surface> digitSet(DigitSet set) {
  std::vector<Surface> out;
  for (int d = 0; d <= kBlank; ++d) out.push_back(ledDigit(set, d));
  return out;
}

}  // namespace

const std::vector<Surface>& Pieces::digits(DigitSet set) const {
  switch (set) {
    case DigitSet::White: return white;
    case DigitSet::Yellow: return yellow;
    case DigitSet::Small: break;
  }
  // Small leaves the switch and ends here, so every path returns a set.
  return small;
}

Pieces makePieces() {
  Pieces p;
  p.white = digitSet(DigitSet::White);
  p.yellow = digitSet(DigitSet::Yellow);
  p.small = digitSet(DigitSet::Small);
  for (int k = 0; k < 3; ++k) p.marks.push_back(historyMark(k));
  return p;
}

}  // namespace art
