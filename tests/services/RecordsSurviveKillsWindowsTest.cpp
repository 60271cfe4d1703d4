// The records on disk survive a program ended in the middle of saving them on Windows, where
// the task manager, or a shutdown that stops waiting, ends a program with TerminateProcess:
// after every kill the file reads, every record in it is wholly the old one or wholly the new
// one, and the next save goes through.
//
// The saving process is a child that stops at each step of the save and tells the test which,
// so every kill falls where the test means it to: at a step itself, or at a random moment
// after it, which is still before the next step.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "menu/SettingsFile.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "services/ChildProcessWindows.h"
#include "services/SavedRecords.h"
#include "support/Files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::ChildProcess;
using test::KilledSaveLeftTheFileWhole;
using test::NameOf;
using test::Save;
using test::SaveInFile;
using test::Steps;
using test::TemporaryFiles;

TEST(RecordsSurviveKillsWindowsTest, AProgramTerminatedWhileSavingLeavesTheOldOrTheNewRecordsWhole) {
  const test::TemporaryFolder temporary("velmora-kills");
  const fs::path folder = temporary.path();
  const std::string path = Utf8Of(folder / "Velmora.ini");
  std::mt19937 random(std::random_device{}());

  // Each round kills one save at each step, and one at a random moment after each step. A
  // process takes longer to start than a fork: fewer rounds than on POSIX.
  constexpr int Rounds = 4;
  // The offsets spread evenly over the powers of two from 1 µs to 4 ms.
  std::uniform_real_distribution<double> offsetPower(0.0, 12.0);
  int generation = 1;
  Save(path, generation);
  std::set<fs::path> leftBehind;
  for (int kill = 0; kill < Rounds * 2 * static_cast<int>(Steps.size()); ++kill) {
    const ReplaceStep target = Steps[static_cast<std::size_t>(kill) % Steps.size()];
    const bool atTheStep = (kill / Steps.size()) % 2 == 0;
    SCOPED_TRACE("kill " + std::to_string(kill) + (atTheStep ? " at " : " after ") + NameOf(target));
    const int old = generation, saving = generation + 1;

    ChildProcess child({"save", path, std::to_string(saving)});
    ASSERT_TRUE(child.Started());
    for (const ReplaceStep step : Steps) {
      ASSERT_EQ(child.Read(), static_cast<char>(step)) << "the save did not stop at " << NameOf(step);
      // What each step means on the disk, seen while the child stands still at it.
      std::set<fs::path> fresh;
      for (const fs::path& file : TemporaryFiles(folder))
        if (!leftBehind.count(file)) fresh.insert(file);
      ASSERT_EQ(SaveInFile(path), step >= ReplaceStep::Renamed ? saving : old);
      const bool aside = step == ReplaceStep::Written || step == ReplaceStep::Synced;
      ASSERT_EQ(fresh.size(), aside ? 1u : 0u) << "temporary files " << NameOf(step);
      // Until the sync the child holds its temporary file for itself alone.
      if (step == ReplaceStep::Synced) {
        ASSERT_EQ(SaveInFile(Utf8Of(*fresh.begin())), saving);
      }
      if (step == target) break;
      ASSERT_TRUE(child.Write(1)) << "the child ended " << NameOf(step);
    }
    if (!atTheStep) {
      ASSERT_TRUE(child.Write(1)) << "the child ended " << NameOf(target);
      std::this_thread::sleep_for(std::chrono::microseconds(std::lround(std::exp2(offsetPower(random)))));
    }
    ASSERT_TRUE(child.Terminate()) << "the child ended before the kill";

    leftBehind = TemporaryFiles(folder);
    ASSERT_TRUE(KilledSaveLeftTheFileWhole(path, target, atTheStep, old, saving, generation));
  }
  EXPECT_FALSE(leftBehind.empty()) << "no kill left a temporary file behind";
  // The next start of the program clears what the killed saves left.
  { const SettingsFileClaim claim(path, Utf8Of(folder / "none")); }
  EXPECT_TRUE(TemporaryFiles(folder).empty());
}

}  // namespace
}  // namespace velmora
