#include "machine/MachineState.h"

#include "machine/HitNumbers.h"

namespace velmora {

MachineState Machine;

namespace {

// One step of the generator as seed -> Multiplier * seed + Increment (mod 2^32).
struct Affine {
  std::uint32_t Multiplier = 1;
  std::uint32_t Increment = 0;
};

// First `first`, then `second`.
constexpr Affine Then(Affine first, Affine second) {
  return {second.Multiplier * first.Multiplier, second.Multiplier * first.Increment + second.Increment};
}

constexpr Affine OneStep{RandomMultiplier, RandomIncrement};

// The step applied 2^i times.
constexpr auto PowersOfTwo = [] {
  std::array<Affine, 64> p{};
  p[0] = OneStep;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = Then(p[i - 1], p[i - 1]);
  return p;
}();

// The jump over n whole runs of the timer, for the usual few; more go by powers of two.
constexpr auto TimerRunJumps = [] {
  Affine run;
  for (int i = 0; i < HitNumberDraws; ++i) run = Then(run, OneStep);
  std::array<Affine, 64> jumps{};
  for (std::size_t n = 1; n < jumps.size(); ++n) jumps[n] = Then(jumps[n - 1], run);
  return jumps;
}();

void Apply(std::uint32_t& seed, const Affine& step) { seed = step.Multiplier * seed + step.Increment; }

}  // namespace

void SkipRandom(MachineState& m, std::uint64_t steps) {
  for (std::size_t bit = 0; steps != 0; ++bit, steps >>= 1)
    if ((steps & 1u) != 0) Apply(m.Seed, PowersOfTwo[bit]);
}

void MachineState::PayTimerRuns() {
  const std::uint32_t runs = TimerRunsOwed;
  TimerRunsOwed = 0;
  if (runs - 1 < TimerRunJumps.size())
    Apply(Seed, TimerRunJumps[runs - 1]);
  else
    SkipRandom(*this, static_cast<std::uint64_t>(runs - 1) * HitNumberDraws);
  DrawHitNumbers(*this);
}

}  // namespace velmora
