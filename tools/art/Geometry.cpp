/*
 * Builds the table of named rectangles that ties a picture's place on the sheet to its place on
 * the window, and checks that table for collisions. buildRegions runs once, on the first call of
 * sheetRegions; region searches the result by name and checkRegions walks it. The sheet builder
 * and the mock both look pictures up through region, so a renamed entry has to change there too.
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
  // A cut's sheet place follows from its window place: LeverFace at window x 13 lies at sheet x
  // 243 + 13 = 256. The face starts at sheet y 0, so y needs no shift.
  auto cut = [&r](const std::string& name, int wx, int wy, int w, int h) {
    r.push_back({name, {kFaceSheetX + wx, wy, w, h}, Kind::FaceCut, wx, wy});
  };

  // Columns are 81 apart for pictures 80 wide, so the third ends at 242, just short of the face at
  // 243. Rows touch without a gap.
  for (int k = 0; k < kSymbolCount; ++k)
    for (int s = 0; s < kShadeCount; ++s)
      piece("Symbol[" + std::to_string(k) + "][" + std::to_string(s) + "]",
            {81 * s, 48 * k, kSymbolWidth, kSymbolHeight});

  r.push_back({"FacePicture", {kFaceSheetX, 0, kFaceWidth, kFaceHeight}, Kind::Face, 0, 0});
  // The Panel and Blank entries are two names for the same pixels, which checkRegions accepts
  // because both are face cuts.
  cut("HistoryPanel", 335, 116, 132, 99);
  cut("HistoryBlank", 335, 116, 132, 99);
  cut("GraphPanel", 336, 239, 131, 120);
  cut("GraphBlank", 336, 239, 131, 120);
  cut("LeverFace", 13, 277, 39, 42);
  cut("LeftStopFace", 83, 282, 40, 47);
  cut("MiddleStopFace", 142, 282, 40, 47);
  cut("RightStopFace", 198, 282, 40, 47);

  // The coin hand and the payout coin are drawn into work pictures; their
  // window places are where those work pictures put them.
  piece("CoinHand", {655, 455, 30, 32}, 276, 260);
  for (int i = 0; i < 3; ++i) piece(indexed("LeverKnob", i), {91, 437 + 41 * i, 40, 40}, 13, 282);
  for (int i = 0; i < 2; ++i)
    piece(indexed("WindowButton", i), {5, 437 + 31 * i, 35, 30}, 267, 286);
  // The window place is that of the left button; the mock draws the same two pictures at the
  // middle and right buttons as well.
  for (int i = 0; i < 2; ++i) piece(indexed("StopButton", i), {45, 437 + 38 * i, 41, 37}, 82, 282);
  for (int i = 0; i < 6; ++i) piece(indexed("CoinSlot", i), {138, 436 + 16 * i, 30, 15}, 269, 263);
  for (int i = 0; i < 5; ++i)
    piece(indexed("PayoutCoin", i), {176, 436 + 21 * i, 40, 20}, 144, 404);
  for (int i = 0; i < 6; ++i) {
    // Two columns of three: picture 4 lies at x 323, y 561 + 28 = 589. All six share one window
    // place.
    const Rect sheet = i < 3 ? Rect{2, 561 + 28 * i, 319, 27} : Rect{323, 561 + 28 * (i - 3), 319, 27};
    piece(indexed("TrayPicture", i), sheet, 1, 399);
  }
  for (int i = 0; i < 2; ++i) piece(indexed("SideLamp", i), {227 + 106 * i, 457, 105, 36}, 7, 7);
  for (int i = 0; i < 2; ++i) piece(indexed("CenterLamp", i), {227 + 91 * i, 495, 90, 34}, 115, 8);
  for (int i = 0; i < 2; ++i) piece(indexed("JacInLamp", i), {450, 458 + 26 * i, 49, 25}, 256, 57);
  for (int i = 0; i < 2; ++i) piece(indexed("JacWinLamp", i), {507, 458 + 26 * i, 138, 25}, 61, 57);
  for (int i = 0; i < 3; ++i) piece(indexed("HistoryMark", i), {415, 496 + 20 * i, 26, 19});
  // Eleven cells, the digits 0 to 9 and then the blank at index 10.
  for (int i = 0; i < 11; ++i) piece(indexed("WhiteDigit", i), {452 + 15 * i, 516, 15, 19});
  for (int i = 0; i < 11; ++i) piece(indexed("YellowDigit", i), {452 + 15 * i, 536, 15, 19});
  for (int i = 0; i < 11; ++i) piece(indexed("SmallDigit", i), {226 + 12 * i, 536, 12, 17});
  piece("AutoLeverHand", {2, 516, 39, 41}, 13, 277);
  piece("AutoLeverPush", {44, 516, 39, 42}, 13, 277);
  piece("HandOnLeftDark", {688, 454, 40, 47}, 83, 282);
  piece("HandOnLeftLit", {647, 488, 40, 47}, 83, 282);
  piece("HandOnMiddleDark", {688, 502, 40, 47}, 142, 282);
  piece("HandOnMiddleLit", {647, 536, 40, 47}, 142, 282);
  piece("HandOnRightDark", {688, 550, 40, 47}, 198, 282);
  piece("HandOnRightLit", {647, 584, 40, 47}, 198, 282);
  return r;
}

}  // namespace

std::string indexed(const std::string& name, int i) { return name + "[" + std::to_string(i) + "]"; }

// The table is not changed after it is built, so references handed out by region stay valid while
// the program runs.
const std::vector<Region>& sheetRegions() {
  static const std::vector<Region> regions = buildRegions();
  return regions;
}

const Region& region(const std::string& name) {
  for (const Region& r : sheetRegions())
    if (r.name == name) return r;
  throw std::runtime_error("no region named " + name);
}

void checkRegions() {
  const Rect sheet{0, 0, kSheetWidth, kSheetHeight};
  const Rect face = region("FacePicture").sheet;
  const auto& regions = sheetRegions();
  for (const Region& a : regions) {
    if (!sheet.contains(a.sheet)) throw std::runtime_error(a.name + " leaves the sheet");
    if (a.kind == Kind::FaceCut && !face.contains(a.sheet))
      throw std::runtime_error(a.name + " is not inside the face");
  }
  // Face cuts share the face's pixels on purpose; every other pair is separate.
  for (std::size_t i = 0; i < regions.size(); ++i)
    for (std::size_t j = i + 1; j < regions.size(); ++j) {
      const Region& a = regions[i];
      const Region& b = regions[j];
      // Skips the face against its cuts and cuts against each other. A piece is still tested
      // against everything, the face included.
      if (a.kind != Kind::Piece && b.kind != Kind::Piece) continue;
      if (a.sheet.overlaps(b.sheet))
        throw std::runtime_error(a.name + " overlaps " + b.name);
    }
}

}  // namespace art
