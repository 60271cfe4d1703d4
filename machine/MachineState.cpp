#include "machine/MachineState.h"

#include "machine/HitNumbers.h"

namespace velmora {

MachineState Machine;

namespace {

// The step applied 2^i times.
constexpr auto PowersOfTwo = [] {
  std::array<RandomJump, 64> p{};
  p[0] = RandomStep;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1].Then(p[i - 1]);
  return p;
}();

// The jump over n whole runs of the timer, for the usual few; more go by powers of two.
constexpr auto TimerRunJumps = RepeatedJumps<64>(RandomJumps[HitNumberDraws]);

}  // namespace

void SkipRandom(MachineState& m, std::uint64_t steps) {
  for (std::size_t bit = 0; steps != 0; ++bit, steps >>= 1)
    if ((steps & 1u) != 0) m.Seed = PowersOfTwo[bit].From(m.Seed);
}

void MachineState::PayTimerRuns() {
  const std::uint32_t runs = TimerRunsOwed;
  TimerRunsOwed = 0;
  if (runs - 1 < TimerRunJumps.size())
    Seed = TimerRunJumps[runs - 1].From(Seed);
  else
    SkipRandom(*this, static_cast<std::uint64_t>(runs - 1) * HitNumberDraws);
  DrawHitNumbers(*this);
}

}  // namespace velmora
