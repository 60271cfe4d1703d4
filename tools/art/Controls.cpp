/*
 * Paints the lamps, lever, buttons, coin slot, tray and gloves of the machine with cairo, at fixed
 * window positions or at places taken from the layout tables. The lamp functions share a few
 * helpers: a housing, a glass whose colours depend on the lit flag, and a label. Gloves are drawn
 * in their own design units, so their callers move and scale the context first and restore it
 * afterwards. The functions keep nothing between calls, so the picture depends on the arguments
 * and on what already lies on the context. Coins in the slot, the chute, the tray and the hand go
 * through one coin painter.
 */
#include "Controls.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Fonts.h"
#include "Geometry.h"
#include "Hands.h"
#include "Rng.h"
#include "Surface.h"

namespace art {
namespace {

constexpr Rgb kHousing = hex(0x10151c);
constexpr Rgb kChromeLight = hex(0xdfe5ec);
constexpr Rgb kChromeDark = hex(0x5d6773);
constexpr Rgb kOutline = hex(0x0b0e13);

// A lamp housing filling its whole rectangle, so the lamp picture does not
// depend on what lies around it.
void lampHousing(cairo_t* cr, double x, double y, double w, double h) {
  // The fill is square while the rim is rounded, so the corner pixels outside the rim are housing
  // colour too and nothing underneath shows through.
  fillRect(cr, x, y, w, h, kHousing);
  // The half-pixel inset centres a one-pixel line on the pixel grid, which keeps it sharp and
  // inside the rectangle.
  roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, 5);
  setVerticalGradient(cr, y, y + h, hex(0x8d99a6), hex(0x2b323c));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// The glass of a lamp: a glowing gradient when lit, a deep tint when not,
// with a soft reflection along its top.
void lampGlass(cairo_t* cr, double x, double y, double w, double h, double r, const Rgb& core,
               const Rgb& edge, bool lit) {
  roundedRect(cr, x, y, w, h, r);
  // The glow sits a little below the middle. For the 97 by 28 side lamp its radius is about 60, so
  // the left and right ends, 48.5 away, get roughly four fifths of the way to the edge colour.
  cairo_pattern_t* p =
      cairo_pattern_create_radial(x + w / 2, y + h * 0.55, 0, x + w / 2, y + h * 0.55, std::max(w, h) * 0.62);
  const Rgb c = lit ? core : core.scaled(0.22);
  const Rgb e = lit ? edge : edge.scaled(0.2);
  cairo_pattern_add_color_stop_rgb(p, 0, c.r, c.g, c.b);
  cairo_pattern_add_color_stop_rgb(p, 1, e.r, e.g, e.b);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern once it is the source, so this one can be
  // released before the fill.
  cairo_pattern_destroy(p);
  cairo_fill_preserve(cr);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The reflection is inset 3 pixels on both sides, so the glass must be wider than 6.
  roundedRect(cr, x + 3, y + 2, w - 6, h * 0.34, r * 0.7);
  // The gradient ends in the glass's own core colour, so the reflection has no hard lower edge.
  setVerticalGradient(cr, y + 2, y + 2 + h * 0.34, {1, 1, 1}, c);
  cairo_save(cr);
  // Clipping uses up the path and lets the paint call apply one alpha to the whole gradient. The
  // save and restore keep that clip from cutting off whatever is drawn next.
  cairo_clip(cr);
  cairo_paint_with_alpha(cr, lit ? 0.45 : 0.12);
  cairo_restore(cr);
}

// Lit text gets its own colour and an outline in the glow colour. Unlit text drops the outline and
// uses a darkened blend of both colours, so it stays faintly readable on dark glass.
void lampLabel(cairo_t* cr, const std::string& text, double cx, double baseline, double size,
               bool lit, const Rgb& litColor, const Rgb& glow) {
  TextStyle s;
  s.font = Font::PGothic;
  s.size = size;
  s.align = Align::Centre;
  s.weight = 1.2;
  if (lit) {
    s.color = litColor;
    s.outline = 1.6;
    s.outlineColor = glow;
  } else {
    s.color = glow.mixed(litColor, 0.5).scaled(0.42);
  }
  drawText(cr, text, cx, baseline, s);
}

// Reads count + 1 offsets from edges, since lamp k lies between edges[k] and edges[k + 1]. Offsets
// 0 and 20 give glass from 1.5 to 18.5, which leaves a gap of 3 between neighbours.
void numberedLamps(cairo_t* cr, double x0, double y0, const int* edges, int count, bool lit,
                   const Rgb& core, const Rgb& edge) {
  for (int k = 0; k < count; ++k) {
    const double x = x0 + edges[k] + 1.5;
    const double w = edges[k + 1] - edges[k] - 3;
    lampGlass(cr, x, y0 + 3.5, w, 18, 3, core, edge, lit);
    TextStyle s;
    s.font = Font::PGothic;
    s.size = 13;
    s.align = Align::Centre;
    s.weight = 0.9;
    // Dark digits stand out on lit glass. Unlit digits take 0.45 of the core colour against 0.22
    // for the glass, so they remain lighter than their background.
    s.color = lit ? hex(0x1c1004) : core.scaled(0.45);
    drawText(cr, std::to_string(k + 1), x + w / 2, y0 + 17.5, s);
  }
}

}  // namespace

// The glass is the 105 by 36 housing less 4 pixels on each side, and the label is centred at half
// the width, 52.5. These numbers have to change together.
void drawSideLamp(cairo_t* cr, double x, double y, bool lit) {
  lampHousing(cr, x, y, 105, 36);
  lampGlass(cr, x + 4, y + 4, 97, 28, 7, hex(0xff4a3a), hex(0xa80a10), lit);
  lampLabel(cr, "BONUS", x + 52.5, y + 24.5, 17, lit, hex(0xfff4d8), hex(0x8a0008));
}

// Only the corner comes from the layout; the size of 90 by 34 is written here, with the glass and
// label measured from it.
void drawCentreLamp(cairo_t* cr, bool lit) {
  const double x = layout::CenterLamp.X, y = layout::CenterLamp.Y;
  lampHousing(cr, x, y, 90, 34);
  lampGlass(cr, x + 4, y + 4, 82, 26, 7, hex(0xfff27a), hex(0xd89200), lit);
  lampLabel(cr, "CHANCE", x + 45, y + 22.5, 15, lit, hex(0x5a1800), hex(0xfff8c0));
}

void drawJacInRow(cairo_t* cr, bool lit) {
  constexpr layout::Area row = layout::JacInLamps;
  // Filling the whole row first gives the lit and unlit pictures the same background in the gaps
  // between lamps.
  fillRect(cr, row.X, row.Y, row.W, row.H, kHousing);
  numberedLamps(cr, row.X, row.Y, layout::JacInLampWidth.data(), 3, lit, hex(0x9ef0ff), hex(0x1a8ccc));
}

void drawJacWinRow(cairo_t* cr, bool lit) {
  constexpr layout::Area row = layout::JacWinLamps;
  fillRect(cr, row.X, row.Y, row.W, row.H, kHousing);
  // Eight lamps need nine offsets in the width table.
  numberedLamps(cr, row.X, row.Y, layout::JacWinLampWidth.data(), 8, lit, hex(0xffe27a), hex(0xe07a00));
}

// The knob position changes the ball's height, the shaft's length and the ball's brightness.
void drawLever(cairo_t* cr, int knob) {
  // Back plate and socket: the same in every knob position, so the rows a
  // lever hand leaves uncovered always match.
  roundedRect(cr, 15.5, 282.5, 35, 39, 7);
  setVerticalGradient(cr, 282, 322, hex(0x3a4450), hex(0x161b22));
  cairo_fill_preserve(cr);
  setColor(cr, hex(0x8592a0));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  ellipsePath(cr, 33, 313.5, 11, 5.5);
  setVerticalGradient(cr, 308, 319, kChromeLight, kChromeDark);
  cairo_fill_preserve(cr);
  setColor(cr, kOutline);
  cairo_stroke(cr);
  ellipsePath(cr, 33, 313, 6, 2.8);
  setColor(cr, hex(0x07090c));
  cairo_fill(cr);

  const double ballY[3] = {293, 299, 305.5};
  // Values outside 0 to 2 are pulled to the nearest end, so -1 draws the ball at 293 and 7 draws
  // it at 305.5.
  const double by = ballY[std::clamp(knob, 0, 2)];
  // The shaft.
  cairo_rectangle(cr, 30.5, by, 5, 313 - by);
  // The shaft runs from the ball's centre down to the socket at 313, so it shortens from 20 pixels
  // to 7.5 as the lever is pulled. Its gradient runs across the shaft to make it look round.
  cairo_pattern_t* shaft = cairo_pattern_create_linear(30.5, 0, 35.5, 0);
  cairo_pattern_add_color_stop_rgb(shaft, 0, 0.45, 0.49, 0.54);
  cairo_pattern_add_color_stop_rgb(shaft, 0.4, 0.93, 0.95, 0.97);
  cairo_pattern_add_color_stop_rgb(shaft, 1, 0.3, 0.33, 0.37);
  cairo_set_source(cr, shaft);
  cairo_pattern_destroy(shaft);
  cairo_fill_preserve(cr);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // The ball: bright red when the lever may be pulled, dim while a game runs.
  const bool bright = knob != 1;
  // Painted after the shaft so that the ball hides its upper end.
  cairo_arc(cr, 33, by, 10, 0, 2 * kPi);
  radialFill(cr, 29.5, by - 3.5, 13, bright ? hex(0xff8a7a) : hex(0xa85048),
             bright ? hex(0xb80c10) : hex(0x4a0a0c));
  cairo_fill_preserve(cr);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  ellipsePath(cr, 29.5, by - 4.5, 3.8, 2.4);
  setColor(cr, {1, 1, 1}, bright ? 0.8 : 0.35);
  cairo_fill(cr);
}

void drawLeverHand(cairo_t* cr, LeverHand hand) {
  if (hand == LeverHand::None) return;
  const bool push = hand == LeverHand::Pushing;
  GloveStyle style;
  style.lineWidth = 2.3;
  cairo_save(cr);
  const double s = 0.78;
  // Knuckles over the ball; pushing moves the fist down with the ball.
  const double cy = push ? 302 : 290;
  // Puts the glove's design point (24.5, 22) at (33, cy), the lever's axis. When pushing, the
  // origin goes to about (13.9, 284.8), and 0.78 times the design point brings it back to (33,
  // 302).
  cairo_translate(cr, 33 - 24.5 * s, cy - 22 * s);
  cairo_scale(cr, s, s);
  fistGlove(cr, style);
  cairo_restore(cr);
  // These strokes are in window pixels, so they must come after the restore has removed the
  // glove's scale.
  if (push) {  // motion strokes above the fist
    setColor(cr, hex(0xf4f6f8), 0.9);
    cairo_set_line_width(cr, 1.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double x : {24.0, 33.0, 42.0}) {
      cairo_move_to(cr, x, 280);
      cairo_line_to(cr, x, 286);
    }
    cairo_stroke(cr);
  }
}

// The reel number indexes the layout table unchecked, so it must be a valid reel. Bezel, glass and
// bar are all centred on x + 21.
void drawStopButton(cairo_t* cr, int reel, bool lit) {
  const double x = layout::StopLamps[reel].X;
  const double y = layout::StopLamps[reel].Y;
  // The bezel stays clear of the lamp picture's first column, which no
  // hand picture covers.
  roundedRect(cr, x + 2.5, y + 1.5, 37, 34, 7);
  setVerticalGradient(cr, y, y + 36, kChromeLight, kChromeDark);
  cairo_fill_preserve(cr);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  lampGlass(cr, x + 6.5, y + 5.5, 29, 26, 5, hex(0xd2f6ff), hex(0x1f8fd8), lit);
  // A stop mark: a short bar.
  roundedRect(cr, x + 15, y + 19, 12, 4, 2);
  setColor(cr, lit ? hex(0x0c3a66) : hex(0x2a3a4c), lit ? 0.85 : 1.0);
  cairo_fill(cr);
}

void drawStopHand(cairo_t* cr, int reel) {
  GloveStyle style;
  style.lineWidth = 2.4;
  const double s = 0.72;
  cairo_save(cr);
  const layout::Area hand = layout::StopHands[reel];
  // Lands the design fingertip (12.5, 3.6) at 19.5 across and 14 down in the hand's area. At scale
  // 0.72 the glove's origin is therefore 10.5 across and about 11.4 down.
  cairo_translate(cr, hand.X + 19.5 - 12.5 * s, hand.Y + 14 - 3.6 * s);
  cairo_scale(cr, s, s);
  pointingGlove(cr, style);
  cairo_restore(cr);
}

void drawWindowButton(cairo_t* cr, bool pressed) {
  const double cx = 284.5, cy = 301;
  cairo_arc(cr, cx, cy, 14, 0, 2 * kPi);
  setVerticalGradient(cr, cy - 14, cy + 14, kChromeLight, hex(0x404852));
  cairo_fill_preserve(cr);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Pressing moves the cap and its panes down one pixel while the outer ring stays put.
  const double dy = pressed ? 1 : 0;
  cairo_arc(cr, cx, cy + dy, 10, 0, 2 * kPi);
  if (pressed)
    radialFill(cr, cx, cy + 3, 11, hex(0x6f8aa6), hex(0x2a3a4e));
  else
    radialFill(cr, cx - 2, cy - 4, 13, hex(0xdff0ff), hex(0x4f7498));
  cairo_fill_preserve(cr);
  setColor(cr, hex(0x1a2430));
  cairo_stroke(cr);
  // Two panes: the button opens and closes the data panel.
  setColor(cr, pressed ? hex(0xb8c8d8) : hex(0x10263c));
  cairo_set_line_width(cr, 1.2);
  cairo_rectangle(cr, cx - 5.5, cy - 4 + dy, 11, 8);
  cairo_move_to(cr, cx, cy - 4 + dy);
  cairo_line_to(cr, cx, cy + 4 + dy);
  cairo_stroke(cr);
}

void drawCoin(cairo_t* cr, double cx, double cy, double rx, double ry) {
  ellipsePath(cr, cx, cy, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_linear(cx - rx, cy - ry, cx + rx, cy + ry);
  cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.93, 0.55);
  cairo_pattern_add_color_stop_rgb(p, 0.5, 0.93, 0.72, 0.18);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.62, 0.40, 0.06);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_fill_preserve(cr);
  setColor(cr, hex(0x5a3a06));
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // Smaller coins skip the inner ring, which would blur into the rim.
  if (rx > 3 && ry > 2.5) {
    ellipsePath(cr, cx, cy, rx * 0.62, ry * 0.62);
    setColor(cr, hex(0x8a5c0c), 0.7);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
  }
}

void drawCoinSlot(cairo_t* cr, int frame) {
  roundedRect(cr, 269.5, 263.5, 29, 14, 3.5);
  setVerticalGradient(cr, 263, 278, kChromeLight, kChromeDark);
  cairo_fill_preserve(cr);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  if (frame >= 0) {
    // The coin slides down behind the slit's upper edge.
    cairo_save(cr);
    cairo_rectangle(cr, 269, 263, 30, 9.5);
    cairo_clip(cr);
    // The clip ends at 272.5. At frame 0 the coin is centred at 268 and almost whole; at frame 5
    // its centre is 279.5 and its top 274.9, so nothing of it shows.
    drawCoin(cr, 284, 268 + 2.3 * frame, 4.6, 4.6);
    cairo_restore(cr);
  }
  // Drawn last, over the clip's lower edge, so the coin's cut side disappears into the dark slit.
  roundedRect(cr, 273, 272, 22, 3.5, 1.6);
  setColor(cr, hex(0x050608));
  cairo_fill(cr);
}

void drawTray(cairo_t* cr) {
  roundedRect(cr, 2.5, 399.5, 316, 26, 9);
  setVerticalGradient(cr, 399, 426, hex(0xb9c3ce), hex(0x3f4955));
  cairo_fill_preserve(cr);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The recess the coins fall into.
  roundedRect(cr, 8.5, 403.5, 304, 19.5, 7);
  setVerticalGradient(cr, 403, 423, hex(0x06090d), hex(0x26313d));
  cairo_fill_preserve(cr);
  setColor(cr, hex(0x1a2028));
  cairo_stroke(cr);
  // A light line along the lower lip, between the recess and the tray's outer edge.
  setColor(cr, hex(0xe8eef4), 0.55);
  cairo_move_to(cr, 16, 424.5);
  cairo_line_to(cr, 305, 424.5);
  cairo_stroke(cr);
  // The payout chute's mouth above the centre.
  roundedRect(cr, 149.5, 399.5, 29, 5.5, 2);
  setColor(cr, hex(0x030405));
  cairo_fill_preserve(cr);
  setColor(cr, hex(0x9aa6b2));
  cairo_stroke(cr);
}

void drawPayoutCoin(cairo_t* cr, int frame) {
  struct Pose { double y, rx, ry; };
  // The coin drops from 407 to 419 while growing wider and, at the end, flatter, as if tipping
  // over to lie in the tray.
  const Pose poses[5] = {{407, 4.6, 4.2}, {410.5, 5.2, 5.4}, {414.5, 5.8, 4.6}, {417.5, 6.6, 3.6},
                         {419, 7.2, 3.0}};
  // A negative frame is clamped to the first pose and still draws a coin, so a caller wanting none
  // must skip the call.
  const Pose& p = poses[std::clamp(frame, 0, 4)];
  drawCoin(cr, 164, p.y, p.rx, p.ry);
}

void drawTrayCoins(cairo_t* cr, int level) {
  static const double halfWidth[6] = {0, 26, 56, 88, 120, 148};
  static const double height[6] = {0, 5, 8, 11, 13, 15};
  static const int count[6] = {0, 16, 40, 80, 130, 200};
  // Entry 0 of the tables is not reached, because levels below 1 are raised to 1.
  level = std::clamp(level, 1, 5);
  // The seed depends on the level alone, so a level gives the same heap each time. Changing the
  // order or number of random draws rearranges the coins.
  Rng rng(0x7a11u + std::uint32_t(level) * 977u);
  struct Coin { double x, y; };
  std::vector<Coin> coins;
  const double cx = 164, floor = 419.5;
  for (int i = 0; i < count[level]; ++i) {
    const double u = rng.range(-1, 1);
    const double x = cx + u * halfWidth[level];
    // The heap's outline is a parabola, full height in the middle and flat at the ends. At level 3
    // with u = 0.5 the coin lies at x = 208, somewhere between 411.25 and the floor at 419.5.
    const double top = floor - height[level] * (1 - u * u);
    coins.push_back({x, rng.range(top, floor)});
  }
  // Coins lower on the screen are painted later and overlap those behind them.
  std::sort(coins.begin(), coins.end(), [](const Coin& a, const Coin& b) { return a.y < b.y; });
  cairo_save(cr);
  roundedRect(cr, 9, 401, 303, 22, 7);  // the heap stays in the recess
  cairo_clip(cr);
  for (const Coin& c : coins) drawCoin(cr, c.x, c.y, 5.6, 2.9);
  cairo_restore(cr);
}

void drawCoinHand(cairo_t* cr) {
  // The coin goes first so that the finger lies over it.
  drawCoin(cr, 281.5, 267.5, 4.6, 4.6);
  GloveStyle style;
  // The width is in design units; at scale 0.45 it comes to about 1.2 pixels, so the outline stays
  // visible on so small a hand.
  style.lineWidth = 2.6;
  style.fill = hex(0xf6f3ea);
  style.shade = hex(0xd2cdbf);
  const double s = 0.45;
  // Pointing glove mirrored across its diagonal: the finger points left,
  // onto the coin, the hand trails off to the right.
  cairo_save(cr);
  cairo_matrix_t m;
  // The matrix swaps the axes: window x is s times design y plus an offset, and window y is s
  // times design x plus an offset. The fingertip (12.5, 3.6) lands at (285.5, 264), by the coin's
  // upper right edge.
  cairo_matrix_init(&m, 0, s, s, 0, 285.5 - 3.6 * s, 264 - 12.5 * s);
  cairo_transform(cr, &m);
  pointingGlove(cr, style);
  cairo_restore(cr);
}

}  // namespace art
