#pragma once
// Paths at the system's boundary. The program keeps every path as UTF-8 text; a system whose
// file names are UTF-16 (Windows) gets them converted here, where a plain narrow string would
// be read in the machine's code page and lose a Japanese user folder.

#include <filesystem>
#include <string>

namespace velmora {

std::filesystem::path PathOf(const std::string& utf8);
std::string Utf8Of(const std::filesystem::path& path);

}  // namespace velmora
