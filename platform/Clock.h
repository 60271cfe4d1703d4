#pragma once
// Every reading of time and every sleep goes through one clock object, so tests can
// replace real time by virtual time that moves only when the program sleeps or waits.

#include <cstdint>
#include <memory>

namespace velmora {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint32_t Milliseconds() = 0;  // wraps like a 32-bit millisecond counter
  virtual void Sleep(std::uint32_t ms) = 0;
  virtual std::int64_t Seconds() = 0;  // wall-clock time in whole seconds
  // Returns when an input event is pending or after timeoutMs, whichever comes first.
  virtual void WaitForEvent(std::uint32_t timeoutMs) = 0;
};

class RealClock : public Clock {
 public:
  std::uint32_t Milliseconds() override;
  void Sleep(std::uint32_t ms) override;
  std::int64_t Seconds() override;
  void WaitForEvent(std::uint32_t timeoutMs) override;
};

// Time stands still until the program sleeps or waits; a wait with nothing pending
// jumps straight to its timeout.
class VirtualClock : public Clock {
 public:
  explicit VirtualClock(std::uint32_t startMs = 1000, std::int64_t startSeconds = 1'700'000'000)
      : now_(startMs), epochSeconds_(startSeconds) {}
  std::uint32_t Milliseconds() override { return now_; }
  void Sleep(std::uint32_t ms) override { Advance(ms); }
  std::int64_t Seconds() override;
  void WaitForEvent(std::uint32_t timeoutMs) override;
  void Advance(std::uint32_t ms) {
    now_ += ms;
    elapsed_ += ms;
  }

 private:
  std::uint32_t now_;
  std::uint64_t elapsed_ = 0;
  std::int64_t epochSeconds_;
};

// Installs the clock used from now on (the real one when none is installed).
void InstallClock(std::shared_ptr<Clock> clock);
Clock& CurrentClock();

// The program's names for the clock services.
inline std::uint32_t timeGetTime() { return CurrentClock().Milliseconds(); }
inline void Sleep(std::uint32_t ms) { CurrentClock().Sleep(ms); }
inline std::int64_t CurrentTimeSeconds() { return CurrentClock().Seconds(); }

}  // namespace velmora
