// A file's own lock: found by whichever name of the file a second lock comes, kept with the
// file when it is renamed, and able to tell when the locked file has no name but the one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/FileLock.h"
#include "platform/Paths.h"
#include "support/Files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using State = TFileIdentityLock::State;

// Each test gets a fresh folder with one file already in it, because this lock is taken on an
// existing file: a missing one gives NoFile.
class FileLockTest : public ::testing::Test {
 protected:
  FileLockTest() { test::WriteWholeFile(file, "records"); }
  static std::string Name(const fs::path& path) { return Utf8Of(path); }

  // Must stay declared before file, whose initialiser uses it; the constructor body writes the
  // file once both exist.
  const test::TemporaryFolder temporary{"velmora-lock"};
  const fs::path file = temporary / "Velmora.ini";
};

TEST_F(FileLockTest, AFilesOwnLockIsFoundByEveryNameAndFollowsARename) {
  fs::create_directory(temporary / "other");
  const fs::path link = temporary / "other" / "Velmora.ini";
  fs::create_hard_link(file, link);
  {
    // The block bounds this lock's life: the checks up to its closing brace need it held, the
    // first one after it needs it gone.
    const TFileIdentityLock first(Name(file));
    ASSERT_EQ(first.state(), State::Held);
    // A lock made inside an expectation ends with that statement, so one probe never holds the
    // file against the next.
    EXPECT_EQ(TFileIdentityLock(Name(link)).state(), State::HeldElsewhere);
    fs::rename(file, temporary / "Renamed.ini");
    EXPECT_EQ(TFileIdentityLock(Name(temporary / "Renamed.ini")).state(), State::HeldElsewhere);
    // The rename freed the old name, so this makes a new file instead of writing into the locked
    // one. Held then shows that the lock follows the file and not the path.
    test::WriteWholeFile(file, "a new file under the old name");
    EXPECT_EQ(TFileIdentityLock(Name(file)).state(), State::Held) << "another file, another lock";
  }
  EXPECT_EQ(TFileIdentityLock(Name(link)).state(), State::Held) << "the lock goes with its object";
  EXPECT_EQ(TFileIdentityLock(Name(temporary / "missing.ini")).state(), State::NoFile);
  EXPECT_EQ(TFileIdentityLock(Name(temporary / "missing" / "Velmora.ini")).state(), State::NoFile);
  EXPECT_EQ(TFileIdentityLock(Name(temporary / "other")).state(), State::Unavailable) << "a folder is no file to lock";
}

TEST_F(FileLockTest, AFilesOwnLockTellsWhenThePathIsTheFilesOnlyName) {
  const TFileIdentityLock lock(Name(file));
  ASSERT_EQ(lock.state(), State::Held);
  EXPECT_TRUE(lock.IsOnlyName(Name(file)));
  const fs::path link = temporary / "Link.ini";
  fs::create_hard_link(file, link);
  EXPECT_FALSE(lock.IsOnlyName(Name(file))) << "a second name";
  fs::remove(link);
  EXPECT_TRUE(lock.IsOnlyName(Name(file)));
  test::WriteWholeFile(temporary / "Other.ini", "another file");
  // Other.ini has a single name too, but it is not the file this lock holds.
  EXPECT_FALSE(lock.IsOnlyName(Name(temporary / "Other.ini")));
  EXPECT_FALSE(lock.IsOnlyName(Name(temporary / "missing.ini")));
  // lock still holds the file, so this second one does not get it and answers false, although the
  // same question to lock was just true.
  EXPECT_FALSE(TFileIdentityLock(Name(file)).IsOnlyName(Name(file))) << "a lock not held";
}

}  // namespace
}  // namespace velmora
