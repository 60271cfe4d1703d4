// Where every picture lies on the sheet and where the game draws it on the
// machine window. The machine reads the sheet by these rectangles, so they
// are fixed; the generator paints to them.
#pragma once

#include <string>
#include <vector>

#include "Surface.h"

namespace art {

constexpr int kSheetWidth = 730;
constexpr int kSheetHeight = 650;
constexpr int kFaceWidth = 484;
constexpr int kFaceHeight = 452;
constexpr int kNarrowWidth = 321;  // the window cut to the machine alone
constexpr int kFaceSheetX = 243;   // the face's left edge on the sheet

constexpr int kSymbolWidth = 80;
constexpr int kSymbolHeight = 48;
constexpr int kSymbolCount = 9;  // seven symbols, then the chest and the ship with JAC
constexpr int kShadeCount = 3;   // lit, shaded, dark

// Lit widths of the JAC lamp rows for 0..n lamps; lamp k lies between
// entries k and k+1.
constexpr int kJacWinLampEdges[9] = {0, 15, 32, 50, 69, 87, 105, 121, 137};
constexpr int kJacInLampEdges[4] = {0, 15, 32, 48};

// Window places of the machine face.
constexpr int kReelX[3] = {25, 121, 217};
constexpr int kReelWidth = 80;
constexpr int kReelTop = 103;     // top of the upper sliver
constexpr int kReelBottom = 259;  // bottom of the lower sliver
constexpr int kRowTop[3] = {205, 157, 109};  // bottom, middle, top row
constexpr int kStopLampX[3] = {82, 141, 197};
constexpr int kStopHandX[3] = {83, 142, 198};

enum class Kind {
  Face,     // the whole face
  FaceCut,  // a cut from inside the face area, shares its pixels
  Piece,    // its own place on the sheet
};

struct Region {
  std::string name;
  Rect sheet;
  Kind kind = Kind::Piece;
  // Top-left corner on the machine window of the face it is painted over;
  // -1 for pictures that are not painted over the face (symbols, digits, marks).
  int windowX = -1, windowY = -1;

  Rect window() const { return {windowX, windowY, sheet.w, sheet.h}; }
};

const std::vector<Region>& sheetRegions();
const Region& region(const std::string& name);
std::string indexed(const std::string& name, int i);  // "Name[i]"

// Throws if a region leaves the sheet, a face cut leaves the face, or two
// regions that must not share pixels do.
void checkRegions();

}  // namespace art
