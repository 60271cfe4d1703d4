#pragma once
// Work that events may ask for many times in a row and that is done once for all of them:
// asked for any number of times while the message pump dispatches the events waiting, it runs
// once, right after them. A window that a key shows and hides follows the presses this way
// however fast they come, where showing or hiding it for each one would take the window system
// longer than the presses take.

#include <functional>

#include "platform/Types.h"

namespace velmora {

class TDeferredCall : public TComponent {
 public:
  explicit TDeferredCall(TComponent* owner = nullptr);
  ~TDeferredCall() override;
  TDeferredCall(const TDeferredCall&) = delete;
  TDeferredCall& operator=(const TDeferredCall&) = delete;

  std::function<void(TObject* sender)> OnCall;

  // OnCall runs once at the end of the message pump's pass, however often this is asked.
  void Request() { requested_ = true; }
  bool Requested() const { return requested_; }
  bool Running() const { return running_; }

  // For the message pump: runs OnCall when it was asked for and is not already running.
  void RunIfRequested();

 private:
  bool requested_ = false;
  bool running_ = false;
};

}  // namespace velmora
