#pragma once
// The screen as the program's windows meet it: the usable area of a display (without the
// desktop's panels and docks), and where a window goes so that it stays on it. Areas here
// are in the screen's own pixels.

#include "platform/Types.h"

namespace velmora {

// The usable area of the display that holds the point, or of the first display.
TRect UsableArea(TPoint at);
// Tests stand a screen of their own in for the displays (an empty area: the real ones).
void SetUsableAreaForTesting(const TRect& area);
// The same in the windows' coordinates at a scale (screen pixels divided by it, inward),
// for a point given in them.
TRect UsableAreaInUnits(TPoint at, int scale);
// An area of screen pixels in the windows' coordinates at a scale: the units wholly inside
// it, or every unit it touches.
TRect UnitsWithin(const TRect& pixels, int scale);
TRect UnitsCovering(const TRect& pixels, int scale);
// Whether a window of the size with its client area's top-left corner there, in screen
// pixels, would be seen on a display now connected: the middle of its top edge lies on one
// (a display it was kept on may have gone since). Any point is taken, near the ends of the
// integers too (a place read from a file): it is compared with the displays' edges, never
// added to.
bool OnAConnectedDisplay(TPoint at, int width, int height);
// Where the mouse pointer is, in screen pixels: new windows open on its display.
TPoint PointerOnScreen();

// The window's frame drawn by the window system around its client area, in pixels.
struct TFrame {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Where a client area of the window's size goes, nearest to where it is, so that the whole
// window with its frame lies on the usable area; one too large for it keeps its top-left
// corner (title and top row) on the area. Positions are kept at multiples of the step (the
// scale), so that the window's own coordinates map to whole screen pixels.
TPoint KeptOnScreen(const TRect& client, const TRect& usable, const TFrame& frame, int step);

// Where a window of the width and height goes so that its centre is at the point (doubled, so
// that half pixels are kept), at a multiple of the step.
TPoint CentredAt(TPoint doubledCentre, int width, int height, int step);

// The client area's position that centres the window on the usable area, kept on it.
TPoint CentredOnScreen(int width, int height, const TRect& usable, const TFrame& frame, int step);

// How a window's own coordinates land on its pixels: times the scale, then moved by the origin.
struct TView {
  int Scale = 1;
  TPoint Origin;
  bool operator==(const TView&) const = default;
};
// A client area of the size shown on a screen of that size: at the largest whole scale the
// screen holds (1 at least), centred; one larger than the screen keeps its top-left corner.
TView FullScreenView(TPoint client, TPoint screen);

}  // namespace velmora
