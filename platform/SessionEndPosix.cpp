#include "platform/SessionEnd.h"

namespace velmora {

// The session's end arrives as a signal, caught for the whole program.
void WatchSessionEnd(SDL_Window*) {}

}  // namespace velmora
