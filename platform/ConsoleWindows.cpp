/*
 * Checks for a terminal and sets binary output through Windows' C runtime file descriptors.
 */
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/Console.h"

namespace velmora {

bool StandardErrorIsTerminal() { return ::_isatty(::_fileno(stderr)) != 0; }

void WriteStandardOutputAsIs() { ::_setmode(::_fileno(stdout), _O_BINARY); }

}  // namespace velmora
