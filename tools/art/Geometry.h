// Where every picture lies on the sheet and where the game draws it on the
// machine window. The machine reads the sheet by these rectangles, so they
// are fixed; the generator paints to them.
#pragma once

#include <string>
#include <vector>

#include "Surface.h"
#include "app/FaceLayout.h"

namespace art {

// The machine window's places, as the game reads them.
namespace layout = velmora::layout;
using velmora::FaceWidth, velmora::FaceHeight, velmora::NarrowWidth;

constexpr int kSheetWidth = 730;
constexpr int kSheetHeight = 650;

constexpr int kSymbolWidth = 80;
constexpr int kSymbolHeight = 48;
constexpr int kSymbolCount = 9;  // seven symbols, then the chest and the ship with JAC
constexpr int kShadeCount = 3;   // lit, shaded, dark

// A place of the machine window as a rectangle to paint or crop.
constexpr Rect onWindow(const layout::Area& a) { return {a.X, a.Y, a.W, a.H}; }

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
