#include "rules/HeadlessFace.h"

#include <array>
#include <type_traits>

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

// The jumps over the runs of Timer1 that a catch-up passes by, for the usual few.
struct TimerJumps {
  std::uint64_t Draws = 0;  // numbers one run draws; 0 if that could not be told
  std::array<Affine, 256> Runs{};  // jump over n runs
};

const TimerJumps& Jumps() {
  static const TimerJumps jumps = [] {
    TimerJumps j;
    j.Draws = DrawsPerTimerRun();
    Affine run;
    for (std::uint64_t i = 0; i < j.Draws; ++i) run = Then(run, PowersOfTwo()[0]);
    for (std::size_t n = 1; n < j.Runs.size(); ++n) j.Runs[n] = Then(j.Runs[n - 1], run);
    return j;
  }();
  return jumps;
}

// Timer1's runs in `rounds` rounds of { process messages; sleep }: messages are processed at
// now + i * sleep for i = 0 .. rounds - 1; the timer fires at the first of them on or after its
// due time, then every ceil(23 / sleep) rounds. Moves `due` on; returns the runs. The sleep
// is a constant where it can be, so the divisions become multiplications.
template <class Sleep>
std::uint32_t TimerRunsInPause(std::uint32_t now, std::uint32_t& due, std::uint32_t rounds, Sleep sleep) {
  const auto untilDue = static_cast<std::int32_t>(due - now);
  const std::uint32_t first = untilDue > 0 ? (static_cast<std::uint32_t>(untilDue) + sleep - 1) / sleep : 0;
  if (first >= rounds) return 0;
  const std::uint32_t every = (Timer1Interval + sleep - 1) / sleep;
  const std::uint32_t ticks = 1 + (rounds - 1 - first) / every;
  due = now + (first + (ticks - 1) * every) * sleep + Timer1Interval;
  return ticks;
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
  const auto n = static_cast<std::uint32_t>(rounds);
  std::uint32_t ticks = 0;
  switch (sleepMs) {
    case 1: ticks = TimerRunsInPause(now_, due_, n, std::integral_constant<std::uint32_t, 1>{}); break;
    case 3: ticks = TimerRunsInPause(now_, due_, n, std::integral_constant<std::uint32_t, 3>{}); break;
    default:
      if (sleepMs > 0) {
        ticks = TimerRunsInPause(now_, due_, n, static_cast<std::uint32_t>(sleepMs));
      } else {
        // No sleep: every round processes at the same moment, and the timer fires at most once.
        ProcessMessages();
      }
      break;
  }
  pending_ += ticks;
  runs_ += ticks;
  Advance(static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(sleepMs > 0 ? sleepMs : 0));
  CatchUpTimer();
}

std::int64_t HeadlessFace::CurrentSeconds() { return startSeconds_ + static_cast<std::int64_t>(elapsed_ / 1000); }

void HeadlessFace::CatchUpTimer() {
  if (pending_ == 0) return;
  const std::uint64_t runs = pending_;
  pending_ = 0;
  // Outside a play period the timer draws nothing.
  if (m_.Playing != 1) return;
  static const TimerJumps& jumps = Jumps();
  if (jumps.Draws == 0) {
    for (std::uint64_t i = 0; i < runs; ++i) RedrawHitNumbers(m_);
    return;
  }
  // Only the last run's hit numbers are left; the runs before it only move the generator on.
  if (runs - 1 < jumps.Runs.size()) {
    const Affine& skip = jumps.Runs[runs - 1];
    m_.Seed = skip.Multiplier * m_.Seed + skip.Increment;
  } else {
    SkipRandom(m_, (runs - 1) * jumps.Draws);
  }
  RedrawHitNumbers(m_);
}

}  // namespace velmora
