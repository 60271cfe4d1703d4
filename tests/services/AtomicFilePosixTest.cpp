// Whole-file replacement under the faults a POSIX machine can have: a file's permissions, a
// settings file that is a link, a read-only folder, a full disk.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/AtomicFile.h"
#include "support/Files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::FileNames;
using test::ReadWholeFile;
using test::WriteWholeFile;

class AtomicFilePosixTest : public ::testing::Test {
 protected:
  ~AtomicFilePosixTest() override {
    if (mounted) ::umount2(folder.c_str(), MNT_DETACH);
  }

  // A small tmpfs of its own over the folder, in a mount namespace of this test process
  // only; false where mounting is not allowed (not root, or a container that forbids it).
  bool MountTmpfs(const std::string& options) {
    if (::unshare(CLONE_NEWNS) != 0) return false;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    mounted = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    return mounted;
  }

  const test::TemporaryFolder temporary{"velmora-atomic"};
  const fs::path folder = temporary.path();
  const fs::path file = folder / "Velmora.ini";
  bool mounted = false;
};

TEST_F(AtomicFilePosixTest, ReplacesTheWholeFileAndKeepsItsPermissions) {
  WriteWholeFile(file, "old");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_FALSE(ReplaceFileAtomically(file.string(), "new and longer"));
  EXPECT_EQ(ReadWholeFile(file), "new and longer");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(FileNames(folder), std::set<std::string>{"Velmora.ini"});
}

TEST_F(AtomicFilePosixTest, ALinkIsFollowedItsTargetReplacedAndTheLinkKept) {
  fs::create_directory(folder / "real");
  fs::create_directory(folder / "links");
  WriteWholeFile(folder / "real" / "records.ini", "old");
  fs::create_symlink("../real/records.ini", folder / "links" / "middle.ini");  // relative, two hops
  fs::create_symlink("middle.ini", folder / "links" / "Velmora.ini");
  const fs::path link = folder / "links" / "Velmora.ini";
  EXPECT_EQ(fs::path(FollowLinks(link.string())), folder / "links" / "../real/records.ini");

  ASSERT_FALSE(ReplaceFileAtomically(link.string(), "new"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), "middle.ini");
  EXPECT_EQ(ReadWholeFile(folder / "real" / "records.ini"), "new");
  EXPECT_EQ(FileNames(folder / "real"), std::set<std::string>{"records.ini"});
  EXPECT_EQ(FileNames(folder / "links"), (std::set<std::string>{"Velmora.ini", "middle.ini"}));

  // A link to a file not made yet: the first save makes it where the link points.
  fs::create_symlink("../real/later.ini", folder / "links" / "Later.ini");
  ASSERT_FALSE(ReplaceFileAtomically((folder / "links" / "Later.ini").string(), "first"));
  EXPECT_EQ(ReadWholeFile(folder / "real" / "later.ini"), "first");
  EXPECT_TRUE(fs::is_symlink(folder / "links" / "Later.ini"));
}

TEST_F(AtomicFilePosixTest, AReadOnlyFolderRefusesTheSaveAndKeepsTheOldFile) {
  WriteWholeFile(file, "old");
  if (::geteuid() == 0) {
    // Root writes into any folder whatever its permissions: a read-only file system instead.
    if (!MountTmpfs("size=64k,mode=0755")) GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    WriteWholeFile(file, "old");
    ASSERT_EQ(::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
  } else {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  }
  const std::error_code error = ReplaceFileAtomically(file.string(), "new");
  EXPECT_TRUE(error == std::errc::read_only_file_system || error == std::errc::permission_denied) << error.message();
  EXPECT_EQ(ReadWholeFile(file), "old");
  EXPECT_EQ(FileNames(folder), std::set<std::string>{"Velmora.ini"});
}

TEST_F(AtomicFilePosixTest, AFullDiskRefusesTheSaveKeepsTheOldFileWholeAndLeavesNothing) {
  if (!MountTmpfs("size=64k")) GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  const std::string old(3000, 'o');
  WriteWholeFile(file, old);
  // Fill the disk to the last few blocks; a file grows until the system refuses it.
  {
    std::ofstream filler(folder / "filler", std::ios::binary);
    const std::string block(512, 'f');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
  }
  const std::string bigger(40000, 'n');
  const std::error_code error = ReplaceFileAtomically(file.string(), bigger);
  EXPECT_EQ(error, std::errc::no_space_on_device) << error.message();
  EXPECT_EQ(ReadWholeFile(file), old);
  EXPECT_EQ(FileNames(folder), (std::set<std::string>{"Velmora.ini", "filler"}));

  fs::remove(folder / "filler");  // room again: the next save goes through
  ASSERT_FALSE(ReplaceFileAtomically(file.string(), bigger));
  EXPECT_EQ(ReadWholeFile(file), bigger);
}

}  // namespace
}  // namespace velmora
