#include "platform/Signals.h"

#include <atomic>
#include <csignal>
#include <iterator>

namespace velmora {

namespace {

// Only lock-free atomics may be touched in a signal handler.
std::atomic<int> pendingSignals{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnEndSignal(int) { pendingSignals.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

#if defined(__unix__) || defined(__APPLE__)

namespace {
constexpr int EndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction earlier[std::size(EndSignals)];
bool caught = false;
}  // namespace

void CatchEndSignals() {
  if (caught) return;
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a blocking wait returns at once to take the request up
  for (std::size_t i = 0; i < std::size(EndSignals); ++i) sigaction(EndSignals[i], &action, &earlier[i]);
  caught = true;
}

void ReleaseEndSignals() {
  if (!caught) return;
  for (std::size_t i = 0; i < std::size(EndSignals); ++i) sigaction(EndSignals[i], &earlier[i], nullptr);
  caught = false;
}

#else

void CatchEndSignals() {
  std::signal(SIGINT, OnEndSignal);
  std::signal(SIGTERM, OnEndSignal);
}

void ReleaseEndSignals() {
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

#endif

bool TakeEndSignal() {
  int pending = pendingSignals.load(std::memory_order_relaxed);
  while (pending > 0)
    if (pendingSignals.compare_exchange_weak(pending, pending - 1, std::memory_order_relaxed)) return true;
  return false;
}

}  // namespace velmora
