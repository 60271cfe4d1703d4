#include <csignal>
#include <iterator>

#include "platform/Signals.h"

namespace velmora {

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

}  // namespace velmora
