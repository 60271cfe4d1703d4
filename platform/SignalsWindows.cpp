#include <csignal>

#include "platform/Signals.h"

namespace velmora {

// Windows knows two of the signals, for a program started from a console; the session's end
// comes as window messages instead (SessionEnd.h).
void CatchEndSignals() {
  std::signal(SIGINT, OnEndSignal);
  std::signal(SIGTERM, OnEndSignal);
}

void ReleaseEndSignals() {
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

}  // namespace velmora
