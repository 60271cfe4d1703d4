#pragma once
// A timer that calls OnTimer from the message pump every Interval milliseconds.
// It fires at most once per due time, never catches up missed ticks, and is not
// re-entered by itself while its handler runs.

#include <cstdint>
#include <functional>

#include "platform/Types.h"

namespace velmora {

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner = nullptr, std::uint32_t interval = 1000, bool enabled = true);
  ~TTimer() override;
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  std::function<void(TObject* sender)> OnTimer;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  std::uint32_t Interval() const { return interval_; }
  void SetInterval(std::uint32_t interval);

  // For the message pump.
  bool IsDue(std::uint32_t now) const;
  std::uint32_t DueTime() const { return due_; }
  bool Running() const { return running_; }
  void Fire(std::uint32_t now);

 private:
  void Restart();

  std::uint32_t interval_;
  bool enabled_;
  bool running_ = false;
  std::uint32_t due_ = 0;
};

}  // namespace velmora
