/*
 * Composes a sample window from a finished sheet: the face first, then reels, lamps, buttons,
 * coins, counters and the two side panels on top. Sheet places come mostly from region, while
 * window places are written out as numbers here, so they have to be kept in step with the geometry
 * by hand. Pictures with a mask colour are laid over a small work picture, which is then pasted
 * back whole. writePng saves any surface enlarged by a whole factor.
 */
#include "Mock.h"

#include <stdexcept>

#include "Geometry.h"

namespace art {
namespace {

// One row per reel, 21 stops each. The values pick the symbol row on the sheet, 0 to 8.
constexpr int kPictureStrip[3][21] = {
    {0, 3, 8, 1, 2, 0, 7, 1, 4, 8, 0, 2, 1, 7, 0, 1, 4, 8, 0, 1, 7},
    {0, 5, 8, 3, 4, 5, 8, 3, 4, 5, 8, 2, 1, 5, 8, 3, 4, 5, 8, 3, 4},
    {0, 6, 3, 7, 4, 6, 3, 7, 4, 6, 2, 7, 1, 6, 3, 7, 4, 6, 3, 7, 4},
};

// Lays out 26 cells of 48 pixels. Cells 1 to 21 hold the reel, cell 0 repeats cell 21, and cells
// 22 to 25 repeat cells 1 to 4, so a view across the seam can be cut in one piece. The copies come
// last because they read cells the loop has filled.
Surface strip(const Surface& sheet, int reel, int shade) {
  Surface out(80, 1248);
  auto cell = [&](int k) { return sheet.crop({81 * shade, 48 * k, 80, 48}); };
  for (int j = 1; j <= 21; ++j) out.paste(cell(kPictureStrip[reel][j - 1]), 0, 48 * j);
  out.paste(out.crop({0, 1008, 80, 48}), 0, 0);
  out.paste(out.crop({0, 48, 80, 192}), 0, 1056);
  return out;
}

void draw(Surface& window, const Surface& sheet, const std::string& name, int x, int y) {
  window.paste(sheet.crop(region(name).sheet), x, y);
}

// Pixels exactly equal to the mask are left out, so the mask must be the colour the picture was
// made with.
void drawMasked(Surface& window, const Surface& pic, int x, int y, std::uint32_t mask) {
  for (int py = 0; py < pic.height(); ++py)
    for (int px = 0; px < pic.width(); ++px)
      if (pic.pixel(px, py) != mask) window.setPixel(x + px, y + py, pic.pixel(px, py));
}

// Works from the last digit to the first and blanks leading zeros: 7 in two places gives a blank
// and 7, while 0 still shows one 0. A value too long for count loses its leading digits. Negative
// values give names that region rejects.
void digits(Surface& window, const Surface& sheet, const std::string& set, int value, int count,
            int x, int y, int step) {
  for (int i = count - 1; i >= 0; --i) {
    const bool blank = value == 0 && i != count - 1;
    draw(window, sheet, indexed(set, blank ? 10 : value % 10), x + step * i, y);
    value /= 10;
  }
}

}  // namespace

Surface composeMock(const Surface& sheet) {
  Surface window(kFaceWidth, kFaceHeight);
  draw(window, sheet, "FacePicture", 0, 0);
  // Position 1008 is cell 21, so the three rows show cells 21, 22 and 23. Cell 22 repeats cell 1,
  // which puts symbol 0 in the middle row of all three reels.
  const int reelPos = 1008;
  for (int r = 0; r < 3; ++r) {
    const Surface lit = strip(sheet, r, 0), shaded = strip(sheet, r, 1);
    window.paste(lit.crop({0, reelPos, 80, 144}), kReelX[r], 109);
    // Six shaded pixels continue the strip above and below the lit part: 103 to 109 and 253 to
    // 259.
    window.paste(shaded.crop({0, reelPos - 6, 80, 6}), kReelX[r], 103);
    window.paste(shaded.crop({0, reelPos + 144, 80, 6}), kReelX[r], 253);
  }
  // The middle row blinking dark on the right reel, as after a win.
  window.paste(strip(sheet, 2, 2).crop({0, reelPos + 48, 80, 48}), kReelX[2], 157);
  draw(window, sheet, "SideLamp[0]", 7, 7);
  draw(window, sheet, "SideLamp[0]", 209, 7);
  draw(window, sheet, "CenterLamp[0]", 115, 8);
  // Copies the lit row as far as edge 5, which is 87 pixels and five lamps; the rest keeps the
  // dark lamps of the face.
  window.paste(sheet.crop({region("JacWinLamp[0]").sheet.x, region("JacWinLamp[0]").sheet.y, kJacWinLampEdges[5], 25}), 61, 57);
  window.paste(sheet.crop({region("JacInLamp[0]").sheet.x, region("JacInLamp[0]").sheet.y, kJacInLampEdges[2], 25}), 256, 57);
  draw(window, sheet, "StopButton[1]", 82, 282);
  draw(window, sheet, "StopButton[0]", 141, 282);
  draw(window, sheet, "StopButton[0]", 197, 282);
  draw(window, sheet, "HandOnLeftDark", 83, 282);
  draw(window, sheet, "LeverKnob[1]", 13, 282);
  draw(window, sheet, "WindowButton[1]", 267, 286);
  // Coin slot mid-animation, with the coin hand laid in white-masked.
  Surface slot = window.crop({269, 260, 40, 40});
  // Offsets are window places less the work picture's corner: the slot at y 263 - 260 = 3, the
  // hand at x 276 - 269 = 7.
  slot.paste(sheet.crop(region("CoinSlot[2]").sheet), 0, 3);
  drawMasked(slot, sheet.crop(region("CoinHand").sheet), 7, 0, argb(255, 255, 255));
  window.paste(slot, 269, 260);
  // Tray at level 3 with a paid coin falling.
  Surface tray = sheet.crop(region("TrayPicture[0]").sheet);
  tray.paste(sheet.crop(region("PayoutCoin[2]").sheet), 143, 5);
  // The pile is laid on after the falling coin, so the coin passes behind it.
  drawMasked(tray, sheet.crop(region("TrayPicture[3]").sheet), 0, 0, argb(0, 0, 255));
  window.paste(tray, 1, 399);
  digits(window, sheet, "YellowDigit", 7, 2, 55, 429, 15);
  digits(window, sheet, "YellowDigit", 15, 2, 158, 429, 15);
  digits(window, sheet, "YellowDigit", 1234, 4, 252, 429, 15);
  digits(window, sheet, "SmallDigit", 3, 2, 448, 13, 12);
  digits(window, sheet, "SmallDigit", 12, 2, 448, 33, 12);
  digits(window, sheet, "SmallDigit", 245, 4, 424, 54, 12);
  digits(window, sheet, "SmallDigit", 8765, 4, 424, 74, 12);
  digits(window, sheet, "WhiteDigit", 10, 2, 441, 380, 15);
  digits(window, sheet, "WhiteDigit", 8, 2, 441, 418, 15);
  // Two history rows and a graph stroke.
  Surface history = sheet.crop(region("HistoryBlank").sheet);
  digits(history, sheet, "WhiteDigit", 123, 4, 1, 0, 15);
  history.paste(sheet.crop(region("HistoryMark[0]").sheet), 61, 0);
  digits(history, sheet, "YellowDigit", 345, 3, 87, 0, 15);
  digits(history, sheet, "WhiteDigit", 48, 4, 1, 20, 15);
  history.paste(sheet.crop(region("HistoryMark[1]").sheet), 61, 20);
  window.paste(history, 335, 116);
  Surface graph = sheet.crop(region("GraphBlank").sheet);
  {
    Painter cr(graph);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, 0.5, 100.5);
    // A rising line with a sawtooth of period 7; at x = 7 it is at 100.5 - 2.8 - 3 = 94.7.
    for (int x = 1; x < 90; ++x) cairo_line_to(cr, x + 0.5, 100.5 - x * 0.4 + (x % 7) - 3);
    cairo_stroke(cr);
  }
  window.paste(graph, 336, 239);
  return window;
}

void writePng(const Surface& picture, const std::string& path, int scale) {
  Surface scaled(picture.width() * scale, picture.height() * scale);
  {
    Painter cr(scaled);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture.get(), 0, 0);
    // The filter belongs to the source pattern, so it is set after the source. Nearest turns each
    // pixel into a solid square of scale by scale.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
  }
  if (cairo_surface_write_to_png(scaled.get(), path.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + path);
}

}  // namespace art
