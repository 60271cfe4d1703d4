#include "platform/Shell.h"

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/ShellSystem.h"

namespace velmora {

namespace {

// An opener that has not ended yet, and what to do if it ends having failed.
struct Opening {
  std::unique_ptr<StartedOpener> Opener;
  std::uint32_t StartedMs;
  std::function<void()> OnFailure;
};
std::vector<Opening>& Openings() {
  static std::vector<Opening> openings;
  return openings;
}
// After this long the opener has found a viewer (xdg-open runs some browsers in the
// foreground, and their ends say nothing about the page).
constexpr std::uint32_t FailureWindowMs = 10'000;

}  // namespace

// Returned by reference, so SetDocumentOpener overwrites the one shared string.
std::string& OpenerProgram() {
  static std::string program = "xdg-open";
  return program;
}

std::string FileUrl(const std::string& absolutePath) { return "file://" + absolutePath; }

void OpenDocument(const std::string& path, std::function<void()> onFailure) {
  std::error_code error;
  const auto full = std::filesystem::absolute(PathOf(path), error);
  std::unique_ptr<StartedOpener> opener;
  if (!error && std::filesystem::is_regular_file(full, error)) opener = StartOpener(full);
  if (!opener) {
    if (onFailure) onFailure();
    return;
  }
  Openings().push_back({std::move(opener), timeGetTime(), std::move(onFailure)});
}

void CheckDocumentOpeners() {
  auto& openings = Openings();
  for (std::size_t i = 0; i < openings.size();) {
    const OpenerState state = openings[i].Opener->State();
    if (state == OpenerState::Running) {
      ++i;
      continue;
    }
    // Out of the list first: the failure's box pumps messages, which come back here.
    const Opening opening = std::move(openings[i]);
    openings.erase(openings.begin() + static_cast<std::ptrdiff_t>(i));
    const bool inTime = timeGetTime() - opening.StartedMs < FailureWindowMs;
    if (state == OpenerState::Failed && inTime && opening.OnFailure) opening.OnFailure();
  }
}

void SetDocumentOpener(const std::string& program) { OpenerProgram() = program; }

}  // namespace velmora
