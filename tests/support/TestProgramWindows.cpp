// What every Windows test program does before its tests run.
//
// Wine ends a Windows program that crashed with exit status 0 once its debugger has shown the
// crash, and ctest would count the test passed (real Windows may instead wait on a crash
// dialog). Every Windows test program ends a crash itself: a line on standard error, and a
// failing exit status.
//
// Its standard output is unbuffered: a program that ends early keeps what it printed, and one
// that printed nothing at all never reached its main (cmake/run-under-wine.sh relies on it).
#include <windows.h>

#include <cstdio>

namespace {

constexpr UINT CrashedStatus = 3;  // as abort() ends

LONG WINAPI EndTheCrashedProgram(EXCEPTION_POINTERS* crash) {
  std::fprintf(stderr, "crashed: exception 0x%08lx at %p\n", crash->ExceptionRecord->ExceptionCode,
               crash->ExceptionRecord->ExceptionAddress);
  std::fflush(stderr);
  ::TerminateProcess(::GetCurrentProcess(), CrashedStatus);
  return EXCEPTION_EXECUTE_HANDLER;
}

const bool crashesEndTheProgram = (::SetUnhandledExceptionFilter(EndTheCrashedProgram), true);
const bool outputUnbuffered = (std::setvbuf(stdout, nullptr, _IONBF, 0), true);

}  // namespace
