/*
 * Finds the settings file, reads and writes its display section, and holds the claim that keeps a
 * second running copy away. The saves here go through ChangeSettingsFile, which consults a
 * process-wide list of paths to leave alone; SettingsAtStart fills that list, so it must be made
 * before the first save and outlive the last. The claim watches file replacements, and Renaming
 * and Renamed keep its locks in step with the file the path names.
 */
#include "menu/SettingsFile.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "menu/Members.h"
#include "platform/Application.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

namespace velmora {

namespace {

namespace fs = std::filesystem;

// The source is read to its end before the target is touched, so a read error leaves the target as
// it was.
bool CopyWhole(const std::string& from, const std::string& to) {
  std::ifstream in(PathOf(from), std::ios::binary);
  if (!in) return false;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return !in.bad() && !ReplaceFileAtomically(to, bytes);
}

// The lock sits beside the file the path leads to, so two links to one file share it.
std::string LockPathOf(const std::string& iniPath) {
  // The folder has to exist before the lock file can be made in it, and this runs while lock_ is
  // being initialised, ahead of the claim's constructor body.
  MakeFolderFor(iniPath);
  return FollowLinks(iniPath) + ".lock";
}

}  // namespace

std::string SettingsFilePath() { return UserDataFolder() + SettingsFileName; }

std::string SettingsFileBesideProgram() { return ProgramFolder() + SettingsFileName; }

namespace {

// The settings files the runs under way leave alone: an entry per run, as tests make several.
std::vector<std::string>& LeftAloneFiles() {
  static std::vector<std::string> paths;
  return paths;
}

bool LeftAloneThisRun(const std::string& iniPath) {
  const auto& paths = LeftAloneFiles();
  return std::find(paths.begin(), paths.end(), iniPath) != paths.end();
}

}  // namespace

SettingsAtStart::SettingsAtStart(const std::string& iniPath) : file_(iniPath) {
  if (LeftAlone()) LeftAloneFiles().push_back(iniPath);
}

SettingsAtStart::~SettingsAtStart() {
  if (!LeftAlone()) return;
  auto& paths = LeftAloneFiles();
  // Takes out one entry only, so another run on the same path keeps its own.
  if (const auto it = std::find(paths.begin(), paths.end(), file_.FileName()); it != paths.end()) paths.erase(it);
}

void ChangeSettingsFile(const std::string& iniPath, const std::function<void(TIniFile&)>& change) {
  if (LeftAloneThisRun(iniPath)) return;
  // The file is read afresh for each change, so keys written since the start survive the save.
  TIniFile ini(iniPath);
  change(ini);
  ini.UpdateFile();
}

namespace {
constexpr const char* DisplaySection = "Display";
constexpr const char* ScaleKey = "Scale";
constexpr const char* MenuMusicKey = "MenuMusic";
}  // namespace

bool ReadMenuMusic(const TIniFile& ini) { return ini.ReadBool(DisplaySection, MenuMusicKey, true); }

void SaveMenuMusic(const std::string& iniPath, bool on) {
  ChangeSettingsFile(iniPath, [&](TIniFile& ini) { ini.WriteBool(DisplaySection, MenuMusicKey, on); });
}

int ReadDisplayScale(const TIniFile& ini) {
  const int scale = ini.ReadInteger(DisplaySection, ScaleKey, 0);
  // A scale out of range counts as not chosen: 0, -1 and MaxScale + 1 all give 0.
  return scale >= 1 && scale <= TApplication::MaxScale ? scale : 0;
}

namespace {

// The keys of one window's place: "<Window>Left" and "<Window>Top".
struct PlaceKeys {
  const char* Left;
  const char* Top;
  std::optional<TPoint> WindowPlaces::*Place;
};
constexpr PlaceKeys Places[] = {{"MenuLeft", "MenuTop", &WindowPlaces::Menu},
                                {"MachineLeft", "MachineTop", &WindowPlaces::Machine},
                                {"DataLeft", "DataTop", &WindowPlaces::Data}};
constexpr const char* DataOpenKey = "DataOpen";
constexpr const char* DataFollowsKey = "DataFollows";
// A value no screen has, for a key that is missing or not a number.
constexpr std::int32_t NoPlace = INT32_MIN;

}  // namespace

WindowPlaces ReadWindowPlaces(const TIniFile& ini) {
  WindowPlaces places;
  for (const PlaceKeys& keys : Places) {
    const std::int32_t left = ini.ReadInteger(DisplaySection, keys.Left, NoPlace);
    const std::int32_t top = ini.ReadInteger(DisplaySection, keys.Top, NoPlace);
    // A place needs both keys. Negative numbers are valid: left -200 and top 40 give {-200, 40},
    // while left alone gives no place.
    if (left != NoPlace && top != NoPlace) places.*keys.Place = TPoint{left, top};
  }
  for (const auto& [key, flag] : {std::pair{DataOpenKey, &WindowPlaces::DataOpen},
                                  std::pair{DataFollowsKey, &WindowPlaces::DataFollows}}) {
    const std::int32_t value = ini.ReadInteger(DisplaySection, key, -1);
    // Only 0 and 1 count; a missing key reads as -1 and, like a 2, leaves the flag empty, which
    // differs from false.
    if (value == 0 || value == 1) places.*flag = value == 1;
  }
  return places;
}

void SaveWindowPlaces(const std::string& iniPath, const WindowPlaces& places, std::optional<int> scale) {
  ChangeSettingsFile(iniPath, [&](TIniFile& ini) {
    for (const PlaceKeys& keys : Places)
      if (const auto& place = places.*keys.Place) {
        ini.WriteInteger(DisplaySection, keys.Left, place->X);
        ini.WriteInteger(DisplaySection, keys.Top, place->Y);
      }
    if (places.DataOpen) ini.WriteBool(DisplaySection, DataOpenKey, *places.DataOpen);
    if (places.DataFollows) ini.WriteBool(DisplaySection, DataFollowsKey, *places.DataFollows);
    if (scale) ini.WriteInteger(DisplaySection, ScaleKey, *scale);
  });
}

SettingsFileClaim::SettingsFileClaim(const std::string& iniPath, const std::string& earlierPath)
    : lock_(LockPathOf(iniPath)) {
  heldElsewhere_ = lock_.state() == TFileLock::State::HeldElsewhere;
  // LockTheFile may set heldElsewhere_ itself, hence the second test after it.
  if (!heldElsewhere_) LockTheFile(iniPath);
  if (heldElsewhere_) return;
  // The watch is set before the copy below, so a file taken over is locked like any saved one. Its
  // callbacks hold this, so the claim must stay at one address.
  watch_.emplace(iniPath, TReplaceWatch::Calls{[this, iniPath](const std::string& temporary) { Renaming(iniPath, temporary); },
                                               [this](bool replaced) { Renamed(replaced); }});
  // Without a lock another copy may be in the middle of a save, and its temporary file must not be
  // removed.
  if (Unguarded()) return;
  RemoveLeftoverTemporaryFiles(iniPath);
  std::error_code error;
  // An error while looking for the file does not count as its absence, so nothing is copied over a
  // file that could not be examined.
  if (!fs::exists(PathOf(iniPath), error) && !error && fs::is_regular_file(PathOf(earlierPath), error) &&
      fs::file_size(PathOf(earlierPath), error) <= TIniFile::SizeLimit && !error)
    tookOver_ = CopyWhole(earlierPath, iniPath);
}

void SettingsFileClaim::LockTheFile(const std::string& iniPath) {
  auto file = std::make_unique<TFileIdentityLock>(iniPath);
  heldElsewhere_ = file->state() == TFileIdentityLock::State::HeldElsewhere;
  if (file->state() == TFileIdentityLock::State::Held) files_.push_back(std::move(file));
}

void SettingsFileClaim::Renaming(const std::string& iniPath, const std::string& temporary) {
  // Asked before the rename, since afterwards the path leads to the new file.
  replacingTheOnlyName_ = !files_.empty() && files_.back()->IsOnlyName(iniPath);
  incoming_ = std::make_unique<TFileIdentityLock>(temporary);
}

void SettingsFileClaim::Renamed(bool replaced) {
  // Moved out first, so a failed rename releases the new file's lock on return and leaves files_
  // unchanged.
  std::unique_ptr<TFileIdentityLock> incoming = std::move(incoming_);
  if (!replaced) return;
  if (replacingTheOnlyName_) files_.pop_back();  // nothing leads to the replaced file any more
  // The newest lock goes last, where Renaming looks for it. With A locked and B saved, files_
  // becomes {B}, or {A, B} when another name still leads to A.
  if (incoming && incoming->state() == TFileIdentityLock::State::Held) files_.push_back(std::move(incoming));
}

}  // namespace velmora
