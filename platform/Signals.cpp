#include "platform/Signals.h"

#include <atomic>

namespace velmora {

namespace {

// Only lock-free atomics may be touched in a signal handler.
std::atomic<int> pendingSignals{0};
static_assert(std::atomic<int>::is_always_lock_free);

}  // namespace

extern "C" void OnEndSignal(int) { pendingSignals.fetch_add(1, std::memory_order_relaxed); }

bool TakeEndSignal() {
  int pending = pendingSignals.load(std::memory_order_relaxed);
  while (pending > 0)
    if (pendingSignals.compare_exchange_weak(pending, pending - 1, std::memory_order_relaxed)) return true;
  return false;
}

}  // namespace velmora
