#pragma once
// The modal message box window.

#include "platform/Application.h"

namespace velmora {

// Shows the box and waits, with timers and painting going on, until it is answered.
int RunMessageBox(const MessageBoxRequest& request);

// A fatal error, shown where a display exists: in the program's own box, or, where that
// cannot be drawn (no font of ours), in the window system's plain box. Nothing without a display.
void ShowFatalError(const std::string& title, const std::string& text);

}  // namespace velmora
