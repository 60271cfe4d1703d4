#pragma once
// Where the settings file lives, and the claim one copy of the program holds on it while it
// runs, so that a second copy cannot overwrite the first one's players.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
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

// Whether the menu window plays its music: one switch for every player alike, kept in the
// same section (the menu plays before a player is chosen, and on while rows are chosen); on
// until a player switches it off.
bool ReadMenuMusic(const TIniFile& ini);
// One whole write of the settings file: the menu music's switch.
void SaveMenuMusic(const std::string& iniPath, bool on);

// Where the player left the windows, in the screen's pixels (the client area's top-left
// corner), whether the data window was open, and whether it follows the machine or stays where
// the player put it; kept in the same section. A window the run did not show has no place
// here, and the one kept from before stays.
struct WindowPlaces {
  std::optional<TPoint> Menu, Machine, Data;
  std::optional<bool> DataOpen, DataFollows;
};
WindowPlaces ReadWindowPlaces(const TIniFile& ini);
// One whole write of the settings file: the places, and the scale when one is given.
void SaveWindowPlaces(const std::string& iniPath, const WindowPlaces& places, std::optional<int> scale = std::nullopt);

// The claim holds two locks: the lock file beside the settings file, which keeps a second copy
// out even before there is a file, and the file's own lock, which keeps out a copy that comes
// by another name of the same file (a hard link, in another data folder say). A save renames a
// new file into place, so the claim locks each new file before it takes the name, and keeps
// the locks on the replaced files that another name still leads to.
class SettingsFileClaim {
 public:
  // Makes the file's folder when it is missing and takes the locks. Once they are held, it
  // removes the temporary files an earlier run left when it was stopped in the middle of a
  // save, and, while there is no settings file yet, takes over a copy of the one an older
  // version (or a portable copy) kept beside the program, which stays as it was; not one over
  // the size limit, which the program would not read. When another copy holds either lock,
  // nothing of the file is touched.
  SettingsFileClaim(const std::string& iniPath, const std::string& earlierPath);
  SettingsFileClaim(const SettingsFileClaim&) = delete;
  SettingsFileClaim& operator=(const SettingsFileClaim&) = delete;

  bool HeldElsewhere() const { return heldElsewhere_; }
  // Neither lock could be taken: the lock file cannot be made (a read-only folder, say) and
  // there is no file to lock yet, or it cannot be locked. Nothing keeps a second copy out
  // until a save makes a file the claim can lock.
  bool Unguarded() const { return !heldElsewhere_ && lock_.state() != TFileLock::State::Held && files_.empty(); }
  const std::string& LockPath() const { return lock_.path(); }
  // The file beside the program was copied in by this claim.
  bool TookOverEarlierFile() const { return tookOver_; }

 private:
  void LockTheFile(const std::string& iniPath);
  void Renaming(const std::string& iniPath, const std::string& temporary);
  void Renamed(bool replaced);

  TFileLock lock_;
  bool heldElsewhere_ = false;
  // The locks on the file the path names (the last) and on the files it named before that
  // another name still leads to.
  std::vector<std::unique_ptr<TFileIdentityLock>> files_;
  // The new file of the save in progress, and whether the file it replaces keeps no name.
  std::unique_ptr<TFileIdentityLock> incoming_;
  bool replacingTheOnlyName_ = false;
  std::optional<TReplaceWatch> watch_;
  bool tookOver_ = false;
};

}  // namespace velmora
