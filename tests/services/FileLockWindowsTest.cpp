// The lock that keeps a second copy of the program off the records, between processes on
// Windows: one holder at a time, and free again however its holder ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/FileLock.h"
#include "platform/Paths.h"
#include "services/ChildProcessWindows.h"
#include "support/Files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::ChildProcess;
using State = TFileLock::State;

class FileLockWindowsTest : public ::testing::Test {
 protected:
  const test::TemporaryFolder temporary{"velmora-lock"};
  const std::string path = Utf8Of(temporary.path() / "Velmora.ini.lock");
};

TEST_F(FileLockWindowsTest, OneHolderAtATimeWithinAndAcrossProcesses) {
  {
    const TFileLock first(path);
    ASSERT_EQ(first.state(), State::Held);
    EXPECT_EQ(TFileLock(path).state(), State::HeldElsewhere) << "a second lock in the same process";
    ChildProcess other({"lock", path});
    EXPECT_EQ(other.Read(), 'E');
  }
  ChildProcess holder({"lock", path});
  ASSERT_EQ(holder.Read(), 'H') << "the lock goes with its object";
  EXPECT_EQ(TFileLock(path).state(), State::HeldElsewhere);
  EXPECT_EQ(TFileLock(Utf8Of(temporary.path() / "missing" / "Velmora.ini.lock")).state(), State::Unavailable);
}

TEST_F(FileLockWindowsTest, TheLockIsFreeOnceItsHolderEndsInAnyWay) {
  struct Way {
    const char* What;
    char Told;  // what the holder is told to do; 0: it is terminated
  };
  const Way ways[] = {{"terminated (TerminateProcess)", 0},
                      {"ended at once, no destructor run (ExitProcess)", 'x'},
                      {"returned from main", 'r'}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.What);
    ChildProcess holder({"lock", path});
    ASSERT_EQ(holder.Read(), 'H');
    EXPECT_EQ(TFileLock(path).state(), State::HeldElsewhere);
    if (way.Told) {
      ASSERT_TRUE(holder.Write(way.Told));
      ASSERT_EQ(holder.Wait(), 0u);
    } else {
      ASSERT_TRUE(holder.Terminate());
    }
    EXPECT_EQ(TFileLock(path).state(), State::Held);
  }
}

}  // namespace
}  // namespace velmora
