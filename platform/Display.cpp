/*
 * Places windows by integer arithmetic that must also hold for negative coordinates, as on a
 * display left of the first. SDL supplies the display rectangles and the pointer, unless a test
 * area with a positive width stands in for the displays. Keeping a window on screen clamps each
 * axis separately and then aligns it to the step; centring on the usable area ends in the same
 * clamp.
 */
#include "platform/Display.h"

#include <SDL.h>

#include <algorithm>

namespace velmora {

namespace {

// Rounds toward minus infinity, where plain division rounds toward zero: -5 at step 2 becomes -6.
int FloorToStep(int value, int step) { return value >= 0 ? value / step * step : -((-value + step - 1) / step * step); }

// One axis: the nearest position in [low, high] at a multiple of the step; low when the
// range is empty (the window is larger than the area).
int PlaceOnAxis(int position, int low, int high, int step) {
  if (high < low) high = low;
  const int aligned = FloorToStep(std::clamp(position, low, high), step);
  // Aligning down can slip below low: with low 5 and step 4, position 5 becomes 4, so 8 is tried,
  // and the unaligned 5 is used if 8 exceeds high.
  if (aligned >= low) return aligned;
  return aligned + step <= high ? aligned + step : low;
}

TRect& TestArea() {
  static TRect area;
  return area;
}

}  // namespace

void SetUsableAreaForTesting(const TRect& area) { TestArea() = area; }

TRect UsableArea(TPoint at) {
  if (TestArea().Width() > 0) return TestArea();
  SDL_Rect bounds{0, 0, 1024, 768};
  const int displays = SDL_GetNumVideoDisplays();
  for (int d = 0; d < displays; ++d) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(d, &r) != 0) continue;
    // Kept for a point that lies on no display.
    if (d == 0) bounds = r;
    if (at.X >= r.x && at.Y >= r.y && at.X < r.x + r.w && at.Y < r.y + r.h) {
      bounds = r;
      break;
    }
  }
  return Rect(bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h);
}

TRect UsableAreaInUnits(TPoint at, int scale) { return UnitsWithin(UsableArea({at.X * scale, at.Y * scale}), scale); }

namespace {
int UnitsUp(int v, int scale) { return v >= 0 ? (v + scale - 1) / scale : -(-v / scale); }
int UnitsDown(int v, int scale) { return v >= 0 ? v / scale : -((-v + scale - 1) / scale); }
}  // namespace

// At scale 2, pixels 3 to 9 hold units 2 to 4 wholly, while UnitsCovering gives 1 to 5.
TRect UnitsWithin(const TRect& p, int scale) {
  return Rect(UnitsUp(p.Left, scale), UnitsUp(p.Top, scale), UnitsDown(p.Right, scale), UnitsDown(p.Bottom, scale));
}

TRect UnitsCovering(const TRect& p, int scale) {
  return Rect(UnitsDown(p.Left, scale), UnitsDown(p.Top, scale), UnitsUp(p.Right, scale), UnitsUp(p.Bottom, scale));
}

bool OnAConnectedDisplay(TPoint at, int width, int height) {
  // The middle of the top edge, the corner moved by (dx, dy), on a display: its edges are
  // moved back instead, so that nothing is added to the corner.
  const int dx = width / 2, dy = std::min(height, 32) / 2;
  auto holds = [&](const TRect& r) {
    return at.X >= r.Left - dx && at.X < r.Right - dx && at.Y >= r.Top - dy && at.Y < r.Bottom - dy;
  };
  if (TestArea().Width() > 0) return holds(TestArea());
  for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
    SDL_Rect r;
    if (SDL_GetDisplayBounds(d, &r) == 0 && holds(Rect(r.x, r.y, r.x + r.w, r.y + r.h))) return true;
  }
  return false;
}

TPoint PointerOnScreen() {
  int x = 0, y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  return {x, y};
}

TPoint KeptOnScreen(const TRect& client, const TRect& usable, const TFrame& frame, int step) {
  const int left = PlaceOnAxis(client.Left, usable.Left + frame.Left, usable.Right - frame.Right - client.Width(), step);
  const int top = PlaceOnAxis(client.Top, usable.Top + frame.Top, usable.Bottom - frame.Bottom - client.Height(), step);
  return {left, top};
}

TPoint CentredAt(TPoint doubledCentre, int width, int height, int step) {
  return {FloorToStep((doubledCentre.X - width) / 2, step), FloorToStep((doubledCentre.Y - height) / 2, step)};
}

TPoint CentredOnScreen(int width, int height, const TRect& usable, const TFrame& frame, int step) {
  // Centres the framed window, then steps in past the frame: 600 wide with 10 on each side in 1000
  // gives 190 + 10 = 200.
  const int left = usable.Left + (usable.Width() - width - frame.Left - frame.Right) / 2 + frame.Left;
  const int top = usable.Top + (usable.Height() - height - frame.Top - frame.Bottom) / 2 + frame.Top;
  return KeptOnScreen(Rect(left, top, left + width, top + height), usable, frame, step);
}

TView FullScreenView(TPoint client, TPoint screen) {
  if (client.X <= 0 || client.Y <= 0) return {};
  // The tighter axis decides: 640 x 480 on 1920 x 1080 gives min(3, 2) = 2, with the origin at
  // (320, 60).
  const int scale = std::max(1, std::min(screen.X / client.X, screen.Y / client.Y));
  return {scale, {std::max(0, (screen.X - client.X * scale) / 2), std::max(0, (screen.Y - client.Y * scale) / 2)}};
}

}  // namespace velmora
