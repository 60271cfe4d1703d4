/*
 * Paints the reel symbols as vector shapes in a fixed 80x48 cell. symbolPicture fills the cell
 * white, lets paintSymbol pick the figure, and darkens the finished pixels for the two dimmer
 * shades. Figures are built back to front, later parts covering earlier ones, so the order of the
 * blocks matters. Many parts follow one pattern: lay a path, set a gradient, fill while keeping
 * the path, then let outline stroke it.
 */
#include "Symbols.h"

#include <cmath>

#include "Fonts.h"

namespace art {
namespace {

constexpr Rgb kInk = hex(0x101218);

// Uses up the current path and leaves ink as the source, so callers fill with cairo_fill_preserve
// first and set a new colour for the next part.
void outline(cairo_t* cr, double width) {
  setColor(cr, kInk);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void sevenPath(cairo_t* cr) {
  cairo_move_to(cr, 20, 5);
  cairo_line_to(cr, 60, 5);
  cairo_line_to(cr, 60, 12.5);
  cairo_curve_to(cr, 52, 22, 47, 32, 45, 43);
  cairo_line_to(cr, 30, 43);
  cairo_curve_to(cr, 32, 32, 38, 22, 45, 15);
  cairo_line_to(cr, 29, 15);
  cairo_line_to(cr, 27, 20);
  cairo_line_to(cr, 20, 20);
  cairo_close_path(cr);
}

void bar(cairo_t* cr) {
  roundedRect(cr, 9.5, 11.5, 61, 25, 5);
  linearFill(cr, 0, 11, 0, 37, hex(0x3a3f48), hex(0x050608));
  cairo_fill_preserve(cr);
  outline(cr, 1.5);
  roundedRect(cr, 12.5, 14.5, 55, 19, 3);
  setColor(cr, hex(0xd8dde4));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  TextStyle s;
  s.font = Font::PGothic;
  s.size = 18;
  s.weight = 1.6;
  s.align = Align::Centre;
  s.color = hex(0xffffff);
  drawText(cr, "BAR", 40, 31, s);
}

void cherry(cairo_t* cr) {
  // Stems from the two fruits to one joint, then a leaf.
  setColor(cr, hex(0x3c6a1c));
  cairo_set_line_width(cr, 2.4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The stems end 3 units inside the fruits, which are painted later and hide the ends: this
  // fruit's top is at 33 - 10 = 23, and the stem stops at 26.
  cairo_move_to(cr, 29, 26);
  cairo_curve_to(cr, 32, 16, 40, 9, 48, 7);
  cairo_move_to(cr, 50, 24);
  cairo_curve_to(cr, 50, 16, 49, 11, 48, 7);
  cairo_stroke(cr);
  cairo_move_to(cr, 48, 7);
  cairo_curve_to(cr, 53, 1, 63, 3, 67, 8);
  cairo_curve_to(cr, 61, 13, 52, 12, 48, 7);
  cairo_close_path(cr);
  linearFill(cr, 48, 4, 67, 12, hex(0x7cd040), hex(0x2e7a18));
  cairo_fill_preserve(cr);
  outline(cr, 1.2);
  for (const auto& c : {std::pair{29.0, 33.0}, std::pair{50.0, 31.0}}) {
    cairo_arc(cr, c.first, c.second, 10, 0, 2 * kPi);
    // The gradient starts up and left of the fruit's centre. The far edge is about 15.3 from that
    // start, past the radius of 13, so it keeps the darkest colour.
    radialFill(cr, c.first - 3.5, c.second - 4, 13, hex(0xff7a72), hex(0x9a0010));
    cairo_fill_preserve(cr);
    outline(cr, 1.8);
    ellipsePath(cr, c.first - 4, c.second - 4.5, 3, 2);
    setColor(cr, {1, 1, 1}, 0.85);
    cairo_fill(cr);
  }
}

void bone(cairo_t* cr, double x0, double y0, double x1, double y1) {
  const double angle = std::atan2(y1 - y0, x1 - x0);
  const double len = std::hypot(x1 - x0, y1 - y0);
  cairo_save(cr);
  cairo_translate(cr, x0, y0);
  cairo_rotate(cr, angle);
  cairo_new_path(cr);
  // From here the bone lies along the x axis from 0 to len. The one from (18, 12) to (62, 38) is
  // about 51.1 long and turned by about 30.6 degrees.
  cairo_rectangle(cr, 0, -2.6, len, 5.2);
  cairo_new_sub_path(cr);
  for (double x : {0.0, len})
    for (double y : {-2.7, 2.7}) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, 3.2, 0, 2 * kPi);
    }
  // The shaft and knobs overlap; the winding rule fills them as one shape, where even-odd would
  // cut holes.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  setColor(cr, kInk);
  cairo_set_line_width(cr, 3.2);
  // The fill then covers the inner half of this line and the seams between the pieces, leaving a
  // rim of ink 1.6 wide.
  cairo_stroke_preserve(cr);
  setColor(cr, hex(0xece4cc));
  cairo_fill(cr);
  cairo_restore(cr);
}

void skull(cairo_t* cr) {
  bone(cr, 18, 12, 62, 38);
  bone(cr, 62, 12, 18, 38);
  // Cranium and jaw as one shape.
  cairo_new_path(cr);
  // With y pointing down, 144 to 396 degrees runs over the top from lower left (27.9, 28.8) to
  // lower right (52.1, 28.8); the jaw lines close the gap.
  cairo_arc(cr, 40, 20, 15, kPi * 0.80, kPi * 2.20);
  cairo_line_to(cr, 50, 30);
  cairo_line_to(cr, 49, 39);
  cairo_curve_to(cr, 49, 42, 31, 42, 31, 39);
  cairo_line_to(cr, 30, 30);
  cairo_close_path(cr);
  radialFill(cr, 36, 14, 26, hex(0xfffcf0), hex(0xcfc6a8));
  cairo_fill_preserve(cr);
  outline(cr, 2);
  for (double ex : {33.5, 46.5}) {
    ellipsePath(cr, ex, 22, 4.4, 4.8);
    setColor(cr, kInk);
    cairo_fill(cr);
  }
  cairo_move_to(cr, 40, 27);
  cairo_line_to(cr, 37.5, 31.5);
  cairo_line_to(cr, 42.5, 31.5);
  cairo_close_path(cr);
  // The ink set for the eye sockets is still the source, here and for the teeth below.
  cairo_fill(cr);
  cairo_set_line_width(cr, 1.2);
  cairo_move_to(cr, 33, 35.5);
  cairo_line_to(cr, 47, 35.5);
  for (double tx : {36.0, 40.0, 44.0}) {
    cairo_move_to(cr, tx, 33.5);
    cairo_line_to(cr, tx, 40);
  }
  cairo_stroke(cr);
}

void horn(cairo_t* cr, double side) {
  // side -1 left, +1 right; the horn sweeps out and up from the helmet.
  auto X = [side](double x) { return 40 + side * x; };
  // X mirrors one set of points about x = 40: X(31) is 71 on the right and 9 on the left. The
  // gradient's ends pass through it too, so the shading is mirrored as well.
  cairo_move_to(cr, X(14), 25);
  cairo_curve_to(cr, X(22), 26, X(30), 20, X(31), 5);
  cairo_curve_to(cr, X(26), 14, X(22), 17, X(13), 16);
  cairo_close_path(cr);
  linearFill(cr, X(13), 25, X(31), 5, hex(0xfbf3da), hex(0xb89c62));
  cairo_fill_preserve(cr);
  outline(cr, 1.8);
}

void vikingHelmet(cairo_t* cr) {
  // The horns go first so that the dome covers the lower part of their roots.
  horn(cr, -1);
  horn(cr, 1);
  // Dome.
  cairo_new_path(cr);
  // From pi to 2 pi is the upper half, as y grows downwards. Its flat edge at y 31 ends up under
  // the brow band, which covers 27.5 to 34.5.
  cairo_arc(cr, 40, 31, 17, kPi, 2 * kPi);
  cairo_close_path(cr);
  linearFill(cr, 26, 14, 54, 31, hex(0xf0f4f8), hex(0x5e6a78));
  cairo_fill_preserve(cr);
  outline(cr, 1.8);
  cairo_move_to(cr, 40, 14.5);
  cairo_line_to(cr, 40, 27);
  setColor(cr, hex(0x4a5462));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // Bronze brow band with rivets and the nose guard.
  roundedRect(cr, 21.5, 27.5, 37, 7, 2);
  linearFill(cr, 0, 27, 0, 35, hex(0xf0c060), hex(0x8a5a1a));
  cairo_fill_preserve(cr);
  outline(cr, 1.4);
  for (double rx : {26.0, 33.0, 47.0, 54.0}) {
    cairo_arc(cr, rx, 31, 1.2, 0, 2 * kPi);
    setColor(cr, hex(0x4a2c08));
    cairo_fill(cr);
  }
  cairo_move_to(cr, 37, 28);
  cairo_line_to(cr, 43, 28);
  cairo_line_to(cr, 42.5, 43);
  cairo_line_to(cr, 37.5, 43);
  cairo_close_path(cr);
  linearFill(cr, 37, 0, 43, 0, hex(0xdfe5ec), hex(0x5e6a78));
  cairo_fill_preserve(cr);
  outline(cr, 1.4);
}

void chest(cairo_t* cr) {
  // Arched lid.
  cairo_new_path(cr);
  cairo_move_to(cr, 14, 23);
  cairo_line_to(cr, 14, 16);
  // The curve only approaches its control points: ends at y 16 and controls at 6 put the top of
  // the lid at 8.5.
  cairo_curve_to(cr, 14, 6, 66, 6, 66, 16);
  cairo_line_to(cr, 66, 23);
  cairo_close_path(cr);
  linearFill(cr, 0, 8, 0, 23, hex(0xb86a2c), hex(0x6a3410));
  cairo_fill_preserve(cr);
  outline(cr, 1.8);
  // Body.
  cairo_rectangle(cr, 14, 23, 52, 21);
  linearFill(cr, 0, 23, 0, 44, hex(0x9a5220), hex(0x4e2608));
  cairo_fill_preserve(cr);
  outline(cr, 1.8);
  // Planks.
  setColor(cr, hex(0x3a1c06), 0.6);
  cairo_set_line_width(cr, 0.9);
  for (double y : {30.0, 37.0}) {
    cairo_move_to(cr, 15, y);
    cairo_line_to(cr, 65, y);
  }
  cairo_stroke(cr);
  // Gold bands and lock.
  const Rgb goldHi = hex(0xffe88a), goldLo = hex(0xb07a10);
  for (double bx : {20.0, 56.0}) {
    cairo_new_path(cr);
    cairo_rectangle(cr, bx, 9.5, 4, 34.5);
    linearFill(cr, bx, 0, bx + 4, 0, goldHi, goldLo);
    cairo_fill_preserve(cr);
    outline(cr, 1);
  }
  // This band covers the seam between lid and body at y 23, and the lock then goes over it.
  cairo_rectangle(cr, 14, 21.5, 52, 3);
  linearFill(cr, 0, 21.5, 0, 24.5, goldHi, goldLo);
  cairo_fill_preserve(cr);
  outline(cr, 1);
  roundedRect(cr, 35, 19, 10, 12, 2);
  linearFill(cr, 35, 19, 45, 31, goldHi, goldLo);
  cairo_fill_preserve(cr);
  outline(cr, 1.2);
  cairo_arc(cr, 40, 24, 1.6, 0, 2 * kPi);
  cairo_rectangle(cr, 39.3, 24, 1.4, 4);
  setColor(cr, kInk);
  cairo_fill(cr);
  // Treasure glinting at the seam.
  for (double gx : {28.0, 51.0}) {
    cairo_arc(cr, gx, 21, 2.2, 0, 2 * kPi);
    setColor(cr, hex(0xfff2a0));
    cairo_fill(cr);
  }
}

void ship(cairo_t* cr) {
  // Waves under the hull.
  setColor(cr, hex(0x1a6ab0));
  cairo_set_line_width(cr, 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_new_path(cr);
  // 33 points from x 8 to 72; at 0.9 radians a step, a wave repeats about every 7 points, or 14
  // units.
  for (int i = 0; i <= 32; ++i) {
    const double x = 8 + i * 2;
    const double y = 43 + 1.4 * std::sin(i * 0.9);
    if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
  }
  cairo_stroke(cr);
  // Mast and striped square sail.
  cairo_rectangle(cr, 39, 4, 2.4, 30);
  setColor(cr, hex(0x4a2a10));
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 23, 8);
  cairo_line_to(cr, 57, 8);
  cairo_curve_to(cr, 60, 16, 60, 22, 56, 29);
  cairo_line_to(cr, 24, 29);
  cairo_curve_to(cr, 20, 22, 20, 16, 23, 8);
  cairo_close_path(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  for (int i = 0; i < 6; ++i) {
    cairo_rectangle(cr, 20 + i * 7, 6, 7, 25);
    setColor(cr, i % 2 ? hex(0xf4eede) : hex(0xc8141c));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  outline(cr, 1.6);
  // Hull with a dragon prow and a curled stern.
  cairo_new_path(cr);
  // Painted after the mast, the hull hides its foot from the rail at y 30 down to 34.
  cairo_move_to(cr, 10, 27);
  cairo_curve_to(cr, 8, 20, 12, 17, 15, 20);
  cairo_curve_to(cr, 16, 24, 13, 25, 15, 30);
  cairo_line_to(cr, 63, 30);
  cairo_curve_to(cr, 66, 24, 65, 14, 70, 10);
  cairo_curve_to(cr, 74, 8, 75, 13, 72, 14);
  cairo_curve_to(cr, 69, 20, 72, 30, 66, 36);
  cairo_curve_to(cr, 58, 42, 22, 42, 14, 36);
  cairo_curve_to(cr, 11, 33, 10.5, 30, 10, 27);
  cairo_close_path(cr);
  linearFill(cr, 0, 20, 0, 41, hex(0xb0662a), hex(0x4a2408));
  cairo_fill_preserve(cr);
  outline(cr, 1.8);
  // Shields along the rail.
  for (int i = 0; i < 6; ++i) {
    // Centres run from 21 to 59, symmetric about 40.
    const double sx = 21 + i * 7.6;
    cairo_arc(cr, sx, 31.5, 3, 0, 2 * kPi);
    setColor(cr, i % 2 ? hex(0xf0c040) : hex(0xc8141c));
    cairo_fill_preserve(cr);
    outline(cr, 0.9);
  }
}

void jacLettering(cairo_t* cr) {
  TextStyle s;
  s.font = Font::PGothic;
  s.size = 21;
  s.weight = 1.4;
  s.align = Align::Centre;
  s.color = hex(0xffe23a);
  s.outline = 2.4;
  s.outlineColor = hex(0x0c1a4a);
  drawText(cr, "JAC", 40, 40, s);
}

void paintSymbol(cairo_t* cr, int k) {
  switch (k) {
    case 0: paintRedSeven(cr); break;
    case 1: bar(cr); break;
    case 2: cherry(cr); break;
    case 3: skull(cr); break;
    case 4: vikingHelmet(cr); break;
    case 5: chest(cr); break;
    case 6: ship(cr); break;
    case 7: chest(cr); jacLettering(cr); break;
    case 8: ship(cr); jacLettering(cr); break;
    // An unknown k paints nothing, which leaves symbolPicture's cell plain white.
    default: break;
  }
}

}  // namespace

void paintRedSeven(cairo_t* cr) {
  cairo_save(cr);
  cairo_matrix_t shear;
  // x becomes x - 0.12 * y + 3, so the figure leans right about y = 25: points at y 5 move right
  // by 2.4, those at y 43 move left by 2.16.
  cairo_matrix_init(&shear, 1, 0, -0.12, 1, 3, 0);
  cairo_transform(cr, &shear);
  sevenPath(cr);
  setColor(cr, kInk);
  // Ink, gold and fill share one path, and the fill goes last over the inner halves of both lines.
  // Outside the edge 0.8 of gold shows, then 1.45 of ink.
  cairo_set_line_width(cr, 4.5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  setColor(cr, hex(0xf2c94a));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke_preserve(cr);
  linearFill(cr, 0, 5, 0, 43, hex(0xff5a3c), hex(0xb4000e));
  cairo_fill(cr);
  // A glint along the top bar.
  setColor(cr, {1, 1, 1}, 0.75);
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 24, 8.5);
  cairo_line_to(cr, 55, 8.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

double shadeFactor(int shade) {
  static const double factors[3] = {1.0, 0.8, 0.56};
  // shade indexes the table directly and must be 0, 1 or 2. A white channel of 255 becomes 255,
  // 204 or 143.
  return factors[shade];
}

Surface symbolPicture(int k, int shade) {
  Surface cell(80, 48);
  {
    // The inner block ends this context before darken works on the pixels directly.
    Painter cr(cell);
    fillRect(cr, 0, 0, 80, 48, {1, 1, 1});
    paintSymbol(cr, k);
  }
  if (shade != 0) cell.darken(shadeFactor(shade));
  return cell;
}

}  // namespace art
