#pragma once
// The signals that ask a program to end: SIGINT (Ctrl+C), SIGTERM (kill, shutdown), SIGHUP
// (the terminal closed, the session logged out) and SIGQUIT (Ctrl+\). While caught, each
// becomes a request that the application's message pump takes up as a close request, so
// the program ends the orderly way, with its records saved.

namespace velmora {

// Catches the four signals, until ReleaseEndSignals puts the earlier handlers back.
void CatchEndSignals();
void ReleaseEndSignals();
// True once for every arrival of one of them since the last call.
bool TakeEndSignal();
// The signal handler (one file per system catches the signals it has).
extern "C" void OnEndSignal(int);

}  // namespace velmora
