#pragma once
// The system's half of opening a document (one file per system): the desktop's opener
// program on Linux, the shell's "open" on Windows.

#include <filesystem>
#include <functional>
#include <string>

namespace velmora {

// Hands the existing file to the system's opener; onFailure as OpenDocument says.
void StartOpening(const std::filesystem::path& file, std::function<void()> onFailure);
// The opener program the tests chose, where the system runs one.
std::string& OpenerProgram();

}  // namespace velmora
