#pragma once
// The folders the program's files live in; every one is given with a trailing separator.
//
// - the program folder: where the executable is;
// - the data folder: the sounds and the help page, beside the executable in a build tree,
//   and in <prefix>/share/velmora when installed (found from the executable's place, so
//   whatever the current folder is);
// - the user's data folder: the player records, $XDG_DATA_HOME/velmora/ (by default
//   ~/.local/share/velmora/). It may not exist yet.

#include <string>

namespace velmora {

std::string ProgramFolder();
std::string DataFolder();
// Throws when neither XDG_DATA_HOME nor a home folder can be found.
std::string UserDataFolder();

// Tests give every run folders of their own; empty strings go back to the real ones.
void SetFolders(const std::string& program, const std::string& data, const std::string& userData);

}  // namespace velmora
