#pragma once
// The system's half of the whole-file replacement (one file per system) and what it shares
// with the common half.

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/AtomicFile.h"

namespace velmora {

// Writes the bytes to a new temporary file beside the target, puts them on the disk and
// renames the file over the target, calling Reached at each step. On failure the target
// is as it was and no temporary file is left.
std::error_code ReplaceWhole(const std::filesystem::path& target, const std::string& bytes);

void Reached(ReplaceStep step);
// Tell the target's watches that the temporary file is renamed over it next, and whether it was.
void TellRenaming(const std::filesystem::path& target, const std::filesystem::path& temporary);
void TellRenamed(const std::filesystem::path& target, bool replaced);
// A new name beside the target that no earlier replacement used.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& target);
std::filesystem::path FolderOf(const std::filesystem::path& file);

}  // namespace velmora
