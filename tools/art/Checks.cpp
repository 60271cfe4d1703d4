/*
 * Compares the finished sheet's pictures pixel by pixel with freshly drawn layers, with the
 * machine's face and with one another. The four public checks keep no state and can run in any
 * order; the first three cut their pictures out of the sheet by region name, while the cursor
 * check is handed its picture. The first mismatch throws, so one run reports one fault at most.
 */
#include "Checks.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "Cursors.h"
#include "Geometry.h"
#include "Sheet.h"
#include "Symbols.h"

namespace art {
namespace {

Surface picture(const Surface& sheet, const std::string& name) {
  return sheet.crop(region(name).sheet);
}

// Takes a rectangle in window coordinates. The face lies on the sheet moved right by FaceOnSheetX
// and not moved down, so only x is shifted.
Surface faceAt(const Surface& sheet, const Rect& window) {
  return sheet.crop({layout::FaceOnSheetX + window.x, window.y, window.w, window.h});
}

// Never returns, which the checks rely on to stop at the first mismatch.
void fail(const std::string& what) { throw std::runtime_error("check failed: " + what); }

// The largest difference in one colour channel, alpha left out: (10, 20, 30) against (11, 18, 30)
// gives 2.
int channelDistance(std::uint32_t a, std::uint32_t b) {
  return std::max({std::abs(red(a) - red(b)), std::abs(green(a) - green(b)),
                   std::abs(blue(a) - blue(b))});
}

// Draws the picture over its background with the mask colour left out, as
// an image list does, and compares that with the layer laid over the same
// background. A halo (edges blended against the mask colour) or a hole (a
// mask-coloured pixel inside the shape) makes them differ.
void checkMasked(const std::string& name, const Surface& pic, const Surface& background,
                 const Surface& layer, std::uint32_t mask) {
  // The layer is painted on this full-size crop, because the loop below still needs the background
  // without it.
  Surface intended = background.crop({0, 0, background.width(), background.height()});
  {
    // The block ends the Painter before the pixels are read, as cairo's drawing must be finished
    // before its surface is looked at directly.
    Painter cr(intended);
    cairo_set_source_surface(cr, layer.get(), 0, 0);
    cairo_paint(cr);
  }
  int masked = 0, shown = 0;
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x) {
      const std::uint32_t p = pic.pixel(x, y);
      const std::uint32_t drawn = p == mask ? background.pixel(x, y) : p;
      (p == mask ? masked : shown)++;
      // One step per channel is allowed for rounding in the blending. An edge pixel blended
      // against a white mask is further off: it is not exactly the mask colour, so it is drawn,
      // and too light.
      if (channelDistance(drawn, intended.pixel(x, y)) > 1)
        fail(name + " shows a halo or a hole at " + std::to_string(x) + "," + std::to_string(y));
    }
  // With nothing masked or nothing shown, the comparison above could pass without having tested
  // the mask at all.
  if (masked == 0 || shown == 0) fail(name + " needs both shown and masked pixels");
}

// Rows run from y0 up to but not including y1.
bool sameColumn(const Surface& a, const Surface& b, int ax, int bx, int y0, int y1) {
  for (int y = y0; y < y1; ++y)
    if (a.pixel(ax, y) != b.pixel(bx, y)) return false;
  return true;
}

// A rim pixel is one of the hand's on the picture's border or with a masked neighbour above,
// below, left or right; diagonal neighbours do not count. Its brightest channel decides, so (111,
// 0, 0) fails and (110, 110, 110) passes.
void checkDarkRim(const Surface& pic, const std::string& name) {
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x) {
      const std::uint32_t p = pic.pixel(x, y);
      if (p == kMagentaMask) continue;
      bool rim = x == 0 || y == 0 || x == pic.width() - 1 || y == pic.height() - 1;
      for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        // The bounds are tested first, so no pixel outside the picture is read.
        if (nx >= 0 && ny >= 0 && nx < pic.width() && ny < pic.height() &&
            pic.pixel(nx, ny) == kMagentaMask)
          rim = true;
      }
      if (rim && std::max({red(p), green(p), blue(p)}) > 110)
        fail(name + " has a light rim pixel at " + std::to_string(x) + "," + std::to_string(y));
    }
}

}  // namespace

void checkMaskedPictures(const Surface& sheet) {
  checkMasked("CoinHand", picture(sheet, "CoinHand"), faceAt(sheet, region("CoinHand").window()),
              coinHandLayer(), kWhiteMask);
  // Level 0 is the empty tray, and serves as the background for the five levels with coins.
  const Surface empty = picture(sheet, "TrayPicture[0]");
  for (int level = 1; level <= 5; ++level) {
    const std::string name = indexed("TrayPicture", level);
    checkMasked(name, picture(sheet, name), empty, trayCoinLayer(level), kBlueMask);
  }
}

void checkOverlaysFit(const Surface& sheet) {
  // One stop lamp picture serves three buttons, one side lamp picture two lamps.
  const Surface lamp0 = faceAt(sheet, onWindow(layout::StopLamps[0]));
  // Comparing the second and third with the first is enough, as equality carries over between
  // them.
  for (int r = 1; r < 3; ++r)
    if (!lamp0.samePixels(faceAt(sheet, onWindow(layout::StopLamps[r]))))
      fail("the face differs under the stop buttons");
  if (!faceAt(sheet, onWindow(layout::LeftSideLamp)).samePixels(faceAt(sheet, onWindow(layout::RightSideLamp))))
    fail("the face differs under the side lamps");
  // A hand picture covers a stop lamp except its first column.
  const Surface lit = picture(sheet, "StopButton[0]"), dark = picture(sheet, "StopButton[1]");
  // Lit equals dark and lit equals the bare face, so all three agree in column 0 over the 37 rows.
  if (!sameColumn(lit, dark, 0, 0, 0, 37) || !sameColumn(lit, lamp0, 0, 0, 0, 37))
    fail("StopButton's first column differs between its states");
  // A lever hand covers a knob except its last rows and column.
  const Surface knob0 = picture(sheet, "LeverKnob[0]");
  for (int i = 1; i < 3; ++i) {
    const Surface knob = picture(sheet, indexed("LeverKnob", i));
    // Column 39 and rows 35 to 39 are what the hand leaves showing of the 40 x 40 knob. The loops
    // stop once same is false, so a later match cannot hide a difference.
    bool same = sameColumn(knob, knob0, 39, 39, 0, 40);
    for (int y = 35; y < 40 && same; ++y)
      for (int x = 0; x < 40 && same; ++x) same = knob.pixel(x, y) == knob0.pixel(x, y);
    if (!same) fail(indexed("LeverKnob", i) + " differs where a lever hand leaves it showing");
  }
  // A lamp row is lit up to a lamp's edge; nothing may cross those edges.
  auto checkRow = [&sheet](const std::string& name, const int* edges, int count) {
    const Surface on = picture(sheet, indexed(name, 0)), off = picture(sheet, indexed(name, 1));
    // Starts at 1, so the table needs count + 1 entries. For an edge at 20, columns 19 and 20 must
    // look the same lit and unlit; an edge at the picture's width has only its left column tested.
    for (int k = 1; k <= count; ++k)
      for (int x : {edges[k] - 1, edges[k]})
        if (x < on.width() && !sameColumn(on, off, x, x, 0, on.height()))
          fail(name + " is lit across the lamp edge at " + std::to_string(edges[k]));
  };
  checkRow("JacWinLamp", layout::JacWinLampWidth.data(), 8);
  checkRow("JacInLamp", layout::JacInLampWidth.data(), 3);
}

void checkSymbols(const Surface& sheet) {
  for (int k = 0; k < kSymbolCount; ++k)
    for (int s = 0; s < kShadeCount; ++s) {
      const std::string name = "Symbol[" + std::to_string(k) + "][" + std::to_string(s) + "]";
      const Surface cell = picture(sheet, name);
      // Rounds to the nearest grey: a factor of 0.5 gives 127.5, which becomes 128. The background
      // must match this exactly.
      const int g = int(255 * shadeFactor(s) + 0.5);
      const std::uint32_t background = argb(g, g, g);
      // Two clear rows at the top and two at the bottom.
      for (int y : {0, 1, kSymbolHeight - 2, kSymbolHeight - 1})
        for (int x = 0; x < kSymbolWidth; ++x)
          if (cell.pixel(x, y) != background) fail(name + " has no clear gap at row " + std::to_string(y));
      int drawn = 0;
      for (int y = 0; y < kSymbolHeight; ++y)
        for (int x = 0; x < kSymbolWidth; ++x) drawn += cell.pixel(x, y) != background;
      // Counts the pixels that differ from the background: 299 fail, 300 pass.
      if (drawn < 300) fail(name + " is nearly empty");
    }
}

// A negative hotX means there is no hot spot to test, and pointing is then ignored; the rim is
// checked either way. For a pointing hand, the rows above hotY must be masked throughout, while
// row hotY itself may hold other pixels.
void checkCursor(const Surface& pic, int hotX, int hotY, bool pointing, const char* name) {
  if (hotX >= 0) {
    if (pic.pixel(hotX, hotY) == kMagentaMask) fail(std::string(name) + ": hot spot off the hand");
    if (pointing)
      for (int y = 0; y < hotY; ++y)
        for (int x = 0; x < pic.width(); ++x)
          if (pic.pixel(x, y) != kMagentaMask)
            fail(std::string(name) + ": the fingertip is not the top of the hand");
  }
  checkDarkRim(pic, name);
}

}  // namespace art
