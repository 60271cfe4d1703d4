#pragma once
// Where the machine face shows each of its parts, in pixels of the window: the one table that
// the drawing, the mouse's hit areas and the cursor's spots read, and that the art generator
// paints the picture sheet to. A place is a top-left corner; an area has the size of the
// picture drawn there. Free of everything but the machine's reel geometry, so the art tools
// build with it alone.

#include <array>
#include <cstddef>

#include "machine/CounterKind.h"
#include "machine/RuleConstants.h"

namespace velmora {

// The whole face with its data panel on the right, and the face cut to the machine alone.
inline constexpr int FaceWidth = 484, NarrowWidth = 321, FaceHeight = 452;

namespace layout {

// The face lies on the picture sheet from this column: its pictures cut from the sheet, those
// that restore the face where a hand was, come from their window places moved right by it.
inline constexpr int FaceOnSheetX = 243;

struct Spot {
  int X, Y;
};

struct Area {
  int X, Y, W, H;
  constexpr int Right() const { return X + W; }  // the first column past it
  constexpr int Bottom() const { return Y + H; }
  // A click takes the area with its far column and row: the machine's hit areas are the
  // pictures' areas with both ends included.
  constexpr bool Hit(int x, int y) const { return x >= X && x <= Right() && y >= Y && y <= Bottom(); }
  // An area placed inside this one, by its own offset.
  constexpr Area Inner(Area inner) const { return {X + inner.X, Y + inner.Y, inner.W, inner.H}; }
};

// --- The reels ---
// Each reel's window: three symbol rows, and a sliver of 6 pixels of the strip above and below.
inline constexpr int ReelWidth = 80;
inline constexpr int ReelPitch = 96;  // from one reel's left edge to the next
constexpr int ReelLeft(int reel) { return 25 + ReelPitch * reel; }
inline constexpr int ReelWindowTop = 103, ReelEdge = 6, ReelRowsTop = ReelWindowTop + ReelEdge;
inline constexpr int ReelRowsBottom = ReelRowsTop + 3 * SymbolHeight, ReelWindowBottom = ReelRowsBottom + ReelEdge;
// Rows as the rules number them: 0 bottom, 1 middle, 2 top.
constexpr int RowTop(int row) { return ReelRowsTop + SymbolHeight * (2 - row); }

// --- The lamps ---
inline constexpr Area LeftSideLamp{7, 7, 105, 36}, RightSideLamp{209, 7, 105, 36};
inline constexpr Area CenterLamp{115, 8, 90, 34};
inline constexpr Area JacWinLamps{61, 57, 138, 25};  // eight lamps in a row, numbered 1 to 8
inline constexpr Area JacInLamps{256, 57, 49, 25};   // three, numbered 1 to 3
// The width of a JAC row lit from its left for n lamps.
inline constexpr std::array<int, 9> JacWinLampWidth = {0, 15, 32, 50, 69, 87, 105, 121, 137};
inline constexpr std::array<int, 4> JacInLampWidth = {0, 15, 32, 48};

// --- The controls ---
inline constexpr Area LeverKnob{13, 282, 40, 40};
inline constexpr Area LeverHand{13, 277, 39, 42};  // the face around the knob, with or without auto play's hand
// A stop button's lamp, and the area of auto play's hand on it: the hand pictures cover the
// lamp but its leftmost column.
inline constexpr std::array<Area, ReelCount> StopLamps{{{82, 282, 41, 37}, {141, 282, 41, 37}, {197, 282, 41, 37}}};
inline constexpr std::array<Area, ReelCount> StopHands{{{83, 282, 40, 47}, {142, 282, 40, 47}, {198, 282, 40, 47}}};
inline constexpr Area WindowButton{267, 286, 35, 30};
inline constexpr Area SpeedBar{332, 380, 106, 19}, ReelStepBar{333, 418, 106, 19};

// Where the cursor goes onto each control: the lever, the lever pulled down, the stop buttons
// left to right, the window button.
inline constexpr Spot LeverSpot{33, 288}, PulledLeverSpot{33, 296};
inline constexpr std::array<Spot, ReelCount> StopSpots{{{102, 300}, {161, 300}, {217, 300}}};
inline constexpr Spot WindowButtonSpot{285, 302};

// --- Coins ---
// The coin slot's corner of the face, saved at a period's start and composed frame by frame:
// the coin sinking into the opening, the hand holding it laid over.
inline constexpr Area CoinSlot{269, 260, 40, 40};
inline constexpr Area SlotOpening{0, 3, 30, 15};  // inside CoinSlot
inline constexpr Area CoinHand{7, 0, 30, 32};     // inside CoinSlot
inline constexpr Area CoinTray{1, 399, 319, 27};
inline constexpr Area PayoutCoin{143, 5, 40, 20};  // inside CoinTray

// --- The counters ---
enum class DigitSet { White, Yellow, Small };
inline constexpr int DigitStep = 15, SmallDigitStep = 12;

struct CounterPlace {
  DigitSet Digits;
  int Count;  // digit positions
  int X, Y;   // the leftmost position
  constexpr int Step() const { return Digits == DigitSet::Small ? SmallDigitStep : DigitStep; }
  constexpr int DigitX(int i) const { return X + Step() * i; }
};

// In the order of CounterKind: credit, games, plays, payout, bonus games left, BIG, REG, speed, reel step.
inline constexpr std::array<CounterPlace, CounterKindCount> Counters{{
    {DigitSet::Yellow, 4, 252, 429},
    {DigitSet::Small, 4, 424, 54},
    {DigitSet::Small, 4, 424, 74},
    {DigitSet::Yellow, 2, 158, 429},
    {DigitSet::Yellow, 2, 55, 429},
    {DigitSet::Small, 2, 448, 13},
    {DigitSet::Small, 2, 448, 33},
    {DigitSet::White, 2, 441, 380},
    {DigitSet::White, 2, 441, 418},
}};

// --- The data panel ---
// The bonus history: a row of 20 pixels per bonus, five shown; the games, the BIG or REG mark
// and the coins of each, at these places inside the panel.
inline constexpr Area HistoryPanel{335, 116, 132, 99};
inline constexpr int HistoryRowHeight = 20, HistoryRows = 5;
inline constexpr CounterPlace HistoryGames{DigitSet::White, 4, 1, 0};
inline constexpr int HistoryMarkX = 61;
inline constexpr CounterPlace HistoryCoins{DigitSet::Yellow, 3, 87, 0};

// The coin graph: a column per GraphGamesPerColumn normal games, scrolled left when full; a
// row per GraphCoinsPerRow coins, the credit taken modulo the panel's height of coins.
inline constexpr Area GraphPanel{336, 239, 131, 120};
inline constexpr int GraphColumns = GraphPanel.W - 1;
inline constexpr int GraphGamesPerColumn = 5, GraphCoinsPerRow = 25;
inline constexpr int GraphCoins = GraphPanel.H * GraphCoinsPerRow;

// --- Practice ---
// The plate that marks a practice period: in the title panel's sky, clear of the title, the
// reels and the counters, and inside the narrowed window.
inline constexpr Area PracticePlate{12, 340, 44, 18};

// --- The diagnostic panel (practice only) ---
// Right of the data panel, where the machine's design keeps it: the window widens to show it.
// Its first column holds the lottery flags with the bonus announcement's lamp, the slides and
// the grid of the stop-order cases; the second the three strips as a chart, a cell per symbol.
inline constexpr int PanelLeft = FaceWidth + 8;
inline constexpr int PanelRowHeight = 16;
inline constexpr int PanelCaptionX = PanelLeft + 4, PanelValueX = PanelLeft + 74, PanelValueWidth = 24;
inline constexpr int FlagsHeadingY = 4, FlagsTop = 22;
inline constexpr Area AnnounceLamp{PanelLeft + 108, FlagsTop, 88, 20};
inline constexpr int SlidesHeadingY = 140, SlidesTop = 158;
inline constexpr int CasesHeadingY = 210, CasesSlideRowY = 228, CasesTop = 244;
inline constexpr int CaseCountX = PanelLeft + 42, CaseCountWidth = 30;
inline constexpr int ChartCellHeight = SymbolHeight / 3, ChartCellWidth = 26, ChartPitch = 34;
inline constexpr int ChartCaptionX = PanelLeft + 206, ChartX = ChartCaptionX + 30;
inline constexpr int ChartHeadingY = 4, ChartTop = 40, ChartHeight = StripLength * ChartCellHeight;
inline constexpr int ChartMarkWidth = 3;  // the bar left of a column where its last stop was pressed
inline constexpr int PressRowY = ChartTop + ChartHeight + 8, SlideRowY = PressRowY + PanelRowHeight;
constexpr int ChartColumnX(int reel) { return ChartX + ChartPitch * reel; }
inline constexpr int PanelWindowWidth = ChartColumnX(ReelCount - 1) + ChartCellWidth + 8;

// --- Fast-forward ---
// Its progress over the reels: a caption, the games played in the counters' LED digits, a bar.
inline constexpr Area FastForwardBox{41, 131, 240, 96};
inline constexpr Area FastForwardCaption{49, 137, 224, 18};
inline constexpr CounterPlace FastForwardGames{DigitSet::White, 6, 116, 161};
inline constexpr Area FastForwardBar{53, 193, 216, 14};

}  // namespace layout
}  // namespace velmora
