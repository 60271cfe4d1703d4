#include "rules/HeadlessFace.h"

#include <array>

#include "rules/Lever.h"

namespace velmora {

namespace {

// One step of the generator as seed -> Multiplier * seed + Increment (mod 2^32).
struct Affine {
  std::uint32_t Multiplier = 1;
  std::uint32_t Increment = 0;
};

// First `first`, then `second`.
Affine Then(Affine first, Affine second) {
  return {second.Multiplier * first.Multiplier, second.Multiplier * first.Increment + second.Increment};
}

// The step read off NextRandom itself, so a jump always agrees with it.
Affine OneStep() {
  MachineState probe;
  probe.SeedRandom(0);
  probe.NextRandom();
  const std::uint32_t increment = probe.Seed;
  probe.SeedRandom(1);
  probe.NextRandom();
  return {probe.Seed - increment, increment};
}

// The step applied 2^i times.
const std::array<Affine, 64>& PowersOfTwo() {
  static const std::array<Affine, 64> powers = [] {
    std::array<Affine, 64> p{};
    p[0] = OneStep();
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = Then(p[i - 1], p[i - 1]);
    return p;
  }();
  return powers;
}

// How many numbers one run of Timer1 draws, read off the re-draw itself; 0 if it cannot tell.
std::uint64_t DrawsPerTimerRun() {
  MachineState probe;
  probe.Playing = 1;
  probe.SeedRandom(12345);
  MachineState counter = probe;
  RedrawHitNumbers(probe);
  for (std::uint64_t draws = 0; draws < 1000; ++draws) {
    if (counter.Seed == probe.Seed) return draws;
    counter.NextRandom();
  }
  return 0;
}

}  // namespace

void SkipRandom(MachineState& m, std::uint64_t steps) {
  const auto& powers = PowersOfTwo();
  for (std::size_t bit = 0; steps != 0; ++bit, steps >>= 1)
    if ((steps & 1u) != 0) m.Seed = powers[bit].Multiplier * m.Seed + powers[bit].Increment;
}

HeadlessFace::HeadlessFace(MachineState& machine, const SimulatedStart& start)
    : m_(machine), now_(start.Milliseconds), due_(start.Timer1Due), startSeconds_(start.Seconds) {}

void HeadlessFace::Advance(std::uint64_t ms) {
  now_ += static_cast<std::uint32_t>(ms);
  elapsed_ += ms;
}

void HeadlessFace::ProcessMessages() {
  if (static_cast<std::int32_t>(now_ - due_) < 0) return;
  // No catch-up of missed ticks: the next one counts from now.
  due_ = now_ + Timer1Interval;
  ++pending_;
  ++runs_;
}

void HeadlessFace::WaitUntil(std::uint32_t deadline) {
  ProcessMessages();
  if (static_cast<std::int32_t>(now_ - deadline) >= 0) return;
  // The wait wakes for every due time before the deadline, so each tick fires on time.
  if (static_cast<std::int32_t>(deadline - due_) >= 0) {
    const std::uint32_t ticks = (deadline - due_) / Timer1Interval + 1;
    pending_ += ticks;
    runs_ += ticks;
    due_ += ticks * Timer1Interval;
  }
  Advance(deadline - now_);
}

void HeadlessFace::Pause(int rounds, int sleepMs) {
  if (rounds <= 0) return;
  // Messages are processed at now + i * sleep for i = 0 .. rounds - 1. Timer1 fires at the
  // first of them on or after its due time, and then every ceil(23 / sleep) rounds.
  const auto n = static_cast<std::uint64_t>(rounds);
  const auto sleep = static_cast<std::uint64_t>(sleepMs < 0 ? 0 : sleepMs);
  const auto untilDue = static_cast<std::int32_t>(due_ - now_);
  std::uint64_t first = 0;
  if (untilDue > 0) first = sleep == 0 ? n : (static_cast<std::uint64_t>(untilDue) + sleep - 1) / sleep;
  if (first < n) {
    const std::uint64_t every = sleep == 0 ? n : (Timer1Interval + sleep - 1) / sleep;
    const std::uint64_t ticks = 1 + (n - 1 - first) / every;
    const std::uint64_t last = first + (ticks - 1) * every;
    due_ = now_ + static_cast<std::uint32_t>(last * sleep) + Timer1Interval;
    pending_ += ticks;
    runs_ += ticks;
  }
  Advance(n * sleep);
  CatchUpTimer();
}

std::int64_t HeadlessFace::CurrentSeconds() { return startSeconds_ + static_cast<std::int64_t>(elapsed_ / 1000); }

void HeadlessFace::CatchUpTimer() {
  if (pending_ == 0) return;
  const std::uint64_t runs = pending_;
  pending_ = 0;
  // Outside a play period the timer draws nothing.
  if (m_.Playing != 1) return;
  static const std::uint64_t draws = DrawsPerTimerRun();
  if (draws == 0) {
    for (std::uint64_t i = 0; i < runs; ++i) RedrawHitNumbers(m_);
    return;
  }
  SkipRandom(m_, (runs - 1) * draws);
  RedrawHitNumbers(m_);
}

}  // namespace velmora
