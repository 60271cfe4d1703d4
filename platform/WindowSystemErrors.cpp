#include "platform/WindowSystemErrors.h"

#include <atomic>
#include <cstdio>

#ifdef VELMORA_X11
#include <X11/Xlib.h>
#endif

namespace velmora {

namespace {

std::atomic<int> counted{0};

#ifdef VELMORA_X11
// Called by Xlib for every error the server sends; returning goes on with the program. It must
// not make a request of its own.
int NoteError(Display* display, XErrorEvent* error) {
  if (counted++ == 0) {
    char text[160] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "velmora: the window system refused a request (%s, request %d.%d); going on\n", text,
                 static_cast<int>(error->request_code), static_cast<int>(error->minor_code));
  }
  return 0;
}
#endif

}  // namespace

void SurviveWindowSystemErrors() {
#ifdef VELMORA_X11
  // In place of SDL's, which puts the screen's mode back and then ends the program; the
  // short-lived handlers SDL sets around requests it expects to fail give way to this one again.
  XSetErrorHandler(NoteError);
#endif
}

int WindowSystemErrorCount() { return counted.load(); }

}  // namespace velmora
