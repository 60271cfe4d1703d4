/*
 * Paints the whole sheet from the pieces, the symbols and the face. overlayStates pairs region
 * names with face states; buildSheet renders the full face for each and cuts out that region's
 * window rectangle. The coin hand and the tray coins are instead drawn as transparent layers,
 * which maskedPicture turns into pictures with a mask colour. Everything reaches the sheet through
 * pasteAt, which checks the size against the region table.
 */
#include "Sheet.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Geometry.h"
#include "Symbols.h"

namespace art {
namespace {

// Layer pictures are drawn in window coordinates, shifted to the picture.
Surface layerAt(const Rect& window, const std::function<void(cairo_t*)>& draw) {
  Surface layer(window.w, window.h);
  Painter cr(layer);
  // Moves the window rectangle's corner to the origin: for the coin hand, window point (276, 260)
  // becomes (0, 0).
  cairo_translate(cr, -window.x, -window.y);
  draw(cr);
  return layer;
}

// Each overlay is the face drawn in one changed state, cut at its place.
std::vector<std::pair<std::string, FaceState>> overlayStates() {
  std::vector<std::pair<std::string, FaceState>> out;
  auto add = [&out](const std::string& name, auto change) {
    // Each entry starts from the default state, so changes do not carry over from one overlay to
    // the next.
    FaceState s;
    change(s);
    out.emplace_back(name, s);
  };
  for (int i = 0; i < 3; ++i) add(indexed("LeverKnob", i), [i](FaceState& s) { s.leverKnob = i; });
  for (int i = 0; i < 2; ++i)
    add(indexed("WindowButton", i), [i](FaceState& s) { s.windowPressed = i == 1; });
  // Index 0 is the lit picture, here and for the lamps below. Only the left button is cut, as that
  // is the region's window place.
  for (int i = 0; i < 2; ++i)
    add(indexed("StopButton", i), [i](FaceState& s) { s.stopLit[0] = i == 0; });
  for (int i = 0; i < 6; ++i) add(indexed("CoinSlot", i), [i](FaceState& s) { s.coinFrame = i; });
  for (int i = 0; i < 5; ++i) add(indexed("PayoutCoin", i), [i](FaceState& s) { s.payoutFrame = i; });
  add("TrayPicture[0]", [](FaceState&) {});
  for (int i = 0; i < 2; ++i) {
    add(indexed("SideLamp", i), [i](FaceState& s) { s.sideLampsLit = i == 0; });
    add(indexed("CenterLamp", i), [i](FaceState& s) { s.centreLampLit = i == 0; });
    add(indexed("JacInLamp", i), [i](FaceState& s) { s.jacInLit = i == 0; });
    add(indexed("JacWinLamp", i), [i](FaceState& s) { s.jacWinLit = i == 0; });
  }
  add("AutoLeverHand", [](FaceState& s) { s.leverHand = LeverHand::Resting; });
  // Needs two changes, since the pushing hand has to appear together with the pulled knob.
  add("AutoLeverPush", [](FaceState& s) {
    s.leverHand = LeverHand::Pushing;
    s.leverKnob = 2;
  });
  const char* reels[3] = {"Left", "Middle", "Right"};
  for (int r = 0; r < 3; ++r)
    for (bool lit : {false, true})
      add(std::string("HandOn") + reels[r] + (lit ? "Lit" : "Dark"), [r, lit](FaceState& s) {
        s.stopHand = r;
        s.stopLit[r] = lit;
      });
  return out;
}

void pasteAt(Surface& sheet, const std::string& name, const Surface& picture) {
  const Rect r = region(name).sheet;
  // A size mismatch would cover neighbouring regions or leave background showing, so it stops the
  // build.
  if (picture.width() != r.w || picture.height() != r.h)
    throw std::runtime_error(name + " has the wrong size");
  sheet.paste(picture, r.x, r.y);
}

}  // namespace

Surface coinHandLayer() {
  return layerAt(region("CoinHand").window(), [](cairo_t* cr) { drawCoinHand(cr); });
}

Surface trayCoinLayer(int level) {
  return layerAt(region(indexed("TrayPicture", level)).window(),
                 [level](cairo_t* cr) { drawTrayCoins(cr, level); });
}

// Lays the layer over the background, so soft edges blend with the face, then sets every pixel the
// layer left fully transparent to the mask. Both surfaces must have the same size, as they are
// read at the same coordinates.
Surface maskedPicture(const Surface& background, const Surface& layer, std::uint32_t mask) {
  Surface out = background.crop({0, 0, background.width(), background.height()});
  {
    Painter cr(out);
    cairo_set_source_surface(cr, layer.get(), 0, 0);
    cairo_paint(cr);
  }
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      if (alpha(layer.pixel(x, y)) == 0) {
        out.setPixel(x, y, mask);
      } else if (out.pixel(x, y) == mask) {
        const std::uint32_t p = out.pixel(x, y);
        out.setPixel(x, y, p ^ 0x000001u);  // one step off in the blue channel
      }
    }
  return out;
}

Surface buildSheet(const Pieces& pieces) {
  Surface sheet(kSheetWidth, kSheetHeight);
  {
    Painter cr(sheet);
    fillRect(cr, 0, 0, kSheetWidth, kSheetHeight, hex(0x202428));
  }
  for (int k = 0; k < kSymbolCount; ++k)
    for (int s = 0; s < kShadeCount; ++s)
      pasteAt(sheet, "Symbol[" + std::to_string(k) + "][" + std::to_string(s) + "]",
              symbolPicture(k, s));

  const Surface face = renderFace(pieces, FaceState{});
  // The face cuts need no paste of their own, as their pixels arrive with this picture.
  pasteAt(sheet, "FacePicture", face);
  for (const auto& [name, state] : overlayStates())
    pasteAt(sheet, name, renderFace(pieces, state).crop(region(name).window()));

  pasteAt(sheet, "CoinHand",
          maskedPicture(face.crop(region("CoinHand").window()), coinHandLayer(), kWhiteMask));
  // Level 0 was pasted with the overlays as a plain cut; levels 1 to 5 are blended with that same
  // empty tray.
  const Surface emptyTray = face.crop(region("TrayPicture[0]").window());
  for (int level = 1; level <= 5; ++level)
    pasteAt(sheet, indexed("TrayPicture", level),
            maskedPicture(emptyTray, trayCoinLayer(level), kBlueMask));

  // Includes index 10, the blank.
  for (int d = 0; d <= 10; ++d) {
    pasteAt(sheet, indexed("WhiteDigit", d), pieces.white[d]);
    pasteAt(sheet, indexed("YellowDigit", d), pieces.yellow[d]);
    pasteAt(sheet, indexed("SmallDigit", d), pieces.small[d]);
  }
  for (int k = 0; k < 3; ++k) pasteAt(sheet, indexed("HistoryMark", k), pieces.marks[k]);
  return sheet;
}

}  // namespace art
