// The records on disk survive a program killed in the middle of saving them: after every
// kill the file reads, every record in it is wholly the old one or wholly the new one, and
// the next save goes through.
//
// The saving process is a child that stops at each step of the save and tells the parent
// which, so every kill falls where the test means it to, however loaded the machine is:
// at a step itself, or at a random moment after it, which is still before the next step.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "menu/SettingsFile.h"
#include "platform/AtomicFile.h"
#include "services/SavedRecords.h"
#include "support/Files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

using test::KilledSaveLeftTheFileWhole;
using test::NameOf;
using test::RecordsOfSave;
using test::Save;
using test::SaveInFile;
using test::Steps;
using test::TemporaryFiles;

// The child's ends of its two pipes: it tells each step on one and waits for the word to go
// on from the other. It ends when the parent goes.
int stepsOut = -1, goIn = -1;
void TellAndWait(ReplaceStep step) {
  const char told = static_cast<char>(step);
  char go = 0;
  if (::write(stepsOut, &told, 1) != 1 || ::read(goIn, &go, 1) != 1) ::_exit(1);
}

// A process saving save after save from the first one given, each stopped at every step.
class SavingChild {
 public:
  SavingChild(const std::string& path, int first) {
    int steps[2], go[2];
    if (::pipe(steps) != 0 || ::pipe(go) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(steps[0]);
      ::close(go[1]);
      stepsOut = steps[1];
      goIn = go[0];
      SetReplaceStepHook(TellAndWait);
      for (int g = first;; ++g) Save(path, g);
    }
    ::close(steps[1]);
    ::close(go[0]);
    steps_ = steps[0];
    go_ = go[1];
  }
  ~SavingChild() {
    Kill();
    ::close(steps_);
    ::close(go_);
  }
  bool Started() const { return pid_ > 0; }

  // The step the child stopped at next; none when it ended or told nothing for a long time
  // (a machine under load is slow, never that slow).
  std::optional<ReplaceStep> NextStep(std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    pollfd ready{steps_, POLLIN, 0};
    char step = 0;
    if (::poll(&ready, 1, static_cast<int>(limit.count())) != 1 || ::read(steps_, &step, 1) != 1) return std::nullopt;
    return static_cast<ReplaceStep>(step);
  }
  bool GoOn() {
    const char go = 1;
    return ::write(go_, &go, 1) == 1;
  }
  // True when the kill ended it (and not something else before).
  bool Kill() {
    if (pid_ <= 0) return false;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

 private:
  pid_t pid_ = -1;
  int steps_ = -1, go_ = -1;
};

// A child that ends early makes the word to go on fail, not the test process.
struct IgnoreBrokenPipes {
  IgnoreBrokenPipes() : before(::signal(SIGPIPE, SIG_IGN)) {}
  ~IgnoreBrokenPipes() { ::signal(SIGPIPE, before); }
  sighandler_t before;
};

TEST(RecordsSurviveKillsTest, AProgramKilledWhileSavingLeavesTheOldOrTheNewRecordsWhole) {
  const IgnoreBrokenPipes ignore;
  const test::TemporaryFolder temporary("velmora-kills");
  const fs::path folder = temporary.path();
  const std::string path = (folder / "Velmora.ini").string();
  std::mt19937 random(std::random_device{}());

  // Each round kills one save at each step, and one at a random moment after each step. A
  // moment after a step lies before the next, where the child stops again: after "done" it
  // is the next save's start, its records being made.
  constexpr int Rounds = 10;
  // The offsets spread evenly over the powers of two from 1 µs to 4 ms: the steps take from
  // microseconds (a write) to milliseconds (a sync on a loaded disk).
  std::uniform_real_distribution<double> offsetPower(0.0, 12.0);
  std::array<int, Steps.size()> killedAt{}, killedAfter{}, fellBeforeTheNext{};
  int generation = 1;
  Save(path, generation);
  std::set<fs::path> leftBehind;
  for (int kill = 0; kill < Rounds * 2 * static_cast<int>(Steps.size()); ++kill) {
    const ReplaceStep target = Steps[static_cast<std::size_t>(kill) % Steps.size()];
    const bool atTheStep = (kill / Steps.size()) % 2 == 0;
    const std::string where = std::string(atTheStep ? "at " : "after ") + NameOf(target);
    SCOPED_TRACE("kill " + std::to_string(kill) + " " + where);
    const int old = generation, saving = generation + 1;

    SavingChild child(path, saving);
    ASSERT_TRUE(child.Started());
    for (const ReplaceStep step : Steps) {
      const std::optional<ReplaceStep> stopped = child.NextStep();
      ASSERT_EQ(stopped, step) << "the save did not stop at " << NameOf(step);
      // What each step means on the disk, seen while the child stands still at it.
      const std::set<fs::path> temporaries = TemporaryFiles(folder);
      std::set<fs::path> fresh;
      for (const fs::path& file : temporaries)
        if (!leftBehind.count(file)) fresh.insert(file);
      const bool renamed = step == ReplaceStep::Renamed || step == ReplaceStep::Done;
      ASSERT_EQ(SaveInFile(path), renamed ? saving : old);
      if (step == ReplaceStep::Written || step == ReplaceStep::Synced) {
        ASSERT_EQ(fresh.size(), 1u) << "no temporary file holds the new records";
        ASSERT_EQ(SaveInFile(fresh.begin()->string()), saving);
      } else {
        ASSERT_TRUE(fresh.empty()) << "a temporary file is open " << NameOf(step);
      }
      if (step == target) break;
      ASSERT_TRUE(child.GoOn()) << "the child ended " << NameOf(step);
    }
    std::optional<ReplaceStep> next;
    if (atTheStep) {
      ++killedAt[static_cast<std::size_t>(target)];
    } else {
      ++killedAfter[static_cast<std::size_t>(target)];
      ASSERT_TRUE(child.GoOn()) << "the child ended " << NameOf(target);
      std::this_thread::sleep_for(std::chrono::microseconds(std::lround(std::exp2(offsetPower(random)))));
    }
    ASSERT_TRUE(child.Kill()) << "the child ended before the kill";
    if (!atTheStep) {
      next = child.NextStep(std::chrono::milliseconds(0));
      if (!next) ++fellBeforeTheNext[static_cast<std::size_t>(target)];
    }

    leftBehind = TemporaryFiles(folder);
    ASSERT_TRUE(KilledSaveLeftTheFileWhole(path, target, atTheStep, old, saving, generation));
  }
  EXPECT_FALSE(leftBehind.empty()) << "no kill left a temporary file behind";
  // The next start of the program clears what the killed saves left.
  { const SettingsFileClaim claim(path, (folder / "none").string()); }
  EXPECT_TRUE(TemporaryFiles(folder).empty());

  std::cout << "records lost: 0; " << leftBehind.size() << " temporary files left behind and cleared at the next start\n";
  for (const ReplaceStep step : Steps) {
    const auto i = static_cast<std::size_t>(step);
    std::cout << "  " << NameOf(step) << ": " << killedAt[i] << " kills at the step, " << killedAfter[i] << " after it ("
              << fellBeforeTheNext[i] << " before the child reached the next)\n";
  }
}

}  // namespace
}  // namespace velmora
