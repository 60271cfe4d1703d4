// The desktop's opener runs beside the game, not in its terminal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/Shell.h"
#include "support/Files.h"

namespace velmora {
namespace {

using test::ReadWholeFile;
using test::WriteWholeFile;

// The process's standard streams as a terminal's while it lives: its input never ends (a
// reader of it waits for ever), and its output and error go to a file.
class TerminalStreams {
 public:
  explicit TerminalStreams(const std::filesystem::path& output)
      : in_(Saved(STDIN_FILENO)), out_(Saved(STDOUT_FILENO)), err_(Saved(STDERR_FILENO)) {
    if (::pipe2(typing_, O_CLOEXEC) != 0) typing_[0] = typing_[1] = -1;
    ::dup2(typing_[0], STDIN_FILENO);
    const int capture = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(capture, STDOUT_FILENO);
    ::dup2(capture, STDERR_FILENO);
    ::close(capture);
  }
  ~TerminalStreams() {
    ::dup2(in_, STDIN_FILENO);
    ::dup2(out_, STDOUT_FILENO);
    ::dup2(err_, STDERR_FILENO);
    for (const int fd : {in_, out_, err_, typing_[0], typing_[1]}) ::close(fd);
  }
  TerminalStreams(const TerminalStreams&) = delete;
  TerminalStreams& operator=(const TerminalStreams&) = delete;

 private:
  // Kept out of the programs the test starts, which must not hold the streams open.
  static int Saved(int fd) { return ::fcntl(fd, F_DUPFD_CLOEXEC, 0); }

  int in_, out_, err_;
  int typing_[2];
};

TEST(DocumentOpener, TheOpenersOutputAndInputStayOutOfTheGamesTerminal) {
  const test::TemporaryFolder folder("velmora-opener");
  const auto page = folder / "play.html", opener = folder / "opener.sh", ran = folder / "ran";
  WriteWholeFile(page, "<html></html>");
  // Complains on both streams, as xdg-open does without a browser, and reads its input.
  WriteWholeFile(opener, "#!/bin/sh\necho \"$1\" >'" + ran.string() +
                             "'\necho 'no method available'; echo 'www-browser: not found' >&2\ncat >/dev/null\nexit 3\n");
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  SetDocumentOpener(opener.string());

  bool failed = false;
  {
    const TerminalStreams terminal(folder / "terminal");
    OpenDocument(page.string(), [&failed] { failed = true; });
    for (int i = 0; i < 500 && !failed; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      CheckDocumentOpeners();
    }
  }
  SetDocumentOpener("xdg-open");
  EXPECT_TRUE(failed) << "the opener's failure was not heard of";
  EXPECT_EQ(ReadWholeFile(ran), "file://" + page.string() + "\n");
  EXPECT_EQ(ReadWholeFile(folder / "terminal"), "");
}

}  // namespace
}  // namespace velmora
