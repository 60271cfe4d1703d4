#pragma once
// The standard streams of a command-line program (one file per system). Free of SDL, so the
// statistics tool, which has no window, links it alone (velmora_os).

namespace velmora {

// Whether standard error is a terminal a person watches (a progress line is worth drawing).
bool StandardErrorIsTerminal();
// Standard output writes the bytes it is given: a report is the same file on every system
// (Windows' C runtime would otherwise write each "\n" as "\r\n").
void WriteStandardOutputAsIs();

}  // namespace velmora
