#include "players/HeadlessFace.h"

#include <type_traits>

namespace velmora {

namespace {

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

HeadlessFace::HeadlessFace(MachineState& machine, const SimulatedStart& start, TimerPayment paying)
    : m_(machine), now_(start.Milliseconds), due_(start.Timer1Due), startSeconds_(start.Seconds), paying_(paying) {}

void HeadlessFace::Advance(std::uint64_t ms) {
  now_ += static_cast<std::uint32_t>(ms);
  elapsed_ += ms;
}

void HeadlessFace::ProcessMessages() {
  if (static_cast<std::int32_t>(now_ - due_) < 0) return;
  // No catch-up of missed ticks: the next one counts from now.
  due_ = now_ + Timer1Interval;
  Ran(1);
}

void HeadlessFace::WaitUntil(std::uint32_t deadline) {
  ProcessMessages();
  if (static_cast<std::int32_t>(now_ - deadline) >= 0) return;
  // The wait wakes for every due time before the deadline, so each tick fires on time.
  if (static_cast<std::int32_t>(deadline - due_) >= 0) {
    const std::uint32_t ticks = (deadline - due_) / Timer1Interval + 1;
    Ran(ticks);
    due_ += ticks * Timer1Interval;
  }
  Advance(deadline - now_);
}

void HeadlessFace::Pause(int rounds, int sleepMs) {
  if (rounds <= 0) return;
  const auto n = static_cast<std::uint32_t>(rounds);
  // Most pauses are short, and the timer falls due after their last round: time only passes.
  if (sleepMs > 0 && static_cast<std::int64_t>(static_cast<std::int32_t>(due_ - now_)) >
                         static_cast<std::int64_t>(rounds - 1) * sleepMs) {
    Advance(static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(sleepMs));
    return;
  }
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
  Ran(ticks);
  Advance(static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(sleepMs > 0 ? sleepMs : 0));
  if (paying_ == TimerPayment::AtPauses) CatchUpTimer();
}

std::int64_t HeadlessFace::CurrentSeconds() { return startSeconds_ + static_cast<std::int64_t>(elapsed_ / 1000); }

void HeadlessFace::CatchUpTimer() {
  if (paying_ == TimerPayment::AtPauses && m_.TimerRunsOwed != 0) m_.PayTimerRuns();
}

void HeadlessFace::Ran(std::uint64_t runs) {
  runs_ += runs;
  // Outside a play period the timer draws nothing.
  if (m_.Playing == 1) m_.TimerRunsOwed += static_cast<std::uint32_t>(runs);
}

}  // namespace velmora
