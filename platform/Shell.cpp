/*
 * Passes a document's absolute path to StartOpening if it is an existing regular file; otherwise,
 * as for a directory, calls onFailure if set.
 */
#include "platform/Shell.h"

#include <filesystem>

#include "platform/Paths.h"
#include "platform/ShellSystem.h"

namespace velmora {

// Returned by reference, so SetDocumentOpener overwrites the one shared string.
std::string& OpenerProgram() {
  static std::string program = "xdg-open";
  return program;
}

void OpenDocument(const std::string& path, std::function<void()> onFailure) {
  std::error_code error;
  const auto full = std::filesystem::absolute(PathOf(path), error);
  if (error || !std::filesystem::is_regular_file(full, error)) {
    if (onFailure) onFailure();
    return;
  }
  StartOpening(full, std::move(onFailure));
}

void SetDocumentOpener(const std::string& program) { OpenerProgram() = program; }

}  // namespace velmora
