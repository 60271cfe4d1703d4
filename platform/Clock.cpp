/*
 * Holds the one clock that the program's time calls go through, with a real and a virtual version
 * of it. Installed starts with a real clock and InstallClock swaps it, which may destroy the old
 * one, so a reference from CurrentClock should not be kept across a swap.
 */
#include "platform/Clock.h"

#include <SDL.h>

#include <chrono>

namespace velmora {

namespace {
std::shared_ptr<Clock>& Installed() {
  static std::shared_ptr<Clock> clock = std::make_shared<RealClock>();
  return clock;
}
}  // namespace

void InstallClock(std::shared_ptr<Clock> clock) {
  Installed() = clock ? std::move(clock) : std::make_shared<RealClock>();
}

Clock& CurrentClock() { return *Installed(); }

std::uint32_t RealClock::Milliseconds() {
  using namespace std::chrono;
  // The steady clock's starting point is arbitrary, so only differences between readings mean
  // something.
  return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void RealClock::Sleep(std::uint32_t ms) { SDL_Delay(ms); }

std::int64_t RealClock::Seconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void RealClock::WaitForEvent(std::uint32_t timeoutMs) {
  if (timeoutMs == 0) return;
  // Given a null event, SDL leaves the event in the queue.
  SDL_WaitEventTimeout(nullptr, static_cast<int>(timeoutMs));
}

// Whole seconds only: 1999 ms elapsed adds 1.
std::int64_t VirtualClock::Seconds() { return epochSeconds_ + static_cast<std::int64_t>(elapsed_ / 1000); }

void VirtualClock::WaitForEvent(std::uint32_t timeoutMs) {
  SDL_PumpEvents();
  // SDL's poll marker is no event of ours: it must not keep virtual time from moving.
  const int pending = SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_POLLSENTINEL - 1) +
                      SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_POLLSENTINEL + 1, SDL_LASTEVENT);
  if (pending > 0) return;
  Advance(timeoutMs);
}

}  // namespace velmora
