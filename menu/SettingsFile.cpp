#include "menu/SettingsFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "menu/Members.h"
#include "platform/Application.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"

namespace velmora {

namespace {

namespace fs = std::filesystem;

bool CopyWhole(const std::string& from, const std::string& to) {
  std::ifstream in(fs::path(from), std::ios::binary);
  if (!in) return false;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return !in.bad() && !ReplaceFileAtomically(to, bytes);
}

// The lock sits beside the file the path leads to, so two links to one file share it.
std::string LockPathOf(const std::string& iniPath) {
  MakeFolderFor(iniPath);
  return FollowLinks(iniPath) + ".lock";
}

}  // namespace

std::string SettingsFilePath() { return UserDataFolder() + SettingsFileName; }

std::string SettingsFileBesideProgram() { return ProgramFolder() + SettingsFileName; }

namespace {
constexpr const char* DisplaySection = "Display";
constexpr const char* ScaleKey = "Scale";
}  // namespace

int ReadDisplayScale(const std::string& iniPath) {
  const int scale = TIniFile(iniPath).ReadInteger(DisplaySection, ScaleKey, 0);
  return scale >= 1 && scale <= TApplication::MaxScale ? scale : 0;
}

void SaveDisplayScale(const std::string& iniPath, int scale) {
  TIniFile ini(iniPath);
  ini.WriteInteger(DisplaySection, ScaleKey, scale);
  ini.UpdateFile();
}

SettingsFileClaim::SettingsFileClaim(const std::string& iniPath, const std::string& earlierPath)
    : lock_(LockPathOf(iniPath)) {
  if (lock_.state() != TFileLock::State::Held) return;
  RemoveLeftoverTemporaryFiles(iniPath);
  std::error_code error;
  if (!fs::exists(iniPath, error) && !error && fs::is_regular_file(earlierPath, error))
    tookOver_ = CopyWhole(earlierPath, iniPath);
}

}  // namespace velmora
