#include <unistd.h>

#include <cstdio>

#include "platform/Console.h"

namespace velmora {

bool StandardErrorIsTerminal() { return ::isatty(::fileno(stderr)) != 0; }

// POSIX streams never translate line ends.
void WriteStandardOutputAsIs() {}

}  // namespace velmora
