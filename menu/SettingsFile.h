#pragma once
// Where the settings file lives, and the claim one copy of the program holds on it while it
// runs, so that a second copy cannot overwrite the first one's players.

#include <string>

#include "platform/FileLock.h"

namespace velmora {

// The settings file "Velmora.ini" beside the program.
std::string SettingsFilePath();

class SettingsFileClaim {
 public:
  // Takes the lock beside the file ("Velmora.ini.lock"); once held, removes the temporary
  // files an earlier run left when it was stopped in the middle of a save. When another
  // copy holds the lock, nothing of the file is touched.
  explicit SettingsFileClaim(const std::string& iniPath);

  bool HeldElsewhere() const { return lock_.state() == TFileLock::State::HeldElsewhere; }
  // The lock file cannot be made, in a read-only folder say: the program runs unguarded
  // (and its saves there fail visibly).
  bool Unguarded() const { return lock_.state() == TFileLock::State::Unavailable; }
  const std::string& LockPath() const { return lock_.path(); }

 private:
  TFileLock lock_;
};

}  // namespace velmora
