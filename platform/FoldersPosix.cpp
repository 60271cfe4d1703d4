/*
 * Builds the user data path from the environment, falling back to the home folder and, for that,
 * to the password database; it creates no folder.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/Folders.h"

namespace velmora {

namespace {

// A variable set to nothing counts as unset, so an empty HOME still reaches the password database.
const char* Variable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

std::string HomeFolder() {
  if (const char* home = Variable("HOME")) return home;
  if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && *user->pw_dir) return user->pw_dir;
  return {};
}

}  // namespace

// With XDG_DATA_HOME=/data the result is "/data/velmora/".
std::string StandardUserDataFolder() {
  namespace fs = std::filesystem;
  // A relative XDG_DATA_HOME is to be ignored, as the base directory rules say.
  if (const char* data = Variable("XDG_DATA_HOME"); data && fs::path(data).is_absolute())
    return WithSeparator(fs::path(data) / "velmora");
  const std::string home = HomeFolder();
  if (home.empty())
    throw std::runtime_error("cannot find a folder for the player records: neither XDG_DATA_HOME nor HOME is set");
  return WithSeparator(fs::path(home) / ".local" / "share" / "velmora");
}

}  // namespace velmora
