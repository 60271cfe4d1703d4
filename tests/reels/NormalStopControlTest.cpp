// Ordinary-game stop control. Windows used below (entries 0..6, bottom row first):
//   left   48: 6 3 0 5 1 0 6   144: 2 1 6 3 0 5 1   192: 0 2 1 6 3 0 5   240: 5 0 2 1 6 3 0
//         288: 1 5 0 2 1 6 3   480: 2 0 6 4 1 5 0   672: 1 0 5 1 2 0 6   720: 4 1 0 5 1 2 0
//        1008: 3 0 5 1 0 6 4
//   middle 48: 6 5 0 4 3 6 5    96: 3 6 5 0 4 3 6   480: 2 6 5 4 3 6 5   528: 1 2 6 5 4 3 6
//         576: 5 1 2 6 5 4 3   960: 0 4 3 6 5 4 3  1008: 5 0 4 3 6 5 4
//   right  48: 3 6 0 4 5 3 6    96: 5 3 6 0 4 5 3   192: 6 4 5 3 6 0 4   432: 2 6 4 5 3 6 4
//         480: 5 2 6 4 5 3 6   528: 1 5 2 6 4 5 3   576: 6 1 5 2 6 4 5  1008: 6 0 4 5 3 6 4
// Codes: 0 red 7, 1 BAR, 2 cherry, 3 skull, 4 viking, 5 chest, 6 ship.

#include "StopTestSupport.h"

using namespace velmora;
using namespace velmora::stoptest;

namespace {

// Used for reels still spinning. No line can be judged through such a reel, so these cases rest on
// the stopping reel's own window and on any reel already standing.
constexpr std::int32_t X = Spinning;

void ExpectNormal(std::span<const StopCheck> cases) { ExpectSlides(cases, NormalRoutines); }

}  // namespace

// Covers the limits of the draw, positions between boundaries, views where no slide is acceptable,
// and which flag wins when several are set.
TEST(NormalStopControl, EdgeCases) {
  // Values wrap around the list length: 12 and 32767 both leave 2 modulo 5. Position 1040 lies 32
  // past 1008 and so reads the window of 1008. An empty list costs no draw, hence the 0 in the
  // draw column of the fallback cases. In the flag-priority cases the value is chosen to tell the
  // rules apart: at 1008 with BIG and single, value 1 gives 4 from the single list 0 4, where the
  // BIG list would give 1.
  const StopCheck cases[] = {
      {"xPx", {X, 480, X}, None, 0, 0, 0, "middle first, nothing drawn: stops at once even on a cherry"},
      {"xxP", {X, X, 432}, None, 0, 0, 0, "right first, nothing drawn: stops at once even on a cherry"},
      {"Pxx", {144, X, X}, None, 0, 0, 1, "slide 0 would show the cherry"},
      {"Pxx", {144, X, X}, Cherry, 0, 1, 0, "only slide 0 shows a cherry"},
      {"Pxx", {144, X, X}, Cherry, 1, 1, 0, "only slide 0 shows a cherry"},
      {"Pxx", {144, X, X}, Cherry, 32767, 1, 0, "only slide 0 shows a cherry"},
      {"Pxx", {1008, X, X}, Big, 0, 1, 0, "list 0 1 2 3 4"},
      {"Pxx", {1008, X, X}, Big, 3, 1, 3, "list 0 1 2 3 4"},
      {"Pxx", {1008, X, X}, Big, 4, 1, 4, "list 0 1 2 3 4"},
      {"Pxx", {1008, X, X}, Big, 12, 1, 2, "list 0 1 2 3 4"},
      {"Pxx", {1008, X, X}, Big, 32767, 1, 2, "list 0 1 2 3 4"},
      {"Pxx", {1040, X, X}, Big, 3, 1, 3, "between boundaries the reel reads its next boundary, 1008"},
      {"Pxx", {672, X, X}, Single, 0, 0, 1, "no skull or viking: largest cherry-free slide"},
      {"Pss", {48, 48, 48}, None, 0, 0, 1, "slide 0 completes red 7 on the top row"},
      {"sPx", {48, 48, X}, Big, 3, 1, 1, "pairs on the top row (0) and the falling diagonal (1)"},
      {"sPx", {48, 48, X}, Big, 0, 1, 0, "pairs on the top row (0) and the falling diagonal (1)"},
      {"Pss", {144, 480, 48}, Cherry, 5, 1, 0, "no cherry line; second list holds slide 0 alone"},
      {"sPs", {144, 48, 48}, None, 0, 0, 4, "standing left shows a cherry: no slide admitted"},
      {"ssP", {144, 48, 48}, None, 0, 0, 4, "standing left shows a cherry: no slide admitted"},
      {"ssP", {144, 48, 48}, Big, 0, 0, 4, "standing left shows a cherry: bonus rule and fallback admit nothing"},
      {"Pss", {288, 528, 528}, None, 0, 0, 4, "0 and 4 complete BAR, 1..3 show the cherry"},
      {"Pxx", {720, X, X}, Big | Fruit, 0, 1, 1, "fruit over a carried BIG: chest and ship list 1 2"},
      {"Pxx", {720, X, X}, Big, 0, 1, 0, "red 7 alone: list 0 1 2"},
      {"Pxx", {1008, X, X}, Big | Single, 1, 1, 4, "single over BIG: skull at 0, viking at 4"},
      {"Pxx", {1008, X, X}, Single | Fruit, 1, 1, 1, "fruit over single: chest or ship at every slide"},
  };
  ExpectNormal(cases);
}

TEST(NormalStopControl, NothingDrawn) {
  // Only the left reel avoids its cherry as first or second reel; the middle and right stop at
  // once there. The last reel takes the smallest slide that completes no symbol line. For ssP at
  // 48, 48, 48 slide 0 lines up red 7 on top, slide 1 ships at the bottom, and slide 2 is the
  // first with no line.
  const StopCheck cases[] = {
      {"Pxx", {1008, X, X}, None, 0, 0, 0, "no cherry in view"},
      {"Psx", {144, 48, X}, None, 0, 0, 1, "left second: first cherry-free slide"},
      {"Pxs", {480, X, 48}, None, 0, 0, 1, "left second: first cherry-free slide"},
      {"sPx", {144, 480, X}, None, 0, 0, 0, "middle second stops at once despite the left cherry"},
      {"xPs", {X, 480, 48}, None, 0, 0, 0, "middle second stops at once"},
      {"sxP", {144, X, 432}, None, 0, 0, 0, "right second stops at once"},
      {"xsP", {X, 48, 432}, None, 0, 0, 0, "right second stops at once"},
      {"sPs", {48, 48, 48}, None, 0, 0, 1, "slide 0 completes red 7 on the top row"},
      {"ssP", {48, 48, 48}, None, 0, 0, 2, "0 completes the top row, 1 the bottom row (ships)"},
      {"ssP", {48, 96, 192}, None, 0, 0, 0, "a JAC line on the rising diagonal does not count here"},
  };
  ExpectNormal(cases);
}

// Each flag pair is set against the same view with one flag fewer, showing that the cherry flag
// lifts the ban on a cherry in the left window.
TEST(NormalStopControl, CherryWithBonusOrFruit) {
  // The left reel as first looks for slides that serve both flags, and falls back to the cherry
  // rule if there are none. The failed search must not use up a draw: left 144 has its cherry at
  // slide 0 only and red 7 from slide 2 on, yet exactly one draw is expected.
  const StopCheck cases[] = {
      {"Pxx", {192, X, X}, Cherry | Big, 1, 1, 0, "only slide 0 shows cherry and red 7 together"},
      {"Pxx", {240, X, X}, Cherry | Big, 1, 1, 1, "cherry with red 7 at 0 and 1"},
      {"Pxx", {240, X, X}, Cherry | Big, 2, 1, 0, "cherry with red 7 at 0 and 1"},
      {"Pxx", {240, X, X}, Cherry | Reg, 0, 1, 1, "cherry with BAR at 1 and 2"},
      {"Pxx", {240, X, X}, Cherry | Fruit, 1, 1, 2, "cherry with chest at 0, with ship at 2"},
      {"Pxx", {144, X, X}, Cherry | Big, 7, 1, 0, "no slide serves both: the cherry rule, still one draw"},
      {"xPx", {X, 480, X}, Cherry | Fruit, 3, 1, 0, "not for the middle as first reel: its cherry rule decides"},
      {"sPx", {240, 48, X}, Cherry | Big, 0, 1, 1, "left shows the cherry: red 7 pairs on the middle row"},
      {"sPx", {240, 48, X}, Big, 0, 0, 4, "same without the cherry: the left cherry blocks the bonus rule"},
      {"sPx", {48, 48, X}, Cherry | Big, 3, 1, 1, "left shows no cherry: the bonus rule pairs red 7"},
      {"xPs", {X, 48, 48}, Cherry | Big | Single, 0, 1, 0, "left spins: no cherry test; red 7 pairs, not skulls"},
      {"ssP", {192, 960, 1008}, Cherry | Big, 0, 1, 1, "completes red 7 on the bottom row beside the cherry"},
      {"ssP", {192, 960, 1008}, Big, 0, 0, 4, "same without the cherry: nothing admitted"},
      {"Pss", {144, 96, 192}, Cherry | Fruit, 0, 1, 0, "ship line on the falling diagonal with the cherry"},
      {"Pss", {144, 96, 192}, Fruit, 0, 1, 3, "same without the cherry: chest line on the top row at 3"},
  };
  ExpectNormal(cases);
}

TEST(NormalStopControl, Cherry) {
  // The last reel tries for three cherries before the patterns with two. With right 480 the full
  // line needs slide 1, whereas the bottom-row pattern alone would also admit 0, which value 0
  // would pick. A pattern bars one symbol in one row of the right reel: right 1008 has a ship in
  // entry 0, so slide 0 is dropped and value 0 gives 1. Only the left reel has a second list when
  // no pair exists.
  const StopCheck cases[] = {
      {"Pxx", {240, X, X}, Cherry, 2, 1, 2, "first reel: slides 0 1 2 show the cherry"},
      {"xPx", {X, 576, X}, Cherry, 4, 1, 1, "middle first: list 0 1 2"},
      {"xxP", {X, X, 576}, Cherry, 0, 1, 1, "right first: list 1 2 3"},
      {"xPx", {X, 576, X}, Cherry | Big, 0, 0, 4, "BIG keeps the middle off the cherry; no red 7 in reach"},
      {"xPx", {X, 576, X}, Cherry | Single, 4, 1, 1, "the single bonus does not"},
      {"sPx", {144, 528, X}, Cherry, 1, 1, 1, "cherry pairs on the rising diagonal (0) and bottom row (1)"},
      {"sxP", {144, X, 576}, Cherry, 1, 1, 3, "cherry pairs on the rising diagonal (1) and bottom row (3)"},
      {"sPx", {48, 480, X}, Cherry, 0, 0, 4, "no pair; no second list for the middle, though 0 shows a cherry"},
      {"xPs", {X, 480, 48}, Cherry, 0, 0, 4, "no pair; no second list for the middle, though 0 shows a cherry"},
      {"Psx", {192, 480, X}, Cherry, 0, 1, 1, "left second: the pair on the bottom row"},
      {"Psx", {240, 48, X}, Cherry, 2, 1, 2, "no pair: second list, slides showing the cherry"},
      {"Pxs", {240, X, 48}, Cherry, 2, 1, 2, "no pair: second list, slides showing the cherry"},
      {"ssP", {144, 480, 480}, Cherry, 0, 1, 1, "three cherries on the bottom row"},
      {"ssP", {144, 480, 1008}, Cherry, 0, 1, 1, "bottom-row pattern: right bottom not a ship, list 1 2 3 4"},
      {"ssP", {144, 528, 1008}, Cherry, 2, 1, 2, "diagonal pattern: right top not a ship, list 0 1 2 4"},
      {"ssP", {240, 576, 1008}, Cherry, 2, 1, 2, "top-row pattern: right bottom not a chest, list 0 1 2 4"},
      {"sPs", {144, 528, 48}, Cherry, 1, 1, 1, "middle last: diagonal pattern at 0, bottom-row pattern at 1"},
  };
  ExpectNormal(cases);
}

TEST(NormalStopControl, BonusOrFruit) {
  // Here a slide enters the list once per matching symbol, which weights the draw. Middle 96 shows
  // ship and chest together at 0 and 1, so the list has six entries and value 2 picks 1; the
  // small-role routines list each slide once and pick 2 from the same view.
  const StopCheck cases[] = {
      {"Pxx", {1008, X, X}, Single, 0, 1, 0, "skull at 0, viking at 4"},
      {"xPx", {X, 96, X}, Fruit, 2, 1, 1, "chest and ship both count: list 0 0 1 1 2 4"},
      {"xPx", {X, 96, X}, Fruit, 5, 1, 4, "chest and ship both count: list 0 0 1 1 2 4"},
      {"Psx", {192, 1008, X}, Big, 0, 1, 3, "slide 0 pairs red 7 but shows the cherry: list 3 4"},
      {"xsP", {X, 96, 1008}, Fruit, 2, 1, 3, "chest and ship pairs: list 0 1 3 4"},
      {"sPx", {48, 48, X}, Reg, 0, 0, 4, "no BAR pair, and no fallback for the middle as second reel"},
      {"xxP", {X, X, 1008}, Big, 1, 1, 1, "right first: red 7 in view at 0 and 1"},
      {"Pss", {1008, 1008, 1008}, Big, 1, 1, 3, "red 7 on the middle row at 0 and 3"},
  };
  ExpectNormal(cases);
}

TEST(NormalStopControl, Fallback) {
  // A flag that cannot be served turns the search round: the largest acceptable slide is taken,
  // not the smallest. For sPs at 48, 48, 96, slide 4 completes ships on the rising diagonal and
  // slide 3 skulls on the middle row, leaving 2. As second reel only the left one searches, and it
  // checks for the cherry but not for lines.
  const StopCheck cases[] = {
      {"Psx", {672, 48, X}, Reg, 0, 0, 1, "left second: largest cherry-free slide, lines not looked at"},
      {"Psx", {1008, 48, X}, Reg, 0, 0, 4, "no BAR pair; every slide is cherry-free, the largest is 4"},
      {"Pss", {1008, 48, 96}, Reg, 0, 0, 4, "no BAR line; 4 shows no cherry and completes nothing"},
      {"Pss", {288, 96, 48}, Reg, 0, 0, 0, "4 completes ships; 1..3 show the cherry"},
      {"sPs", {48, 48, 96}, Reg, 0, 0, 2, "4 and 3 complete a line"},
      {"ssP", {48, 48, 192}, Reg, 0, 0, 2, "4 and 3 complete a line"},
      {"sxP", {48, X, 192}, Reg, 0, 0, 4, "right second: no fallback, slides the full 4"},
  };
  ExpectNormal(cases);
}
