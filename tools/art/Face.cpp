/*
 * Paints the complete machine face onto one surface, back to front: the cabinet, the sections of
 * the machine from top to bottom, the data panel on the right, and the hands over them. The state
 * passed in selects lit lamps, lever position, coin frames and hands, while the pieces supply
 * ready-made pictures of unlit digits and marks. Those pictures are pasted wherever a counter or a
 * table row will show a value. Brushing, stars and northern lights are drawn from fixed seeds, so
 * the backdrop does not depend on the state.
 */
#include "Face.h"

#include <cmath>
#include <string>

#include "Fonts.h"
#include "Geometry.h"
#include "Rng.h"

namespace art {
namespace {

constexpr Rgb kCabinet = hex(0x1a2738);
constexpr Rgb kCabinetLight = hex(0x5a7694);
constexpr Rgb kCabinetDark = hex(0x060b12);
constexpr Rgb kGold = hex(0xd8b054);
constexpr Rgb kCaption = hex(0xe6edf5);
constexpr Rgb kPanel = hex(0x16191f);

// Gives the shared starting style for small texts. Callers get a copy and adjust colour, weight or
// size before drawing.
TextStyle caption(double size, Align align = Align::Left) {
  TextStyle s;
  s.font = Font::PGothic;
  s.size = size;
  s.color = kCaption;
  s.weight = 0.5;
  s.align = align;
  return s;
}

void paste(cairo_t* cr, const Surface& picture, double x, double y) {
  cairo_save(cr);
  // The source operator replaces the pixels underneath instead of blending with them, so a pasted
  // cell looks the same on any background. The restore brings back normal blending for later
  // drawing.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, picture.get(), x, y);
  cairo_rectangle(cr, x, y, picture.width(), picture.height());
  cairo_fill(cr);
  cairo_restore(cr);
}

// A sunken box around a run of digit cells, its inside the unlit digits.
void counterBox(cairo_t* cr, const Surface& blank, double x, double y, int digits, double step);

// The box of a counter of the face, at its place.
void counterBoxAt(cairo_t* cr, const Surface& blank, const layout::CounterPlace& counter) {
  // Position, digit count and spacing come from one layout entry, so moving a counter there moves
  // its box as well.
  counterBox(cr, blank, counter.X, counter.Y, counter.Count, counter.Step());
}

void counterBox(cairo_t* cr, const Surface& blank, double x, double y, int digits, double step) {
  // The last cell adds its own width rather than a full step. Three digits with a step of 12 and a
  // cell width of 10 take 2 * 12 + 10 = 34 pixels.
  const double w = step * (digits - 1) + blank.width();
  const double h = blank.height();
  // The frame lies 2 pixels outside the digits on each side, so the cells pasted next do not cover
  // it.
  bevel(cr, x - 2, y - 2, w + 4, h + 4, 2, hex(0x05070a), hex(0x7c8ea2));
  for (int i = 0; i < digits; ++i) paste(cr, blank, x + step * i, y);
}

// Northern lights: soft ribbons of green and teal across a night sky.
void aurora(cairo_t* cr, double x, double y, double w, double h, std::uint32_t seed) {
  Rng rng(seed);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  // The wide strokes and their round ends reach past the box, so the clip is needed to hold them
  // inside it.
  cairo_clip(cr);
  for (int band = 0; band < 3; ++band) {
    // The three ribbons are centred at 0.25, 0.47 and 0.69 of the height.
    const double base = y + h * (0.25 + 0.22 * band);
    const double phase = rng.range(0, 2 * kPi);
    const double amp = h * rng.range(0.10, 0.22);
    const Rgb color = band == 1 ? hex(0x4cf0c0) : (band == 0 ? hex(0x3ad08a) : hex(0x5ab8f0));
    // Each ribbon is stroked four times along the same curve, from wide and faint to narrow and
    // stronger. The width falls from 0.30 to 0.105 of the height while the alpha rises from 0.05
    // to 0.14, which gives a soft edge without a blur.
    for (int pass = 0; pass < 4; ++pass) {
      cairo_new_path(cr);
      for (int i = 0; i <= 40; ++i) {
        const double px = x + w * i / 40.0;
        // Two sine waves of different pace are added, so the ribbon does not look like a regular
        // wave. The 41 points are close enough for straight pieces to pass as a curve.
        const double py = base + amp * std::sin(phase + i * 0.33) + amp * 0.4 * std::sin(phase * 2 + i * 0.71);
        if (i == 0) cairo_move_to(cr, px, py); else cairo_line_to(cr, px, py);
      }
      setColor(cr, color, 0.05 + 0.03 * pass);
      cairo_set_line_width(cr, h * (0.30 - 0.065 * pass));
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
}

void stars(cairo_t* cr, double x, double y, double w, double h, int count, std::uint32_t seed) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    // Star centres stay one pixel inside the box, so both sides must be longer than 2. A star
    // takes its position, radius and brightness from the generator in turn; an extra draw would
    // shift all the stars after it.
    const double sx = x + rng.range(1, w - 1);
    const double sy = y + rng.range(1, h - 1);
    const double r = rng.range(0.35, 0.9);
    cairo_arc(cr, sx, sy, r, 0, 2 * kPi);
    setColor(cr, hex(0xf2f6ff), rng.range(0.45, 0.95));
    cairo_fill(cr);
  }
}

// Fills a plain rectangle, so callers that want rounded corners must set a clip first.
void nightSky(cairo_t* cr, double x, double y, double w, double h, std::uint32_t seed) {
  cairo_rectangle(cr, x, y, w, h);
  setVerticalGradient(cr, y, y + h, hex(0x050d22), hex(0x0c3450));
  cairo_fill(cr);
  // The star count follows the area: the upper panel's 313 by 93 gives 29109 / 260, cut down to
  // 111 stars.
  stars(cr, x, y, w, h, int(w * h / 260), seed);
  // The ribbons go over the stars and veil them slightly. They get a seed derived from the sky's,
  // so that one number fixes the whole picture.
  aurora(cr, x, y, w, h, seed * 7 + 1);
}

void paintCabinet(cairo_t* cr) {
  fillRect(cr, 0, 0, NarrowWidth, FaceHeight, kCabinet);
  // Fine vertical brushing on the cabinet metal.
  Rng rng(0xcab1);
  for (int x = 0; x < NarrowWidth; ++x) {
    setColor(cr, rng.unit() < 0.5 ? hex(0x2a3c52) : hex(0x101a26), rng.range(0.1, 0.35));
    // Each strip is exactly one pixel column, so neighbouring strips meet without blended seams.
    cairo_rectangle(cr, x, 0, 1, FaceHeight);
    cairo_fill(cr);
  }
  // The rim comes last because the brushing runs across the full width and height and would
  // otherwise cover it.
  bevel(cr, 0, 0, NarrowWidth, FaceHeight, 2, kCabinetLight, kCabinetDark);
}

// Strokes the outline without filling it, so it can be laid over a finished picture.
void goldTrim(cairo_t* cr, double x, double y, double w, double h, double r) {
  roundedRect(cr, x, y, w, h, r);
  setVerticalGradient(cr, y, y + h, hex(0xf4dc8e), hex(0x8a6420));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void paintUpperPanel(cairo_t* cr, const FaceState& state) {
  roundedRect(cr, 4, 4, 313, 93, 6);
  cairo_save(cr);
  // The clip takes the rounded rectangle built just above as its shape and gives the sky its round
  // corners.
  cairo_clip(cr);
  nightSky(cr, 4, 4, 313, 93, 0x51ee);
  // The clip must be gone before the trim is drawn, or the outer part of its line would be cut
  // away.
  cairo_restore(cr);
  goldTrim(cr, 4.5, 4.5, 312, 92, 6);

  // Both side lamps follow the same flag, so they light and go dark together.
  for (const layout::Area& lamp : {layout::LeftSideLamp, layout::RightSideLamp})
    drawSideLamp(cr, lamp.X, lamp.Y, state.sideLampsLit);
  drawCentreLamp(cr, state.centreLampLit);

  // The lamp rows of the bonus, with their captions on dark plates.
  roundedRect(cr, 8.5, 53.5, 195, 32, 5);
  // The plates are slightly transparent and let a little sky through. They are painted before the
  // lamp rows and captions that lie on them.
  setColor(cr, hex(0x0a0e14), 0.85);
  cairo_fill_preserve(cr);
  setColor(cr, hex(0x6c7c8c));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  roundedRect(cr, 207.5, 53.5, 101, 32, 5);
  setColor(cr, hex(0x0a0e14), 0.85);
  cairo_fill_preserve(cr);
  setColor(cr, hex(0x6c7c8c));
  cairo_stroke(cr);
  drawJacWinRow(cr, state.jacWinLit);
  drawJacInRow(cr, state.jacInLit);
  // One style serves the four captions in turn, so size, weight and colour are set again wherever
  // they change. Reordering the calls would carry the wrong settings over.
  TextStyle s = caption(12, Align::Centre);
  s.color = hex(0xffd27a);
  s.weight = 0.8;
  drawText(cr, "JAC", 35, 67, s);
  s.size = 9;
  s.weight = 0.3;
  s.color = kCaption;
  drawText(cr, "GAME", 35, 78, s);
  s.size = 12;
  s.weight = 0.8;
  s.color = hex(0x9ef0ff);
  drawText(cr, "JAC", 232, 67, s);
  s.size = 9;
  s.weight = 0.3;
  s.color = kCaption;
  drawText(cr, "IN", 232, 78, s);
}

// Round line number plate beside the reels.
void lineMark(cairo_t* cr, double cx, double cy, int line) {
  static const Rgb colors[6] = {{}, hex(0xf0a030), hex(0x50d070), hex(0xff4040), hex(0x50d070), hex(0xf0a030)};
  cairo_arc(cr, cx, cy, 6.5, 0, 2 * kPi);
  setColor(cr, hex(0x07090c));
  cairo_fill_preserve(cr);
  setColor(cr, colors[line]);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  TextStyle s = caption(10, Align::Centre);
  s.color = colors[line];
  s.weight = 0.6;
  // The baseline lies 3.6 below the centre, so that the digit itself looks centred in the plate.
  drawText(cr, std::to_string(line), cx, cy + 3.6, s);
}

void paintReelHousing(cairo_t* cr) {
  // The dark housing the reels turn in.
  roundedRect(cr, 20.5, 98.5, 281, 166, 6);
  setColor(cr, hex(0x05070a));
  cairo_fill_preserve(cr);
  setVerticalGradient(cr, 98, 265, hex(0xc9d2dc), hex(0x4a5460));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  using layout::ReelWindowTop, layout::ReelWindowBottom, layout::ReelWidth;
  for (int r = 0; r < 3; ++r) {
    const double x = layout::ReelLeft(r);
    // The reel drum, lit from the front.
    cairo_rectangle(cr, x, ReelWindowTop, ReelWidth, ReelWindowBottom - ReelWindowTop);
    // Dark at both ends and nearly white in the middle, the gradient makes a flat strip look like
    // a drum curving away at top and bottom.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, ReelWindowTop, 0, ReelWindowBottom);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.57, 0.6);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.97, 0.97, 0.97);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.55, 0.57, 0.6);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_fill(cr);
    // A thin frame around each window.
    cairo_rectangle(cr, x - 1.5, ReelWindowTop - 1.5, ReelWidth + 3, ReelWindowBottom - ReelWindowTop + 3);
    setColor(cr, hex(0x2a323c));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  // Pay-line marks: rows 5, 3, 1 and the diagonals 4 and 2 where they start.
  const double top = 133, middle = 181, bottom = 229;
  lineMark(cr, 12, 111, 4);
  lineMark(cr, 12, top, 5);
  lineMark(cr, 12, middle, 3);
  lineMark(cr, 12, bottom, 1);
  lineMark(cr, 12, 251, 2);
  lineMark(cr, 310, 111, 2);
  lineMark(cr, 310, top, 5);
  lineMark(cr, 310, middle, 3);
  lineMark(cr, 310, bottom, 1);
  lineMark(cr, 310, 251, 4);
  // Ticks pointing into the rows.
  setColor(cr, kGold);
  // The loop collects six triangles in one path, two for each row, and the single fill after it
  // paints them together. The left ones point right and the right ones point left, towards the
  // reels.
  for (double y : {top, middle, bottom}) {
    cairo_move_to(cr, 19, y - 3);
    cairo_line_to(cr, 23, y);
    cairo_line_to(cr, 19, y + 3);
    cairo_close_path(cr);
    cairo_move_to(cr, 303, y - 3);
    cairo_line_to(cr, 299, y);
    cairo_line_to(cr, 303, y + 3);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
}

void paintDeck(cairo_t* cr, const FaceState& state) {
  // Brushed steel, varying only from top to bottom, so a stop lamp picture
  // fits at each of the three buttons.
  cairo_rectangle(cr, 4, 265, 313, 67);
  setVerticalGradient(cr, 265, 332, hex(0x607284), hex(0x2c3642));
  cairo_fill(cr);
  // A light line along the top edge and a dark one along the bottom make the deck look raised.
  setColor(cr, hex(0x9fb2c6), 0.8);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, 4, 265.5);
  cairo_line_to(cr, 317, 265.5);
  cairo_stroke(cr);
  setColor(cr, hex(0x0a0e14));
  cairo_move_to(cr, 4, 331.5);
  cairo_line_to(cr, 317, 331.5);
  cairo_stroke(cr);

  // The controls go on after the steel, since their pictures have areas that leave the deck
  // visible around them.
  drawLever(cr, state.leverKnob);
  for (int r = 0; r < 3; ++r) drawStopButton(cr, r, state.stopLit[r]);
  drawWindowButton(cr, state.windowPressed);
  // A negative coin frame draws the empty slot.
  drawCoinSlot(cr, state.coinFrame);
  TextStyle s = caption(8, Align::Centre);
  s.color = hex(0xc8d4e0);
  s.weight = 0;
  drawText(cr, "MEDAL", 250, 274, s);
  // Centred on 284.5, the same x as the middle of the window button above it; the two have to move
  // together.
  drawText(cr, "DATA", 284.5, 326, s);
}

// The belly panel: the machine's name over a northern sea at night.
void paintTitlePanel(cairo_t* cr) {
  const double x = 6, y = 335, w = 309, h = 61;
  roundedRect(cr, x, y, w, h, 6);
  // This clip stays in force until the restore near the end, so the sky, ship, waves and name are
  // all held within the rounded panel.
  cairo_save(cr);
  cairo_clip(cr);
  nightSky(cr, x, y, w, h, 0x7e11);
  // Icebergs on the left horizon.
  setColor(cr, hex(0x9cc4dc));
  // The bergs stand on y + 47, the mean height of the first row of waves, which is painted later.
  cairo_move_to(cr, x, y + 47);
  cairo_line_to(cr, x + 12, y + 33);
  cairo_line_to(cr, x + 20, y + 38);
  cairo_line_to(cr, x + 31, y + 28);
  cairo_line_to(cr, x + 46, y + 47);
  cairo_close_path(cr);
  cairo_fill(cr);
  setColor(cr, hex(0x5a88a8));
  // The shaded face shares its peak and right foot with the berg just drawn, so the two shapes
  // must be changed together.
  cairo_move_to(cr, x + 31, y + 28);
  cairo_line_to(cr, x + 46, y + 47);
  cairo_line_to(cr, x + 30, y + 47);
  cairo_close_path(cr);
  cairo_fill(cr);
  // A longship with a striped sail on the right.
  const double sx = x + 262, sy = y + 44;
  setColor(cr, hex(0x04070c));
  cairo_move_to(cr, sx - 26, sy - 6);
  // The hull's underside is one curve from end to end; the straight lines that follow add the
  // raised ends and the rail.
  cairo_curve_to(cr, sx - 20, sy + 2, sx + 20, sy + 2, sx + 26, sy - 6);
  cairo_line_to(cr, sx + 30, sy - 14);
  cairo_line_to(cr, sx + 24, sy - 4);
  cairo_line_to(cr, sx - 24, sy - 4);
  cairo_line_to(cr, sx - 30, sy - 13);
  cairo_close_path(cr);
  setColor(cr, hex(0x3a2412));
  cairo_fill_preserve(cr);
  setColor(cr, hex(0xa8d0e4), 0.7);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  for (int i = 0; i < 6; ++i) {  // shields on the rail
    // Six shields 6.8 apart span 34 pixels, from 17 left of the ship's middle to 17 right of it.
    cairo_arc(cr, sx - 17 + i * 6.8, sy - 5, 2, 0, 2 * kPi);
    setColor(cr, i % 2 ? hex(0xd8b040) : hex(0xa02020));
    cairo_fill(cr);
  }
  setColor(cr, hex(0x2a1a0c));
  // The mast is painted before the sail, which then hides all but its two ends.
  cairo_rectangle(cr, sx - 0.8, sy - 36, 1.6, 32);
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    // Five stripes of 5.2 make a sail 26 wide, centred on the mast. An odd count puts red on both
    // outer edges.
    cairo_rectangle(cr, sx - 13 + i * 5.2, sy - 32, 5.2, 22);
    setColor(cr, i % 2 ? hex(0xe8e2d0) : hex(0xb02020));
    cairo_fill(cr);
  }
  // Waves.
  for (int row = 0; row < 3; ++row) {
    // The rows start 5 pixels apart and are filled down to the panel's bottom, so a later row
    // covers the lower part of the one before and looks nearer.
    const double wy = y + 47 + row * 5;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + h);
    // The 62 steps of 5 reach 310, one more than the panel's width, so the water leaves no gap at
    // the right; the clip removes the excess. The row term shifts the crests so that they do not
    // line up.
    for (int i = 0; i <= 62; ++i) cairo_line_to(cr, x + i * 5, wy + 1.6 * std::sin(i * 1.3 + row * 2.1));
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    setColor(cr, hex(0x0e4a66).mixed(hex(0x052033), row / 2.0));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xbfe8f8), 0.55 - row * 0.12);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
  // The name, in gold.
  const std::string title = "ベルモラ";
  const double tw = textWidth(cr, title, Font::PGothic, 36);
  // The name is centred by its measured width, then moved 8 pixels left to leave more room for the
  // ship.
  const double tx = x + w / 2 - tw / 2 - 8, ty = y + 43;
  useFont(cr, Font::PGothic, 36);
  cairo_new_path(cr);
  cairo_move_to(cr, tx, ty);
  // The text becomes a path so that it can be stroked several times and filled with a gradient.
  cairo_text_path(cr, title.c_str());
  // Round joins keep the thick outline from growing spikes at sharp corners of the letters.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, hex(0x02050a));
  // The strokes go from widest to narrowest over the same path, and the fill comes last. What
  // remains outside the letters is a dark band about 1.5 wide, then a brown one of about 0.9, then
  // a thin gold edge. Drawn in another order, the wide strokes would bury the narrow ones.
  cairo_set_line_width(cr, 6);
  cairo_stroke_preserve(cr);
  setColor(cr, hex(0x7a4c10));
  cairo_set_line_width(cr, 3);
  cairo_stroke_preserve(cr);
  // The gold gradient stays the source for both the thin stroke and the final fill.
  setVerticalGradient(cr, ty - 30, ty + 2, hex(0xfff6c8), hex(0xd89a28));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  TextStyle sub = caption(9, Align::Centre);
  sub.color = hex(0xbfe4f4);
  sub.weight = 0.2;
  // Centred under the name rather than under the panel, so it follows the same shift to the left.
  drawText(cr, "V E L M O R A", tx + tw / 2, y + 55, sub);
  cairo_restore(cr);
  goldTrim(cr, x + 0.5, y + 0.5, w - 1, h - 1, 6);
}

void paintCounters(cairo_t* cr, const Pieces& pieces) {
  // Entry 10 follows the ten digits and is the unlit cell used to fill empty counters.
  const Surface& blank = pieces.yellow[10];
  for (velmora::CounterKind kind : {velmora::CounterBonusGamesLeft, velmora::CounterPayout, velmora::CounterCredit})
    counterBoxAt(cr, blank, layout::Counters[kind]);
  TextStyle s = caption(11, Align::Right);
  s.weight = 0.6;
  drawText(cr, "REST", 49, 443, s);
  drawText(cr, "PAYOUT", 152, 443, s);
  drawText(cr, "CREDIT", 246, 443, s);
}

// The counter's layout entry sets the height of the row. The coloured tag keeps a fixed x, with
// its label centred at 329.5 + 28 = 357.5.
void dataRow(cairo_t* cr, const Pieces& pieces, const std::string& label, const Rgb& tag,
             velmora::CounterKind kind) {
  const Surface& blank = pieces.small[10];
  const double y = layout::Counters[kind].Y;
  counterBoxAt(cr, blank, layout::Counters[kind]);
  roundedRect(cr, 329.5, y - 0.5, 56, 18, 4);
  setColor(cr, tag);
  cairo_fill(cr);
  TextStyle s = caption(12, Align::Centre);
  s.weight = 0.7;
  drawText(cr, label, 357.5, y + 13, s);
}

void panelFrame(cairo_t* cr, double x, double y, double w, double h) {
  // The frame is one pixel thick and lies inside the rectangle given, so callers pass their panel
  // enlarged by one pixel on each side to keep the frame off its contents.
  bevel(cr, x, y, w, h, 1, hex(0x05070a), hex(0x6a7a8c));
}

void paintHistory(cairo_t* cr, const Pieces& pieces) {
  TextStyle s = caption(10, Align::Centre);
  s.weight = 0.4;
  s.color = hex(0xbcd0e4);
  // The headings are placed from a fixed 335, not from the history panel's position, so they must
  // be moved by hand if the layout changes.
  drawText(cr, "GAMES", 335 + 31, 112, s);
  drawText(cr, "B/R", 335 + 74, 112, s);
  drawText(cr, "COINS", 335 + 110, 112, s);
  using layout::HistoryPanel, layout::HistoryGames, layout::HistoryCoins, layout::HistoryRowHeight;
  panelFrame(cr, HistoryPanel.X - 1, HistoryPanel.Y - 1, HistoryPanel.W + 2, HistoryPanel.H + 2);
  fillRect(cr, HistoryPanel.X, HistoryPanel.Y, HistoryPanel.W, HistoryPanel.H, kLedGlass);
  for (int row = 0; row < layout::HistoryRows; ++row) {
    const double y = HistoryPanel.Y + HistoryRowHeight * row;
    // Digit positions come from the same layout helper for every row, which keeps the columns
    // straight.
    for (int i = 0; i < HistoryGames.Count; ++i) paste(cr, pieces.white[10], HistoryPanel.X + HistoryGames.DigitX(i), y);
    paste(cr, pieces.marks[2], HistoryPanel.X + layout::HistoryMarkX, y);
    for (int i = 0; i < HistoryCoins.Count; ++i) paste(cr, pieces.yellow[10], HistoryPanel.X + HistoryCoins.DigitX(i), y);
    // The separator takes the last pixel line of its row and is drawn after the cells, which would
    // otherwise paint over it. The last row has none, as the frame closes it off.
    if (row < layout::HistoryRows - 1) fillRect(cr, HistoryPanel.X, y + HistoryRowHeight - 1, HistoryPanel.W, 1, hex(0x232a33));
  }
}

void paintGraph(cairo_t* cr) {
  TextStyle s = caption(11);
  s.weight = 0.6;
  drawText(cr, "COIN GRAPH", 336, 234, s);
  // Starting again from caption() drops the weight and left alignment of the heading.
  s = caption(9, Align::Right);
  s.color = hex(0x8fa6bc);
  s.weight = 0;
  drawText(cr, "500 / line", 467, 234, s);
  using layout::GraphPanel;
  panelFrame(cr, GraphPanel.X - 1, GraphPanel.Y - 1, GraphPanel.W + 2, GraphPanel.H + 2);
  fillRect(cr, GraphPanel.X, GraphPanel.Y, GraphPanel.W, GraphPanel.H, hex(0x060a12));
  // One line per 500 coins; horizontal only, since the graph scrolls sideways.
  constexpr int kRowsPerLine = 500 / layout::GraphCoinsPerRow;
  for (int k = 0; k < 6; ++k) {
    // Lines are counted upwards from the panel's lowest pixel row, where k = 0 is the brighter
    // zero line and k = 5 stands for 2500 coins. The spacing is a whole number division: at 20
    // coins per pixel row it would be 25 rows.
    const double y = GraphPanel.Y + GraphPanel.H - 1 - kRowsPerLine * k;
    fillRect(cr, GraphPanel.X, y, GraphPanel.W, 1, k == 0 ? hex(0x3a5a78) : hex(0x16283a));
  }
}

void paintSpeedControls(cairo_t* cr, const Pieces& pieces) {
  TextStyle s = caption(11);
  s.weight = 0.6;
  drawText(cr, "SPEED", 333, 376, s);
  drawText(cr, "REEL", 333, 414, s);
  s = caption(9, Align::Right);
  s.color = hex(0x8fa6bc);
  s.weight = 0;
  drawText(cr, "wait", 437, 376, s);
  drawText(cr, "step", 437, 414, s);
  for (velmora::CounterKind kind : {velmora::CounterSpeed, velmora::CounterReelStep})
    counterBoxAt(cr, pieces.white[10], layout::Counters[kind]);
  // The scroll bars lie over these grooves.
  for (const Rect& r : {onWindow(layout::SpeedBar), onWindow(layout::ReelStepBar)}) {
    // The groove is filled first, and its frame is then drawn one pixel outside it.
    fillRect(cr, r.x, r.y, r.w, r.h, hex(0x2a313a));
    panelFrame(cr, r.x - 1, r.y - 1, r.w + 2, r.h + 2);
  }
}

void paintDataPanel(cairo_t* cr, const Pieces& pieces) {
  const double x = NarrowWidth;
  // Starts exactly where the narrow part ends, so the cabinet picture to its left is untouched.
  cairo_rectangle(cr, x, 0, FaceWidth - x, FaceHeight);
  setVerticalGradient(cr, 0, FaceHeight, hex(0x1c2129), kPanel);
  cairo_fill(cr);
  bevel(cr, x, 0, FaceWidth - x, FaceHeight, 2, hex(0x56687c), hex(0x05080c));
  dataRow(cr, pieces, "BIG", hex(0xb8141c), velmora::CounterBig);
  dataRow(cr, pieces, "REG", hex(0x1c3cb0), velmora::CounterReg);
  dataRow(cr, pieces, "GAMES", hex(0x3a4656), velmora::CounterGames);
  dataRow(cr, pieces, "TOTAL", hex(0x3a4656), velmora::CounterPlays);
  // The three rules separate the counters, the history, the graph and the speed controls. The
  // half-pixel heights keep the one-pixel lines sharp.
  for (double y : {98.5, 219.5, 363.5}) {
    setColor(cr, hex(0x3c4a5a));
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, x + 6, y);
    cairo_line_to(cr, FaceWidth - 6, y);
    cairo_stroke(cr);
  }
  paintHistory(cr, pieces);
  paintGraph(cr);
  paintSpeedControls(cr, pieces);
}

}  // namespace

// Paints in an order that matters: each section covers the cabinet beneath it, and moving parts
// come after the surfaces they lie on.
Surface renderFace(const Pieces& pieces, const FaceState& state) {
  Surface face(FaceWidth, FaceHeight);
  Painter cr(face);
  paintCabinet(cr);
  paintUpperPanel(cr, state);
  paintReelHousing(cr);
  paintDeck(cr, state);
  paintTitlePanel(cr);
  drawTray(cr);
  // The coin needs the finished tray under it. The test is required because the coin painter would
  // turn a negative frame into its first pose.
  if (state.payoutFrame >= 0) drawPayoutCoin(cr, state.payoutFrame);
  paintCounters(cr, pieces);
  paintDataPanel(cr, pieces);
  // Hands come last so that they cover the buttons, the lever and any neighbouring panel they
  // reach into. A negative number means no stop hand, while the lever hand checks for its own
  // empty case.
  if (state.stopHand >= 0) drawStopHand(cr, state.stopHand);
  drawLeverHand(cr, state.leverHand);
  return face;
}

}  // namespace art
