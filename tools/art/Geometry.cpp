/*
 * Lists the rectangles into which the picture sheet is divided and gives them out by name. The
 * list is built on the first request and then kept, so lookups and the layout check read the same
 * copy. Picture sizes come from the sheet rectangles, window corners from the shared layout.
 * checkRegions holds the finished list against the sheet's bounds and against itself, so a changed
 * number that pushes a piece onto another picture ends in an exception.
 */
#include "Geometry.h"

#include <stdexcept>

namespace art {
namespace {

std::vector<Region> buildRegions() {
  std::vector<Region> r;
  auto piece = [&r](const std::string& name, Rect sheet, int wx = -1, int wy = -1) {
    r.push_back({name, sheet, Kind::Piece, wx, wy});
  };
  // Takes only the corner from the window area; the size on the window is that of the sheet
  // rectangle.
  auto piece_at = [&piece](const std::string& name, Rect sheet, const layout::Area& window) {
    piece(name, sheet, window.X, window.Y);
  };
  // The face begins at column FaceOnSheetX and row 0 of the sheet, so a cut's x is shifted and its
  // y is not.
  auto cut = [&r](const std::string& name, const layout::Area& window) {
    r.push_back({name, {layout::FaceOnSheetX + window.X, window.Y, window.W, window.H}, Kind::FaceCut, window.X,
                 window.Y});
  };

  // Columns are 81 apart for 80-pixel pictures, which leaves one free column between shades, while
  // rows touch. Symbol[2][1] lies at (81, 96).
  for (int k = 0; k < kSymbolCount; ++k)
    for (int s = 0; s < kShadeCount; ++s)
      piece("Symbol[" + std::to_string(k) + "][" + std::to_string(s) + "]",
            {81 * s, 48 * k, kSymbolWidth, kSymbolHeight});

  r.push_back({"FacePicture", {layout::FaceOnSheetX, 0, FaceWidth, FaceHeight}, Kind::Face, 0, 0});
  // The two history names share one rectangle, and so do the two graph names; checkRegions accepts
  // that because both are face cuts.
  cut("HistoryPanel", layout::HistoryPanel);
  cut("HistoryBlank", layout::HistoryPanel);
  cut("GraphPanel", layout::GraphPanel);
  cut("GraphBlank", layout::GraphPanel);
  cut("LeverFace", layout::LeverHand);
  cut("LeftStopFace", layout::StopHands[0]);
  cut("MiddleStopFace", layout::StopHands[1]);
  cut("RightStopFace", layout::StopHands[2]);

  // The coin hand and the payout coin are drawn into work pictures; their
  // window places are where those work pictures put them.
  piece_at("CoinHand", {655, 455, 30, 32}, layout::CoinSlot.Inner(layout::CoinHand));
  for (int i = 0; i < 3; ++i) piece_at(indexed("LeverKnob", i), {91, 437 + 41 * i, 40, 40}, layout::LeverKnob);
  for (int i = 0; i < 2; ++i)
    piece_at(indexed("WindowButton", i), {5, 437 + 31 * i, 35, 30}, layout::WindowButton);
  // The window place is that of the first stop lamp alone; whoever draws the other two must pass
  // their places, as composeMock does.
  for (int i = 0; i < 2; ++i) piece_at(indexed("StopButton", i), {45, 437 + 38 * i, 41, 37}, layout::StopLamps[0]);
  for (int i = 0; i < 6; ++i)
    piece_at(indexed("CoinSlot", i), {138, 436 + 16 * i, 30, 15}, layout::CoinSlot.Inner(layout::SlotOpening));
  for (int i = 0; i < 5; ++i)
    piece_at(indexed("PayoutCoin", i), {176, 436 + 21 * i, 40, 20}, layout::CoinTray.Inner(layout::PayoutCoin));
  for (int i = 0; i < 6; ++i) {
    // Two columns of three: picture 4 goes to (323, 589).
    const Rect sheet = i < 3 ? Rect{2, 561 + 28 * i, 319, 27} : Rect{323, 561 + 28 * (i - 3), 319, 27};
    piece_at(indexed("TrayPicture", i), sheet, layout::CoinTray);
  }
  for (int i = 0; i < 2; ++i) piece_at(indexed("SideLamp", i), {227 + 106 * i, 457, 105, 36}, layout::LeftSideLamp);
  for (int i = 0; i < 2; ++i) piece_at(indexed("CenterLamp", i), {227 + 91 * i, 495, 90, 34}, layout::CenterLamp);
  for (int i = 0; i < 2; ++i) piece_at(indexed("JacInLamp", i), {450, 458 + 26 * i, 49, 25}, layout::JacInLamps);
  for (int i = 0; i < 2; ++i) piece_at(indexed("JacWinLamp", i), {507, 458 + 26 * i, 138, 25}, layout::JacWinLamps);
  for (int i = 0; i < 3; ++i) piece(indexed("HistoryMark", i), {415, 496 + 20 * i, 26, 19});
  // Index 10 is the blank that follows the digits 0 to 9; here it starts at x = 602.
  for (int i = 0; i < 11; ++i) piece(indexed("WhiteDigit", i), {452 + 15 * i, 516, 15, 19});
  for (int i = 0; i < 11; ++i) piece(indexed("YellowDigit", i), {452 + 15 * i, 536, 15, 19});
  for (int i = 0; i < 11; ++i) piece(indexed("SmallDigit", i), {226 + 12 * i, 536, 12, 17});
  piece_at("AutoLeverHand", {2, 516, 39, 41}, layout::LeverHand);
  piece_at("AutoLeverPush", {44, 516, 39, 42}, layout::LeverHand);
  // Dark and lit hands stand in two columns, 48 rows apart for 47-pixel pictures. The lit column
  // starts lower, at 488, because CoinHand takes the rows above it up to 487.
  piece_at("HandOnLeftDark", {688, 454, 40, 47}, layout::StopHands[0]);
  piece_at("HandOnLeftLit", {647, 488, 40, 47}, layout::StopHands[0]);
  piece_at("HandOnMiddleDark", {688, 502, 40, 47}, layout::StopHands[1]);
  piece_at("HandOnMiddleLit", {647, 536, 40, 47}, layout::StopHands[1]);
  piece_at("HandOnRightDark", {688, 550, 40, 47}, layout::StopHands[2]);
  piece_at("HandOnRightLit", {647, 584, 40, 47}, layout::StopHands[2]);
  return r;
}

}  // namespace

std::string indexed(const std::string& name, int i) { return name + "[" + std::to_string(i) + "]"; }

const std::vector<Region>& sheetRegions() {
  // Never changed after it is built, so the references that region hands out stay valid.
  static const std::vector<Region> regions = buildRegions();
  return regions;
}

const Region& region(const std::string& name) {
  // The whole name must match, index included; SideLamp[2] finds nothing and reaches the throw.
  for (const Region& r : sheetRegions())
    if (r.name == name) return r;
  throw std::runtime_error("no region named " + name);
}

void checkRegions() {
  const Rect sheet{0, 0, kSheetWidth, kSheetHeight};
  const Rect face = region("FacePicture").sheet;
  const auto& regions = sheetRegions();
  for (const Region& a : regions) {
    // Right and bottom edges are exclusive, so a region may end exactly at 730 or 650.
    if (!sheet.contains(a.sheet)) throw std::runtime_error(a.name + " leaves the sheet");
    if (a.kind == Kind::FaceCut && !face.contains(a.sheet))
      throw std::runtime_error(a.name + " is not inside the face");
  }
  // Face cuts share the face's pixels on purpose; every other pair is separate.
  for (std::size_t i = 0; i < regions.size(); ++i)
    for (std::size_t j = i + 1; j < regions.size(); ++j) {
      const Region& a = regions[i];
      const Region& b = regions[j];
      if (a.kind != Kind::Piece && b.kind != Kind::Piece) continue;
      // Touching edges do not count as overlap: WhiteDigit[0] ends at x = 467, where WhiteDigit[1]
      // begins.
      if (a.sheet.overlaps(b.sheet))
        throw std::runtime_error(a.name + " overlaps " + b.name);
    }
}

}  // namespace art
