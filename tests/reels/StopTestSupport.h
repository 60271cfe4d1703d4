#pragma once
// Situations for the stop-control tests: which reel is being stopped, which stand, where
// the reels are, what the lottery drew, and a generator scripted to yield a chosen draw.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "machine/MachineState.h"
#include "reels/StopControl.h"

namespace velmora::stoptest {

// Lottery flags as bits, so a case names what was drawn in one field.
enum Drawn : unsigned { None = 0, Big = 1, Reg = 2, Single = 4, Cherry = 8, Fruit = 16, Jac = 32 };

using Positions = std::array<std::int32_t, 3>;
using Routine = void (*)(MachineState&);
using Routines = std::array<Routine, 3>;

inline constexpr Routines NormalRoutines = {StopLeftReel, StopMiddleReel, StopRightReel};
inline constexpr Routines BigRoutines = {StopLeftReelBig, StopMiddleReelBig, StopRightReelBig};
inline constexpr Routines JacRoutines = {StopReelJac, StopReelJac, StopReelJac};

// A reel that spins takes no part; an off-boundary position shows that nothing reads it.
inline constexpr std::int32_t Spinning = 500;

// The reel marked P in a stop-order name such as "sPx".
inline int StoppingReel(const std::string& order) { return static_cast<int>(order.find('P')); }

inline void SetFlags(MachineState& m, unsigned drawn) {
  m.FlagBig = (drawn & Big) ? 1 : 0;
  m.FlagReg = (drawn & Reg) ? 1 : 0;
  m.FlagSingle = (drawn & Single) ? 1 : 0;
  m.FlagCherry = (drawn & Cherry) ? 1 : 0;
  m.FlagFruit = (drawn & Fruit) ? 1 : 0;
  m.FlagJac = (drawn & Jac) ? 1 : 0;
}

// Seed whose next draw is `value`: the generator's step is invertible because its
// multiplier is odd.
inline std::uint32_t SeedYielding(std::int32_t value) {
  constexpr std::uint32_t multiplier = RandomMultiplier;
  std::uint32_t inverse = multiplier;  // Newton's iteration doubles the correct low bits each time
  for (int i = 0; i < 5; ++i) inverse *= 2u - multiplier * inverse;
  const std::uint32_t next = static_cast<std::uint32_t>(value) << 16;
  return (next - 1u) * inverse;
}

// The machine as the frame loop hands it over: P is being stopped (pressed, undecided,
// slide 4 from the lever), s stands, x spins. Standing positions must be multiples of 48.
inline MachineState Situation(const std::string& order, Positions pos, unsigned drawn, std::int32_t draw = 0) {
  MachineState m;
  m.ReelPos = pos;
  for (std::size_t r = 0; r < 3; ++r) {
    m.ReelStopped[r] = order[r] == 's' ? 1 : 0;
    m.StopPressed[r] = order[r] == 'P' ? 1 : 0;
    m.StopDone[r] = 0;
    m.SlipCount[r] = 4;
  }
  SetFlags(m, drawn);
  m.SeedRandom(SeedYielding(draw));
  // Stale windows from some earlier moment: a decision must refill whatever it reads.
  for (auto& reel : m.SymbolWindow)
    for (auto& cell : reel) cell = 0;  // red 7
  for (auto& reel : m.JacWindow)
    for (auto& cell : reel) cell = 1;
  return m;
}

// The generator as it would stand after `draws` more draws.
inline std::uint32_t SeedAfter(std::uint32_t seed, int draws) {
  MachineState copy;
  copy.SeedRandom(seed);
  for (int i = 0; i < draws; ++i) copy.NextRandom();
  return copy.Seed;
}

// Runs one stop decision and checks what every decision promises besides the slide: the
// reel is marked decided, the other reels are left alone, and exactly `draws` numbers were
// drawn. Returns the slide.
inline std::int32_t Decide(MachineState& m, int reel, Routine routine, int draws) {
  const std::uint32_t before = m.Seed;
  const MachineState untouched = m;
  routine(m);
  EXPECT_EQ(m.Seed, SeedAfter(before, draws)) << "random draws taken";
  EXPECT_EQ(m.StopDone[static_cast<std::size_t>(reel)], 1);
  for (std::size_t r = 0; r < 3; ++r) {
    if (static_cast<int>(r) == reel) continue;
    EXPECT_EQ(m.SlipCount[r], untouched.SlipCount[r]) << "reel " << r;
    EXPECT_EQ(m.StopDone[r], untouched.StopDone[r]) << "reel " << r;
  }
  return m.SlipCount[static_cast<std::size_t>(reel)];
}

// One row of a case table.
struct StopCheck {
  const char* order;   // stop-order case, e.g. "sPx"
  Positions pos;       // ReelPos of left, middle, right
  unsigned drawn;      // lottery flags
  std::int32_t draw;   // what the generator yields first
  int draws;           // numbers the decision must take: 0, or 1 for a pick from a list
  std::int32_t slide;  // expected SlipCount of the reel being stopped
  const char* why;
};

inline void ExpectSlides(std::span<const StopCheck> cases, const Routines& routines) {
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.order << " at " << c.pos[0] << "/" << c.pos[1] << "/" << c.pos[2] << " drawn "
                                    << c.drawn << " draw " << c.draw << ": " << c.why);
    MachineState m = Situation(c.order, c.pos, c.drawn, c.draw);
    const int reel = StoppingReel(c.order);
    EXPECT_EQ(Decide(m, reel, routines[static_cast<std::size_t>(reel)], c.draws), c.slide);
  }
}

}  // namespace velmora::stoptest
