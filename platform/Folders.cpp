/*
 * Works out the program, data and user data folders as UTF-8 text. Each lookup first takes the
 * override kept by SetFolders and otherwise finds the real folder; the data folder is derived from
 * the program folder. Results are not cached, so a new override counts from the next call.
 */
#include "platform/Folders.h"

#include <SDL.h>

#include <filesystem>

#include "platform/Paths.h"

// Where the installed data lies relative to the installed executable ("../share/velmora");
// the build sets it from its install folders.
#ifndef VELMORA_DATA_FROM_PROGRAM
#define VELMORA_DATA_FROM_PROGRAM "../share/velmora"
#endif

namespace velmora {

namespace {

namespace fs = std::filesystem;

struct Overrides {
  std::string Program, Data, UserData;
};
Overrides& Set() {
  static Overrides overrides;
  return overrides;
}

}  // namespace

std::string ProgramFolder() {
  if (!Set().Program.empty()) return Set().Program;
  char* base = SDL_GetBasePath();
  std::string folder = base ? base : "./";
  SDL_free(base);
  return folder;
}

std::string DataFolder() {
  if (!Set().Data.empty()) return Set().Data;
  const fs::path program = PathOf(ProgramFolder());
  std::error_code error;
  // From /usr/bin/ the default gives /usr/share/velmora. If that is no directory, or cannot be
  // checked, the program folder serves instead.
  const fs::path installed = (program / VELMORA_DATA_FROM_PROGRAM).lexically_normal();
  if (fs::is_directory(installed, error)) return WithSeparator(installed);
  return WithSeparator(program);
}

std::string UserDataFolder() {
  if (!Set().UserData.empty()) return Set().UserData;
  return StandardUserDataFolder();
}

std::string WithSeparator(const fs::path& folder) {
  std::string text = Utf8Of(folder);
  if (text.empty() || text.back() != static_cast<char>(fs::path::preferred_separator))
    text += static_cast<char>(fs::path::preferred_separator);
  return text;
}

// Overrides are returned as given, so callers must supply the trailing separator themselves.
void SetFolders(const std::string& program, const std::string& data, const std::string& userData) {
  Set() = Overrides{program, data, userData};
}

}  // namespace velmora
