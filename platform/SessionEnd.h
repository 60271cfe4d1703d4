#pragma once
// The end of the user's session (log-off, shut-down) ends the program the orderly way, its
// records saved, before the system takes the program down. On Linux the session's end comes
// as SIGHUP or SIGTERM (Signals.h); on Windows as window messages, which every window of the
// program watches.

struct SDL_Window;

namespace velmora {

// Watches the window for the session's end (one file per system).
void WatchSessionEnd(SDL_Window* window);

}  // namespace velmora
