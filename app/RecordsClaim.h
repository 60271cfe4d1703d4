#pragma once
// What the claim on the settings file found at start, told to the player.

#include <string>

#include "menu/SettingsFile.h"
#include "platform/Application.h"

namespace velmora {

// Another copy runs on the same records: a box, and false, for this copy must not start.
// Nothing keeps a second copy out (the lock file cannot be made, and there is no file to lock
// yet): a box that says so, and true, for the one copy running loses nothing and the player
// may play on. The records taken over from beside the program are told on stderr.
bool MayStartOnTheRecords(TApplication& application, const SettingsFileClaim& claim, const std::string& iniPath);

}  // namespace velmora
