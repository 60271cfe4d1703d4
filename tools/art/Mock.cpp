/*
 * Builds a sample picture of the machine window from one finished sheet, and writes a surface as
 * an enlarged PNG. composeMock starts with the whole face and pastes reels, lamps, buttons and
 * counters over it, so a later paste covers an earlier one. The coin slot, tray, history and graph
 * are first put together on surfaces of their own, in coordinates relative to their panel, and
 * then pasted into the window. Pictures are mostly found by name through region, which throws on
 * an unknown name.
 */
#include "Mock.h"

#include <stdexcept>

#include "Geometry.h"
#include "machine/ReelStrips.h"

namespace art {
namespace {

// A reel's strip picture as the game builds it: entry 20, the 21 entries, entries 0..3 again.
Surface strip(const Surface& sheet, int reel, int shade) {
  using velmora::StripLength, velmora::StripPixels;
  constexpr int h = kSymbolHeight;
  Surface out(kSymbolWidth, (StripLength + 5) * h);
  // The 81-pixel column step repeats the one in Geometry's Symbol regions; the two must change
  // together.
  auto cell = [&](int k) { return sheet.crop({81 * shade, h * k, kSymbolWidth, h}); };
  for (int j = 1; j <= StripLength; ++j) out.paste(cell(velmora::PictureStrip[reel][j - 1]), 0, h * j);
  // Needs the loop above to be done: it copies row 21, which starts at StripPixels and holds entry
  // 20, to the top.
  out.paste(out.crop({0, StripPixels, kSymbolWidth, h}), 0, 0);
  // Rows 1 to 4 hold entries 0 to 3. Repeated below the last entry, they let a window-high crop
  // run past the end of the strip without wrapping.
  out.paste(out.crop({0, h, kSymbolWidth, 4 * h}), 0, StripPixels + h);
  return out;
}

void draw(Surface& window, const Surface& sheet, const std::string& name, int x, int y) {
  window.paste(sheet.crop(region(name).sheet), x, y);
}

// Leaves the window as it was wherever the picture has exactly the mask colour; a pixel one step
// off is copied.
void drawMasked(Surface& window, const Surface& pic, int x, int y, std::uint32_t mask) {
  for (int py = 0; py < pic.height(); ++py)
    for (int px = 0; px < pic.width(); ++px)
      if (pic.pixel(px, py) != mask) window.setPixel(x + px, y + py, pic.pixel(px, py));
}

void drawAt(Surface& window, const Surface& sheet, const std::string& name, const layout::Area& place) {
  draw(window, sheet, name, place.X, place.Y);
}

// A JAC lamp row's lit picture up to a width, over the row as it shows.
void litLamps(Surface& window, const Surface& sheet, const std::string& name, const layout::Area& place, int width) {
  // The crop reads the sheet itself, so a width above lit.w would take in pixels beside the lamp
  // picture.
  const Rect lit = region(name).sheet;
  window.paste(sheet.crop({lit.x, lit.y, width, lit.h}), place.X, place.Y);
}

const char* digitSetName(layout::DigitSet set) {
  switch (set) {
    case layout::DigitSet::White: return "WhiteDigit";
    case layout::DigitSet::Yellow: return "YellowDigit";
    // Small leaves the switch for the final return, so the function returns a name for any value.
    case layout::DigitSet::Small: break;
  }
  return "SmallDigit";
}

// A counter's digits at its place, moved down by dy.
void digits(Surface& window, const Surface& sheet, int value, const layout::CounterPlace& counter, int dy) {
  // Works from the rightmost digit to the left, on what remains of value. With four places, 245
  // gives 5, 4, 2 and a blank; 0 gives three blanks and a 0. Digits beyond Count are dropped, so
  // 12345 shows 2345. The value must not be negative, since -3 would ask region for a digit with
  // index -3.
  for (int i = counter.Count - 1; i >= 0; --i) {
    const bool blank = value == 0 && i != counter.Count - 1;
    draw(window, sheet, indexed(digitSetName(counter.Digits), blank ? 10 : value % 10), counter.DigitX(i),
         counter.Y + dy);
    value /= 10;
  }
}

}  // namespace

Surface composeMock(const Surface& sheet) {
  using namespace velmora;
  Surface window(FaceWidth, FaceHeight);
  draw(window, sheet, "FacePicture", 0, 0);
  // Puts entry 20 in the top row, with entries 0 and 1 from the repeated cells below it.
  const int reelPos = StripPixels;
  for (int r = 0; r < 3; ++r) {
    const Surface lit = strip(sheet, r, 0), shaded = strip(sheet, r, 1);
    const int x = layout::ReelLeft(r), rows = layout::ReelRowsBottom - layout::ReelRowsTop;
    window.paste(lit.crop({0, reelPos, kSymbolWidth, rows}), x, layout::ReelRowsTop);
    // The edges are cut from the same strip positions just outside the lit rows, so symbols run on
    // from lit to shaded.
    window.paste(shaded.crop({0, reelPos - layout::ReelEdge, kSymbolWidth, layout::ReelEdge}), x, layout::ReelWindowTop);
    window.paste(shaded.crop({0, reelPos + rows, kSymbolWidth, layout::ReelEdge}), x, layout::ReelRowsBottom);
  }
  // The middle row blinking dark on the right reel, as after a win.
  window.paste(strip(sheet, 2, 2).crop({0, reelPos + kSymbolHeight, kSymbolWidth, kSymbolHeight}), layout::ReelLeft(2),
               layout::RowTop(1));
  drawAt(window, sheet, "SideLamp[0]", layout::LeftSideLamp);
  drawAt(window, sheet, "SideLamp[0]", layout::RightSideLamp);
  drawAt(window, sheet, "CenterLamp[0]", layout::CenterLamp);
  litLamps(window, sheet, "JacWinLamp[0]", layout::JacWinLamps, layout::JacWinLampWidth[5]);
  litLamps(window, sheet, "JacInLamp[0]", layout::JacInLamps, layout::JacInLampWidth[2]);
  drawAt(window, sheet, "StopButton[1]", layout::StopLamps[0]);
  drawAt(window, sheet, "StopButton[0]", layout::StopLamps[1]);
  drawAt(window, sheet, "StopButton[0]", layout::StopLamps[2]);
  // Comes after the stop buttons so that the hand lies on top where they meet.
  drawAt(window, sheet, "HandOnLeftDark", layout::StopHands[0]);
  drawAt(window, sheet, "LeverKnob[1]", layout::LeverKnob);
  drawAt(window, sheet, "WindowButton[1]", layout::WindowButton);
  // Coin slot mid-animation, with the coin hand laid in white-masked.
  constexpr layout::Area slotPlace = layout::CoinSlot;
  // A copy of the window with the face already drawn, so the pixels around the opening survive
  // when it is pasted back.
  Surface slot = window.crop(onWindow(slotPlace));
  slot.paste(sheet.crop(region("CoinSlot[2]").sheet), layout::SlotOpening.X, layout::SlotOpening.Y);
  drawMasked(slot, sheet.crop(region("CoinHand").sheet), layout::CoinHand.X, layout::CoinHand.Y, argb(255, 255, 255));
  window.paste(slot, slotPlace.X, slotPlace.Y);
  // Tray at level 3 with a paid coin falling.
  Surface tray = sheet.crop(region("TrayPicture[0]").sheet);
  // The coin goes in before the masked level 3 picture, so the coins of that picture cover it and
  // it shows only through the blue.
  tray.paste(sheet.crop(region("PayoutCoin[2]").sheet), layout::PayoutCoin.X, layout::PayoutCoin.Y);
  drawMasked(tray, sheet.crop(region("TrayPicture[3]").sheet), 0, 0, argb(0, 0, 255));
  window.paste(tray, layout::CoinTray.X, layout::CoinTray.Y);
  const struct {
    CounterKind kind;
    int value;
  } counters[] = {{CounterBonusGamesLeft, 7}, {CounterPayout, 15}, {CounterCredit, 1234}, {CounterBig, 3},
                  {CounterReg, 12},           {CounterGames, 245}, {CounterPlays, 8765},  {CounterSpeed, 10},
                  {CounterReelStep, 8}};
  for (const auto& c : counters) digits(window, sheet, c.value, layout::Counters[c.kind], 0);
  // Two history rows and a graph stroke.
  Surface history = sheet.crop(region("HistoryBlank").sheet);
  digits(history, sheet, 123, layout::HistoryGames, 0);
  history.paste(sheet.crop(region("HistoryMark[0]").sheet), layout::HistoryMarkX, 0);
  digits(history, sheet, 345, layout::HistoryCoins, 0);
  // The second row uses the same places, moved down by one row height; its coin column stays as
  // the blank panel has it.
  digits(history, sheet, 48, layout::HistoryGames, layout::HistoryRowHeight);
  history.paste(sheet.crop(region("HistoryMark[1]").sheet), layout::HistoryMarkX, layout::HistoryRowHeight);
  window.paste(history, layout::HistoryPanel.X, layout::HistoryPanel.Y);
  Surface graph = sheet.crop(region("GraphBlank").sheet);
  {
    // The inner block releases the context before the graph is pasted.
    Painter cr(graph);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
    cairo_set_line_width(cr, 1);
    // Half-pixel coordinates put the one-pixel line on pixel centres.
    cairo_move_to(cr, 0.5, 100.5);
    // Climbs 0.4 pixels per column with a seven-column sawtooth from -3 to 3 on top: y is 98.1 at
    // x = 1 and 66.9 at x = 89.
    for (int x = 1; x < 90; ++x) cairo_line_to(cr, x + 0.5, 100.5 - x * 0.4 + (x % 7) - 3);
    cairo_stroke(cr);
  }
  window.paste(graph, layout::GraphPanel.X, layout::GraphPanel.Y);
  return window;
}

void writePng(const Surface& picture, const std::string& path, int scale) {
  Surface scaled(picture.width() * scale, picture.height() * scale);
  {
    Painter cr(scaled);
    // Set before the source, because cairo ties a source to the transform in force when it is set.
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture.get(), 0, 0);
    // The filter belongs to the current source, so it has to follow the call that sets it. Nearest
    // turns each pixel into a plain block of scale by scale pixels.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
  }
  if (cairo_surface_write_to_png(scaled.get(), path.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + path);
}

}  // namespace art
