#include "menu/SettingsFile.h"

#include "menu/Members.h"
#include "platform/Application.h"
#include "platform/AtomicFile.h"

namespace velmora {

std::string SettingsFilePath() { return Application->ProgramFolder() + SettingsFileName; }

// The lock sits beside the file the path leads to, so two links to one file share it.
SettingsFileClaim::SettingsFileClaim(const std::string& iniPath) : lock_(FollowLinks(iniPath) + ".lock") {
  if (lock_.state() == TFileLock::State::Held) RemoveLeftoverTemporaryFiles(iniPath);
}

}  // namespace velmora
