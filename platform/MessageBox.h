#pragma once
// The modal message box window.

#include "platform/Application.h"

namespace velmora {

// Shows the box and waits, with timers and painting going on, until it is answered.
int RunMessageBox(const MessageBoxRequest& request);

}  // namespace velmora
