/*
 * Registers each object with the application for its lifetime and turns pending requests into one
 * call.
 */
#include "platform/DeferredCall.h"

#include "platform/Application.h"

namespace velmora {

TDeferredCall::TDeferredCall(TComponent* owner) : TComponent(owner) { TApplication::RegisterDeferredCall(this); }

TDeferredCall::~TDeferredCall() { TApplication::UnregisterDeferredCall(this); }

void TDeferredCall::RunIfRequested() {
  if (!requested_ || running_) return;
  // Cleared first, so a Request made inside OnCall stays pending for a later run.
  requested_ = false;
  if (!OnCall) return;
  running_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{running_};
  OnCall(this);
}

}  // namespace velmora
