#pragma once
// Opens a document in the desktop's own viewer, as the shell's "open" does.

#include <string>

namespace velmora {

// Returns false, and does nothing else, when the file is missing or nothing can open it.
bool OpenDocument(const std::string& path);

}  // namespace velmora
