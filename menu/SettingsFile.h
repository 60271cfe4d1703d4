#pragma once
// Where the settings file lives, and the claim one copy of the program holds on it while it
// runs, so that a second copy cannot overwrite the first one's players.

#include <functional>
#include <optional>
#include <string>

#include "platform/FileLock.h"
#include "platform/IniFile.h"
#include "platform/Types.h"

namespace velmora {

// "Velmora.ini" in the user's data folder ($XDG_DATA_HOME/velmora/).
std::string SettingsFilePath();
// Where the file was kept before it moved to the user's data folder: beside the program.
std::string SettingsFileBesideProgram();

// The settings file as the program found it at start, read and decoded once: the windows'
// scale and places and the five records are taken from it. A file over the size limit
// (TIniFile::SizeLimit) is not read: the program starts as on a first start and, while this
// object lives (the whole run), saves nothing into the file, which stays as it is.
class SettingsAtStart {
 public:
  explicit SettingsAtStart(const std::string& iniPath);
  ~SettingsAtStart();
  SettingsAtStart(const SettingsAtStart&) = delete;
  SettingsAtStart& operator=(const SettingsAtStart&) = delete;

  const TIniFile& File() const { return file_; }
  // The file is over the limit: the run leaves it alone.
  bool LeftAlone() const { return file_.TooLarge(); }

 private:
  const TIniFile file_;
};

// One whole, atomic write of the settings file with the changes made to what it holds now,
// which keeps everything else in it; nothing at all while the run leaves the file alone.
// A write the file system refuses throws std::runtime_error("<path> に書き込めません").
void ChangeSettingsFile(const std::string& iniPath, const std::function<void(TIniFile&)>& change);

// The scale of the program's windows, kept in a section of its own ("Display", key
// "Scale") for every player alike; 0 when the player has not chosen one yet.
int ReadDisplayScale(const TIniFile& ini);

// Where the player left the windows, in the screen's pixels (the client area's top-left
// corner), and whether the data window was open; kept in the same section. A window the run
// did not show has no place here, and the one kept from before stays.
struct WindowPlaces {
  std::optional<TPoint> Menu, Machine, Data;
  std::optional<bool> DataOpen;
};
WindowPlaces ReadWindowPlaces(const TIniFile& ini);
// One whole write of the settings file: the places, and the scale when one is given.
void SaveWindowPlaces(const std::string& iniPath, const WindowPlaces& places, std::optional<int> scale = std::nullopt);

class SettingsFileClaim {
 public:
  // Makes the file's folder when it is missing and takes the lock beside the file
  // ("Velmora.ini.lock"). Once the lock is held, it removes the temporary files an earlier
  // run left when it was stopped in the middle of a save, and, while there is no settings
  // file yet, takes over a copy of the one an older version (or a portable copy) kept
  // beside the program, which stays as it was; not one over the size limit, which the
  // program would not read. When another copy holds the lock, nothing of the file is touched.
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
