// Linked into every executable of the sanitizer build. The leak checker stays on for our
// code; these system libraries keep caches for the life of the process.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libX11.so\n"
         "leak:libxcb.so\n"
         "leak:libdbus-1.so\n"
         "leak:libSDL2-2.0.so\n"
         "leak:libasound.so\n"
         "leak:libpulse.so\n";
}

// The list above is known and expected: no summary of it on stderr, which the program's own
// messages must have to themselves.
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
