#pragma once
// Where the machine's windows go beside each other on the screen: the data window beside the
// machine (the two moved together where the screen needs it), beside the machine's picture in
// full screen, and the menu clear of the data window. Rectangles in, places out, all in the
// windows' units (screen pixels divided by the scale; frames rounded up to whole units).

#include <optional>

#include "platform/Display.h"
#include "platform/Types.h"

namespace velmora {

class TForm;

// A window as the player sees it: its client area and the frame the window system draws.
struct TWindowBox {
  TRect Client;
  TFrame Frame;
  TRect Outer() const;
};
// A form's box now, at the current scale.
TWindowBox BoxOf(const TForm& form);

// The desktop left between the machine and its data window.
inline constexpr int PairGap = 8;
// A data window the player lets go this near its place beside the machine is taken back.
inline constexpr int BesideTolerance = 12;

enum class TSide { Right, Left };

struct TPairPlace {
  TPoint Machine, Data;  // the client areas' top-left corners
  TSide Side;
};

// The data window beside the machine, its top level with the machine's: on the side asked
// for where the usable area has room, else on the other. Where neither has, and the machine
// may move, the two move together the least that shows both whole and apart; on an area too
// narrow for both, the machine goes to its left edge and the data window to its right edge,
// covering the machine no further left than `coverableFrom` (the machine's units from its left
// edge, the reels kept clear) even where that leaves part of it off the area. A machine that
// may not move (the player is dragging it) keeps its place, and the data window takes the
// place it would take on the narrow area.
TPairPlace DataWindowBeside(const TWindowBox& machine, const TWindowBox& data, const TRect& usable, TSide side,
                            bool machineMayMove, int coverableFrom);

// In full screen: beside the machine's picture on the display, as above, where the display
// has room on the side asked for or the other; nowhere where it has none.
std::optional<TPairPlace> DataWindowBesideFullScreen(const TRect& picture, const TWindowBox& data,
                                                     const TRect& display, TSide side);

// Where the menu goes so that it leaves the data window uncovered: nearest to where it is, on
// the usable area; where no such place exists, the one that covers the least of it.
TPoint MenuClearOf(const TWindowBox& menu, const TWindowBox& data, const TRect& usable);

// Whether a data window at the point lies near enough to the place beside the machine to be
// taken as left there.
bool NearTheMachine(TPoint data, TPoint beside);

}  // namespace velmora
