// Where the data window goes beside the machine, in a window and in full screen, and where the
// menu goes so that it leaves the data window uncovered: the placement rules on their own, in
// the windows' units.
#include <gtest/gtest.h>

#include <string>

#include "app/DataWindow.h"
#include "app/Unit1.h"
#include "app/WindowPlacement.h"

namespace velmora::test {
namespace {

// A frame as openbox draws one at 2x, in units: a thin border and a title bar.
constexpr TFrame Framed{1, 10, 1, 1};

TWindowBox Machine(int left, int top, int width = FaceWidth) {
  return {Rect(left, top, left + width, top + FaceHeight), TFrame{}};
}
TWindowBox Data(TFrame frame = Framed) { return {Rect(0, 0, DataWidth, DataHeight), frame}; }

std::string Text(TPoint p) { return std::to_string(p.X) + "," + std::to_string(p.Y); }

TEST(DataWindowBesideTest, OnTheSideWithRoomElseThePairMovesElseTheReelsStayClear) {
  struct Case {
    const char* where;
    TWindowBox machine;
    TRect usable;
    TSide asked;
    bool machineMayMove;
    TPoint machineAt, dataAt;
    TSide side;
  };
  const TRect screen = Rect(0, 0, 960, 540);  // 1920x1080 at 2x, or 3840x2160 at 4x
  const Case cases[] = {
      {"room on the right", Machine(100, 50), screen, TSide::Right, true, {100, 50}, {593, 50}, TSide::Right},
      {"no room on the right: on the left", Machine(400, 50), screen, TSide::Right, true, {400, 50}, {147, 50},
       TSide::Left},
      {"room on both sides: the side it is on", Machine(400, 100), Rect(0, 0, 1280, 720), TSide::Left, true,
       {400, 100}, {147, 100}, TSide::Left},
      {"room on both sides, asked for the right", Machine(400, 100), Rect(0, 0, 1280, 720), TSide::Right, true,
       {400, 100}, {893, 100}, TSide::Right},
      {"folded: right beside the narrow machine", Machine(300, 44, NarrowWidth), screen, TSide::Right, true,
       {300, 44}, {630, 44}, TSide::Right},
      // Centred on the screen: 16 short on either side, so the pair moves 16 to the left.
      {"room on neither side: the pair moves together", Machine(238, 44), screen, TSide::Right, true, {222, 44},
       {715, 44}, TSide::Right},
      {"the pair moves the shorter way", Machine(250, 44), screen, TSide::Right, true, {254, 44}, {1, 44},
       TSide::Left},
      {"a screen too narrow for both: over the machine's data panel", Machine(100, 44), Rect(0, 0, 700, 540),
       TSide::Right, true, {0, 44}, {455, 44}, TSide::Right},
      {"narrower still: never over the reels", Machine(10, 44), Rect(0, 0, 520, 540), TSide::Right, true, {0, 44},
       {322, 44}, TSide::Right},
      {"while dragged the machine stays and the data window keeps to the screen", Machine(238, 44), screen,
       TSide::Right, false, {238, 44}, {715, 44}, TSide::Right},
      {"the title bar kept on the screen", Machine(100, 0), screen, TSide::Right, true, {100, 0}, {593, 10},
       TSide::Right},
      {"a screen left of the main one", Machine(-900, 0), Rect(-960, 0, 0, 540), TSide::Right, true, {-900, 0},
       {-407, 10}, TSide::Right},
  };
  for (const Case& c : cases) {
    const TPairPlace place = DataWindowBeside(c.machine, Data(), c.usable, c.asked, c.machineMayMove, NarrowWidth);
    EXPECT_EQ(Text(place.Machine), Text(c.machineAt)) << c.where;
    EXPECT_EQ(Text(place.Data), Text(c.dataAt)) << c.where;
    EXPECT_EQ(place.Side, c.side) << c.where;
    // Wherever the screen holds both and the machine may move, they end whole on it and apart.
    if (!c.machineMayMove || c.usable.Width() < c.machine.Client.Width() + PairGap + DataWidth + 2) continue;
    const TRect data =
        TWindowBox{Rect(place.Data.X, place.Data.Y, place.Data.X + DataWidth, place.Data.Y + DataHeight), Framed}
            .Outer();
    const int machineRight = place.Machine.X + c.machine.Client.Width();
    EXPECT_TRUE(data.Left >= c.usable.Left && data.Right <= c.usable.Right) << c.where;
    EXPECT_TRUE(data.Left >= machineRight + PairGap || data.Right + PairGap <= place.Machine.X) << c.where;
  }
}

TEST(DataWindowBesideTest, InFullScreenBesideThePictureWhereTheDisplayHasRoomElseNowhere) {
  struct Case {
    const char* where;
    TRect picture, display;
    std::optional<TPoint> dataAt;
  };
  const Case cases[] = {
      // 1280x720 at 1x: the picture at 1x, centred, and room on both sides.
      {"1280x720", Rect(398, 134, 882, 586), Rect(0, 0, 1280, 720), TPoint{891, 134}},
      // 1920x1080 with the windows at 2x (3840x2160 at 4x alike): the data window wider than the black.
      {"1920x1080", Rect(238, 44, 722, 496), Rect(0, 0, 960, 540), std::nullopt},
      // 3840x2160 with the windows at 2x: the picture at 4x leaves room for the data window at 2x.
      {"3840x2160, the windows at 2x", Rect(476, 88, 1444, 992), Rect(0, 0, 1920, 1080), TPoint{1453, 88}},
      {"folded", Rect(319, 44, 641, 496), Rect(0, 0, 960, 540), TPoint{650, 44}},
  };
  for (const Case& c : cases) {
    const auto place = DataWindowBesideFullScreen(c.picture, Data(), c.display, TSide::Right);
    ASSERT_EQ(place.has_value(), c.dataAt.has_value()) << c.where;
    if (place) {
      EXPECT_EQ(Text(place->Data), Text(*c.dataAt)) << c.where;
    }
  }
}

TEST(MenuClearOfTest, TheNearestPlaceThatLeavesTheDataWindowUncovered) {
  struct Case {
    const char* where;
    TPoint menuAt, dataAt;
    TRect usable;
    TPoint expected;
  };
  constexpr int MenuWidth = 493, MenuHeight = 304;
  const TRect screen = Rect(0, 0, 960, 540);
  const Case cases[] = {
      {"apart already: it stays", {100, 100}, {700, 44}, screen, {100, 100}},
      // The menu centred on 1920x1080 at 2x, the data window at the screen's right edge.
      {"over the data window's left edge: moved left", {233, 118}, {715, 44}, screen, {212, 118}},
      {"over the data window's right edge: moved right", {100, 118}, {1, 44}, screen, {255, 118}},
      {"no room beside it: moved below it", {100, 60}, {100, 10}, Rect(0, 0, 600, 1200), {100, 481}},
      {"no place clear of it: the least covered", {100, 118}, {455, 44}, Rect(0, 0, 700, 540), {1, 118}},
  };
  for (const Case& c : cases) {
    const TWindowBox menu{Rect(c.menuAt.X, c.menuAt.Y, c.menuAt.X + MenuWidth, c.menuAt.Y + MenuHeight), Framed};
    const TWindowBox data{Rect(c.dataAt.X, c.dataAt.Y, c.dataAt.X + DataWidth, c.dataAt.Y + DataHeight), Framed};
    EXPECT_EQ(Text(MenuClearOf(menu, data, c.usable)), Text(c.expected)) << c.where;
  }
}

TEST(NearTheMachineTest, WithinTheToleranceOnBothAxes) {
  EXPECT_TRUE(NearTheMachine({100, 50}, {100, 50}));
  EXPECT_TRUE(NearTheMachine({100 + BesideTolerance, 50 - BesideTolerance}, {100, 50}));
  EXPECT_FALSE(NearTheMachine({100 + BesideTolerance + 1, 50}, {100, 50}));
  EXPECT_FALSE(NearTheMachine({100, 50 + BesideTolerance + 1}, {100, 50}));
}

}  // namespace
}  // namespace velmora::test
