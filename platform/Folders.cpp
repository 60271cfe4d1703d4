#include "platform/Folders.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#if defined(__unix__) || defined(__APPLE__)
#include <pwd.h>
#include <unistd.h>
#endif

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

std::string WithSeparator(const fs::path& folder) {
  std::string text = folder.string();
  if (text.empty() || text.back() != fs::path::preferred_separator) text += fs::path::preferred_separator;
  return text;
}

const char* Variable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

std::string HomeFolder() {
  if (const char* home = Variable("HOME")) return home;
#if defined(__unix__) || defined(__APPLE__)
  if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && *user->pw_dir) return user->pw_dir;
#endif
  return {};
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
  const fs::path program(ProgramFolder());
  std::error_code error;
  const fs::path installed = (program / VELMORA_DATA_FROM_PROGRAM).lexically_normal();
  if (fs::is_directory(installed, error)) return WithSeparator(installed);
  return WithSeparator(program);
}

std::string UserDataFolder() {
  if (!Set().UserData.empty()) return Set().UserData;
#if defined(_WIN32)
  char* path = SDL_GetPrefPath(nullptr, "velmora");
  if (!path) throw std::runtime_error(std::string("cannot find a folder for the player records: ") + SDL_GetError());
  std::string folder = path;
  SDL_free(path);
  return folder;
#else
  // A relative XDG_DATA_HOME is to be ignored, as the base directory rules say.
  if (const char* data = Variable("XDG_DATA_HOME"); data && fs::path(data).is_absolute())
    return WithSeparator(fs::path(data) / "velmora");
  const std::string home = HomeFolder();
  if (home.empty())
    throw std::runtime_error("cannot find a folder for the player records: neither XDG_DATA_HOME nor HOME is set");
  return WithSeparator(fs::path(home) / ".local" / "share" / "velmora");
#endif
}

void SetFolders(const std::string& program, const std::string& data, const std::string& userData) {
  Set() = Overrides{program, data, userData};
}

}  // namespace velmora
