#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "platform/ShellSystem.h"

extern char** environ;

namespace velmora {

namespace {

class SpawnedOpener : public StartedOpener {
 public:
  explicit SpawnedOpener(pid_t pid) : pid_(pid) {}

  OpenerState State() override {
    int status = 0;
    const pid_t ended = ::waitpid(pid_, &status, WNOHANG);
    if (ended == 0) return OpenerState::Running;
    const bool succeeded = ended == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return succeeded ? OpenerState::Succeeded : OpenerState::Failed;
  }

 private:
  pid_t pid_;
};

// The opener and the browser it starts read nothing from the game's terminal and write
// nothing into it: their complaints (no browser, a browser's warnings) are no concern of the
// player's, whom a box tells what went wrong.
class QuietStandardStreams {
 public:
  QuietStandardStreams() {
    ::posix_spawn_file_actions_init(&actions_);
    ::posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions_, STDOUT_FILENO, STDERR_FILENO);
  }
  ~QuietStandardStreams() { ::posix_spawn_file_actions_destroy(&actions_); }
  QuietStandardStreams(const QuietStandardStreams&) = delete;
  QuietStandardStreams& operator=(const QuietStandardStreams&) = delete;
  const posix_spawn_file_actions_t* Actions() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

}  // namespace

std::unique_ptr<StartedOpener> StartOpener(const std::filesystem::path& file) {
  const std::string url = FileUrl(file.generic_string());
  std::vector<char*> argv = {OpenerProgram().data(), const_cast<char*>(url.c_str()), nullptr};
  const QuietStandardStreams streams;
  pid_t pid = 0;
  if (::posix_spawnp(&pid, argv[0], streams.Actions(), nullptr, argv.data(), environ) != 0) return nullptr;
  return std::make_unique<SpawnedOpener>(pid);
}

}  // namespace velmora
