/*
 * Turns window boxes and screen areas into places by arithmetic alone; only BoxOf reads a live
 * form, and nothing here moves a window. Every horizontal fit is tested on outer edges, frame
 * included, while the places handed back are client corners, so the frame's left or top is added
 * back at the end. DataWindowBeside and DataWindowBesideFullScreen share BesideWithRoom, which
 * tries one side and then the other; the first goes on to shift or cover the machine when that
 * fails. MenuClearOf works separately, by scoring candidate places.
 */
#include "app/WindowPlacement.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "platform/Application.h"
#include "platform/Form.h"

namespace velmora {

namespace {

int OuterWidth(const TWindowBox& box) { return box.Client.Width() + box.Frame.Left + box.Frame.Right; }

TSide Other(TSide side) { return side == TSide::Right ? TSide::Left : TSide::Right; }

TWindowBox Shifted(TWindowBox box, int dx) {
  box.Client.Left += dx;
  box.Client.Right += dx;
  return box;
}

// The data window's top at the machine's, as far as the area lets its frame lie on it.
int LevelTop(int machineTop, const TWindowBox& data, const TRect& area) {
  const int lowest = area.Bottom - data.Frame.Bottom - data.Client.Height();
  // The area's top is applied last, so a data window taller than the area keeps its upper edge
  // visible and runs off the bottom.
  return std::max(area.Top + data.Frame.Top, std::min(machineTop, lowest));
}

// The data window's client left on one side of the machine, where the area has room for it there.
std::optional<int> LeftWithRoom(const TRect& machine, const TWindowBox& data, const TRect& area, TSide side) {
  // With an area of 0 to 1000, a machine at 100 to 500 and a data window 308 wide, the right side
  // starts at 508 and fits, while the left would start at -216 and is refused.
  const int outerLeft = side == TSide::Right ? machine.Right + PairGap : machine.Left - PairGap - OuterWidth(data);
  if (outerLeft < area.Left || outerLeft + OuterWidth(data) > area.Right) return std::nullopt;
  return outerLeft + data.Frame.Left;
}

std::optional<TPairPlace> BesideWithRoom(const TWindowBox& machine, const TWindowBox& data, const TRect& area,
                                         TSide side) {
  for (const TSide s : {side, Other(side)})
    if (const auto left = LeftWithRoom(machine.Outer(), data, area, s))
      return TPairPlace{{machine.Client.Left, machine.Client.Top}, {*left, LevelTop(machine.Client.Top, data, area)}, s};
  return std::nullopt;
}

int OverlapArea(const TRect& a, const TRect& b) {
  const int w = std::min(a.Right, b.Right) - std::max(a.Left, b.Left);
  const int h = std::min(a.Bottom, b.Bottom) - std::max(a.Top, b.Top);
  // Both extents are tested because two negative ones would multiply to a positive area.
  return w > 0 && h > 0 ? w * h : 0;
}

// 5 pixels at scale 2 give 3 units, so a frame is never counted too thin.
int UnitsUp(int pixels, int scale) { return (pixels + scale - 1) / scale; }

}  // namespace

TRect TWindowBox::Outer() const {
  return Rect(Client.Left - Frame.Left, Client.Top - Frame.Top, Client.Right + Frame.Right, Client.Bottom + Frame.Bottom);
}

TWindowBox BoxOf(const TForm& form) {
  const int scale = CurrentScale();
  const TFrame pixels = form.FrameSize();
  return {Rect(form.Left(), form.Top(), form.Left() + form.Width(), form.Top() + form.Height()),
          {UnitsUp(pixels.Left, scale), UnitsUp(pixels.Top, scale), UnitsUp(pixels.Right, scale),
           UnitsUp(pixels.Bottom, scale)}};
}

TPairPlace DataWindowBeside(const TWindowBox& machine, const TWindowBox& data, const TRect& usable, TSide side,
                            bool machineMayMove, int coverableFrom) {
  if (const auto place = BesideWithRoom(machine, data, usable, side)) return *place;
  const TRect outer = machine.Outer();
  if (machineMayMove && outer.Width() + PairGap + OuterWidth(data) <= usable.Width()) {
    // The machine moves away from the side it leaves to the data window, by as much as that
    // side lacks; the side that lacks less is taken.
    const int lackRight = outer.Right + PairGap + OuterWidth(data) - usable.Right;
    // With an area of 0 to 1000, a machine at 300 to 800 and a data window 308 wide, the right
    // lacks 116 and the left 16, so the machine moves right by 16.
    const int lackLeft = usable.Left - (outer.Left - PairGap - OuterWidth(data));
    // Equal lacks go to the side asked for.
    const TSide taken = lackRight < lackLeft || (lackRight == lackLeft && side == TSide::Right) ? TSide::Right
                                                                                                : TSide::Left;
    // The result can be dereferenced unchecked: the shift puts the data window flush with the
    // area's edge, and the width test above guarantees the rest fits.
    return *BesideWithRoom(Shifted(machine, taken == TSide::Right ? -lackRight : lackLeft), data, usable, taken);
  }
  const TWindowBox placed = machineMayMove ? Shifted(machine, usable.Left - outer.Left) : machine;
  // The limit counts from the machine's client edge, but it holds back the data window's outer
  // edge, so its frame stays off the reels too.
  const int outerLeft = std::max(usable.Right - OuterWidth(data), placed.Client.Left + coverableFrom);
  return {{placed.Client.Left, placed.Client.Top},
          {outerLeft + data.Frame.Left, LevelTop(placed.Client.Top, data, usable)},
          TSide::Right};
}

std::optional<TPairPlace> DataWindowBesideFullScreen(const TRect& picture, const TWindowBox& data,
                                                     const TRect& display, TSide side) {
  return BesideWithRoom(TWindowBox{picture, {}}, data, display, side);
}

TPoint MenuClearOf(const TWindowBox& menu, const TWindowBox& data, const TRect& usable) {
  const TRect covered = data.Outer(), outer = menu.Outer();
  const TPoint at{menu.Client.Left, menu.Client.Top};
  if (OverlapArea(outer, covered) == 0) return at;
  // Just clear of the data window on each of its four sides, then kept on the usable area.
  const TPoint moves[] = {{covered.Left - PairGap - outer.Right, 0},
                          {covered.Right + PairGap - outer.Left, 0},
                          {0, covered.Top - PairGap - outer.Bottom},
                          {0, covered.Bottom + PairGap - outer.Top}};
  TPoint best = at;
  // Tuples compare in order: less overlap wins first, and distance decides only between equal
  // overlaps.
  auto cost = [&](TPoint p) {
    const TRect client = Rect(p.X, p.Y, p.X + menu.Client.Width(), p.Y + menu.Client.Height());
    const TRect moved = TWindowBox{client, menu.Frame}.Outer();
    return std::make_tuple(OverlapArea(moved, covered), std::abs(p.X - at.X) + std::abs(p.Y - at.Y));
  };
  for (const TPoint& move : moves) {
    const TRect client = Rect(at.X + move.X, at.Y + move.Y, at.X + move.X + menu.Client.Width(),
                              at.Y + move.Y + menu.Client.Height());
    const TPoint candidate = KeptOnScreen(client, usable, menu.Frame, 1);
    // Overlap is measured after the clamp, which may push a candidate back over the data window;
    // on a tie the earlier place stays.
    if (cost(candidate) < cost(best)) best = candidate;
  }
  return best;
}

bool NearTheMachine(TPoint data, TPoint beside) {
  // Each axis is tested by itself: 12 off in both still counts as near, 13 in one does not.
  return std::abs(data.X - beside.X) <= BesideTolerance && std::abs(data.Y - beside.Y) <= BesideTolerance;
}

}  // namespace velmora
