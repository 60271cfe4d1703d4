#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "platform/Clock.h"
#include "platform/Shell.h"
#include "platform/ShellSystem.h"

extern char** environ;

namespace velmora {

namespace {

// An opener that has not ended yet, and what to do if it ends having failed.
struct Opening {
  pid_t Pid;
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

void StartOpening(const std::filesystem::path& file, std::function<void()> onFailure) {
  // A file URL is handed to the desktop's opener as one argument; no shell ever sees it.
  const std::string url = "file://" + file.generic_string();
  std::vector<char*> argv = {OpenerProgram().data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    if (onFailure) onFailure();
    return;
  }
  Openings().push_back({pid, timeGetTime(), std::move(onFailure)});
}

void CheckDocumentOpeners() {
  auto& openings = Openings();
  for (std::size_t i = 0; i < openings.size();) {
    int status = 0;
    const pid_t ended = ::waitpid(openings[i].Pid, &status, WNOHANG);
    if (ended == 0) {
      ++i;
      continue;
    }
    const Opening opening = std::move(openings[i]);
    openings.erase(openings.begin() + static_cast<std::ptrdiff_t>(i));
    const bool failed = ended < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    if (failed && timeGetTime() - opening.StartedMs < FailureWindowMs && opening.OnFailure) opening.OnFailure();
  }
}

}  // namespace velmora
