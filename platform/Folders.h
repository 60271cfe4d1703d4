#pragma once
// The folders the program's files live in; every one is given with a trailing separator.
//
// - the program folder: where the executable is;
// - the data folder: the sounds and the help page, beside the executable in a build tree,
//   and in <prefix>/share/velmora when installed (found from the executable's place, so
//   whatever the current folder is);
// - the user's data folder: the player records, $XDG_DATA_HOME/velmora/ (by default
//   ~/.local/share/velmora/) on Linux, %APPDATA%\Velmora\ on Windows. It may not exist yet.

#include <filesystem>
#include <string>

namespace velmora {

std::string ProgramFolder();
std::string DataFolder();
// Throws when the system gives no folder for it (no XDG_DATA_HOME and no home folder).
std::string UserDataFolder();
// The system's own user data folder, whatever the tests set (one file per system).
std::string StandardUserDataFolder();
// The folder as UTF-8 text with its trailing separator.
std::string WithSeparator(const std::filesystem::path& folder);

// Tests give every run folders of their own; empty strings go back to the real ones.
void SetFolders(const std::string& program, const std::string& data, const std::string& userData);

}  // namespace velmora
