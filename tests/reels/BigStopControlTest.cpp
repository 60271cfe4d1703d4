// Stop control of the BIG's small-role games. Windows used below, symbols / JAC marks:
//   left   48: 6 3 0 5 1 0 6 / 1 0 0 1 0 0 1    144: 2 1 6 3 0 5 1 / 0 0 1 0 0 1 0
//         240: 5 0 2 1 6 3 0 / 1 0 0 0 1 0 0    336: 4 1 5 0 2 1 6 / 0 0 1 0 0 0 1
//         480: 2 0 6 4 1 5 0 / 0 0 1 0 0 1 0    720: 4 1 0 5 1 2 0 / 0 0 0 1 0 0 0
//        1008: 3 0 5 1 0 6 4 / 0 0 1 0 0 1 0
//   middle 48: 6 5 0 4 3 6 5 / 1 0 0 0 0 1 0     96: 3 6 5 0 4 3 6 / 0 1 0 0 0 0 1
//         240: 6 5 4 3 6 5 0 / 1 0 0 0 1 0 0   1008: 5 0 4 3 6 5 4 / 0 0 0 0 1 0 0
//   right  48: 3 6 0 4 5 3 6 / 0 0 0 0 1 0 0     96: 5 3 6 0 4 5 3 / 1 0 0 0 0 1 0
//         144: 4 5 3 6 0 4 5 / 0 1 0 0 0 0 1    192: 6 4 5 3 6 0 4 / 0 0 1 0 0 0 0
//         288: 5 3 6 4 5 3 6 / 1 0 0 0 1 0 0
// Codes: 0 red 7, 1 BAR, 2 cherry, 3 skull, 4 viking, 5 chest, 6 ship.

#include "StopTestSupport.h"

using namespace velmora;
using namespace velmora::stoptest;

namespace {

// Fills the position of each reel marked x in the order string, one still turning. P marks the
// reel being stopped, s one that already stands.
constexpr std::int32_t X = Spinning;

// The routine set decides the outcome: with nothing drawn, ssP at 48, 96, 192 slides 1 here
// because JAC lines count, while the ordinary routines stop the same view at 0.
void ExpectBig(std::span<const StopCheck> cases) { ExpectSlides(cases, BigRoutines); }

}  // namespace

TEST(BigStopControl, EdgeCases) {
  // After the flags come the random value, the expected number of draws and the expected slide.
  // Slide s shows entries s to s+2, and a draw picks the list entry at value modulo list length.
  // On left 720 the mark in entry 3 is in view at slides 1 to 3, but slide 3 also shows the cherry
  // of entry 5, leaving 1 2; value 32766 is even and picks 1.
  const StopCheck cases[] = {
      {"xPx", {X, 480, X}, None, 0, 0, 0, "middle first, nothing drawn"},
      {"Pxx", {720, X, X}, Jac, 0, 1, 1, "no mark at 0, cherry at 3 and 4: list 1 2"},
      {"Pxx", {720, X, X}, Jac, 1, 1, 2, "no mark at 0, cherry at 3 and 4: list 1 2"},
      {"Pxx", {720, X, X}, Jac, 32766, 1, 1, "no mark at 0, cherry at 3 and 4: list 1 2"},
      {"Pxx", {1008, X, X}, Fruit, 0, 1, 0, "list 0 1 2 3 4"},
      {"Pxx", {1008, X, X}, Fruit, 2, 1, 2, "list 0 1 2 3 4"},
      {"Pxx", {1008, X, X}, Fruit, 4, 1, 4, "list 0 1 2 3 4"},
      {"Pxx", {1008, X, X}, Fruit, 9, 1, 4, "list 0 1 2 3 4"},
      {"Pxx", {1008, X, X}, Fruit | Jac, 0, 0, 4, "both flags: slides 4"},
      {"ssP", {48, 96, 192}, Fruit | Jac, 0, 0, 4, "both flags: slides 4"},
      {"ssP", {48, 96, 192}, None, 0, 0, 1, "0 completes a JAC line on the rising diagonal"},
      {"ssP", {336, 96, 96}, None, 0, 0, 1, "0 completes a JAC line on the falling diagonal"},
  };
  ExpectBig(cases);
}

TEST(BigStopControl, NothingDrawn) {
  // With no flag the smallest acceptable slide wins and nothing is drawn. When no slide is
  // acceptable the reel goes the full 4.
  const StopCheck cases[] = {
      {"Pxx", {144, X, X}, None, 0, 0, 1, "left first: first cherry-free slide"},
      {"sPx", {144, 48, X}, None, 0, 0, 0, "middle second stops at once; no search, so no cherry test"},
      {"xxP", {X, X, 432}, None, 0, 0, 0, "right first stops at once"},
      {"sPs", {144, 48, 48}, None, 0, 0, 4, "standing left shows a cherry: every slide refused"},
      {"Pss", {48, 48, 48}, None, 0, 0, 1, "0 completes red 7 on the top row"},
  };
  ExpectBig(cases);
}

TEST(BigStopControl, Fruit) {
  // A second reel needs a symbol on a pay line shared with the standing reel. Left 48 has its ship
  // at the bottom, so right 96 pairs at slide 0 (ship on top) and 2 (ship at the bottom); value 1
  // picks 2.
  const StopCheck cases[] = {
      {"xPx", {X, 96, X}, Fruit, 2, 1, 2, "one entry even with chest and ship in view: list 0 1 2 4"},
      {"xPx", {X, 96, X}, Fruit, 3, 1, 4, "one entry even with chest and ship in view: list 0 1 2 4"},
      {"Psx", {480, 96, X}, Fruit, 0, 1, 1, "ship pair at 0 refused for the cherry: list 1 2 3"},
      {"sxP", {48, X, 96}, Fruit, 1, 1, 2, "ship pairs at 0 and 2"},
      {"sPx", {240, 48, X}, Fruit, 0, 0, 4, "standing left shows a cherry: no fallback"},
      {"sPs", {48, 240, 192}, Fruit, 1, 1, 4, "ship line on the bottom row at 0 and 4"},
      {"ssP", {48, 48, 192}, Fruit, 1, 1, 4, "ship line on the bottom row at 0 and 4"},
  };
  ExpectBig(cases);
}

TEST(BigStopControl, JacIn) {
  // Marks pair by row, whatever symbols carry them. With no pair the list is empty, so the reel
  // slides 4 without a draw.
  const StopCheck cases[] = {
      {"xxP", {X, X, 144}, Jac, 2, 1, 4, "right first: marks in view at 0 1 4"},
      {"sPx", {720, 1008, X}, Jac, 0, 0, 4, "no mark on the standing left reel: nothing to pair"},
      {"sPx", {1008, 1008, X}, Jac, 1, 1, 3, "pairs with the left top mark at 2 and 3"},
      {"xPs", {X, 1008, 96}, Jac, 0, 1, 3, "pairs with the right bottom mark at 3 and 4"},
      {"Pxs", {48, X, 96}, Jac, 2, 1, 3, "pairs with the right bottom mark: list 0 1 3 4"},
      {"Pss", {48, 48, 96}, Jac, 1, 1, 3, "JAC bottom row at 0 and 3"},
      {"ssP", {48, 48, 288}, Jac, 1, 1, 4, "JAC bottom row at 0 and 4"},
  };
  ExpectBig(cases);
}
