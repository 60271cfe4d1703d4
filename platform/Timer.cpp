/*
 * Keeps a timer's next due time on the millisecond clock. Construction registers the timer with
 * the application and destruction removes it; in between, the pump asks IsDue and then calls Fire.
 */
#include "platform/Timer.h"

#include "platform/Application.h"
#include "platform/Clock.h"

namespace velmora {

TTimer::TTimer(TComponent* owner, std::uint32_t interval, bool enabled)
    : TComponent(owner), interval_(interval), enabled_(enabled) {
  Restart();
  TApplication::RegisterTimer(this);
}

TTimer::~TTimer() { TApplication::UnregisterTimer(this); }

void TTimer::Restart() { due_ = timeGetTime() + (interval_ == 0 ? 1 : interval_); }

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled_) Restart();
}

void TTimer::SetInterval(std::uint32_t interval) {
  if (interval == interval_) return;
  interval_ = interval;
  Restart();
}

bool TTimer::IsDue(std::uint32_t now) const {
  // The signed difference survives the clock's wrap: with now 0xFFFFFFFE and due_ 5 it is -7, so
  // not yet due.
  return enabled_ && interval_ > 0 && !running_ && static_cast<std::int32_t>(now - due_) >= 0;
}

void TTimer::Fire(std::uint32_t now) {
  // The next tick counts from now: ticks missed while the program was busy are dropped.
  due_ = now + interval_;
  if (!OnTimer) return;
  running_ = true;
  // Clears running_ even when the handler throws; otherwise the timer would never be due again.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{running_};
  OnTimer(this);
}

}  // namespace velmora
