#pragma once
// Errors the window system answers the program's requests with. Under a window manager a
// window's frame belongs to the manager, which destroys it when the window is hidden: a request
// SDL makes about it a moment later (placing a window shown and hidden in quick succession,
// say) is answered with an error, and on X11 the default handler of such errors ends the
// program on the spot, with no box and nothing saved. Such an error concerns a window that is
// already gone, so it is noted and the program goes on.

namespace velmora {

// From here on (once the window system is started) the window system's errors are counted and
// the first is told on standard error; none ends the program.
void SurviveWindowSystemErrors();

// The errors counted so far.
int WindowSystemErrorCount();

}  // namespace velmora
