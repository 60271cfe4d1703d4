// Stop control of JAC games: the middle row's JAC marks only. JAC windows used below:
//   left   96: 0 1 0 0 1 0 0   1008: 0 0 1 0 0 1 0
//   middle 96: 0 1 0 0 0 0 1   1008: 0 0 0 0 1 0 0
//   right 144: 0 1 0 0 0 0 1   1008: 0 0 0 1 0 0 0

#include "StopTestSupport.h"

using namespace velmora;
using namespace velmora::stoptest;

namespace {

// Position given for a reel that has not been stopped yet.
constexpr std::int32_t X = Spinning;

void ExpectJac(std::span<const StopCheck> cases) { ExpectSlides(cases, JacRoutines); }

}  // namespace

TEST(JacStopControl, EdgeCases) {
  // Slide s brings entry s+1 to the middle row, so a mark in entry 4 needs slide 3. The expected
  // draw count stays 0 throughout, because the slide follows from the marks alone. In the last
  // case neither standing reel has a middle mark, yet the left reel still moves off its own: the
  // last reel does not check whether a line would be complete.
  const StopCheck cases[] = {
      {"Pxx", {1008, X, X}, Jac, 0, 0, 1, "mark reaches the middle row after 1"},
      {"xPx", {X, 1008, X}, Jac, 0, 0, 3, "mark reaches the middle row after 3"},
      {"xxP", {X, X, 1008}, Jac, 0, 0, 2, "mark reaches the middle row after 2"},
      {"Pxx", {96, X, X}, Jac, 0, 0, 0, "mark already in the middle row"},
      {"Pxx", {96, X, X}, None, 0, 0, 0, "first without the flag: stops at once on a middle mark"},
      {"Psx", {96, 1008, X}, None, 0, 0, 0, "second without the flag: stops at once on a middle mark"},
      {"Pss", {96, 1008, 1008}, None, 0, 0, 1, "last without the flag: the mark leaves the middle row"},
  };
  ExpectJac(cases);
}

TEST(JacStopControl, EveryStopOrder) {
  // Without the flag only the last reel avoids a middle mark, so the same right window 144 gives 0
  // as second reel and 1 as last.
  const StopCheck cases[] = {
      {"ssP", {1008, 1008, 1008}, Jac, 0, 0, 2, "with the flag the stop order does not matter"},
      {"sPx", {96, 1008, X}, Jac, 0, 0, 3, "with the flag the stop order does not matter"},
      {"xPs", {X, 96, 144}, None, 0, 0, 0, "middle second: stops at once"},
      {"sxP", {96, X, 144}, None, 0, 0, 0, "right second: stops at once"},
      {"sPs", {96, 96, 144}, None, 0, 0, 1, "middle last: the mark leaves the middle row"},
      {"ssP", {96, 96, 144}, None, 0, 0, 1, "right last: the mark leaves the middle row"},
      {"ssP", {96, 96, 1008}, None, 0, 0, 0, "right last: no mark in the middle row"},
  };
  ExpectJac(cases);
}
