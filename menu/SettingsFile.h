#pragma once
// Where the settings file lives, and the claim one copy of the program holds on it while it
// runs, so that a second copy cannot overwrite the first one's players.

#include <optional>
#include <string>

#include "platform/FileLock.h"
#include "platform/Types.h"

namespace velmora {

// "Velmora.ini" in the user's data folder ($XDG_DATA_HOME/velmora/).
std::string SettingsFilePath();
// Where the file was kept before it moved to the user's data folder: beside the program.
std::string SettingsFileBesideProgram();

// The scale of the program's windows, kept in a section of its own ("Display", key
// "Scale") for every player alike; 0 when the player has not chosen one yet.
int ReadDisplayScale(const std::string& iniPath);
// One whole write of the settings file, which keeps everything else in it.
void SaveDisplayScale(const std::string& iniPath, int scale);

// Where the player left the windows, in the screen's pixels (the client area's top-left
// corner), and whether the data window was open; kept in the same section. A window the run
// did not show has no place here, and the one kept from before stays.
struct WindowPlaces {
  std::optional<TPoint> Menu, Machine, Data;
  std::optional<bool> DataOpen;
};
WindowPlaces ReadWindowPlaces(const std::string& iniPath);
// One whole write of the settings file, as for the scale.
void SaveWindowPlaces(const std::string& iniPath, const WindowPlaces& places);

class SettingsFileClaim {
 public:
  // Makes the file's folder when it is missing and takes the lock beside the file
  // ("Velmora.ini.lock"). Once the lock is held, it removes the temporary files an earlier
  // run left when it was stopped in the middle of a save, and, while there is no settings
  // file yet, takes over a copy of the one an older version (or a portable copy) kept
  // beside the program, which stays as it was. When another copy holds the lock, nothing
  // of the file is touched.
  SettingsFileClaim(const std::string& iniPath, const std::string& earlierPath);

  bool HeldElsewhere() const { return lock_.state() == TFileLock::State::HeldElsewhere; }
  // The lock file cannot be made, in a read-only folder say: the program runs unguarded
  // (and its saves there fail visibly).
  bool Unguarded() const { return lock_.state() == TFileLock::State::Unavailable; }
  const std::string& LockPath() const { return lock_.path(); }
  // The file beside the program was copied in by this claim.
  bool TookOverEarlierFile() const { return tookOver_; }

 private:
  TFileLock lock_;
  bool tookOver_ = false;
};

}  // namespace velmora
