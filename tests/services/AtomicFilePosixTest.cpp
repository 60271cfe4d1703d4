// Whole-file replacement under the faults a POSIX machine can have: a file's permissions, a
// settings file that is a link, a read-only folder, a full disk; and the system calls that put
// the new file on the disk, in their order, each of them failing.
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
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/AtomicFilePosix.h"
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

// The save's system calls as a table of our own sees them, each named by what it acts on
// ("write temporary", "rename temporary Velmora.ini", "fsync folder"); the one named failing
// fails with the error given instead of reaching the system.
struct CallsSeen {
  TFileSystemCalls System;  // the system's own, which ours call
  fs::path Folder;
  std::vector<std::string> Calls;
  std::string Failing;
  int Failure = 0;
};
CallsSeen seen;

// The temporary file by its kind, any other by its name.
std::string NameOf(const fs::path& path) {
  const std::string name = path.filename().string();
  return name.rfind("Velmora.ini.tmp", 0) == 0 ? "temporary" : name;
}

std::string NameOf(int fd) {
  struct stat opened {};
  ::fstat(fd, &opened);
  const auto same = [&](const fs::path& path) {
    struct stat there {};
    return ::stat(path.c_str(), &there) == 0 && there.st_dev == opened.st_dev && there.st_ino == opened.st_ino;
  };
  if (S_ISDIR(opened.st_mode)) return same(seen.Folder) ? "folder" : "another folder";
  for (const auto& entry : fs::directory_iterator(seen.Folder))
    if (same(entry.path())) return NameOf(entry.path());
  return "a file elsewhere";
}

bool Fails(const std::string& call) {
  seen.Calls.push_back(call);
  if (call != seen.Failing) return false;
  errno = seen.Failure;
  return true;
}

ssize_t SeenWrite(int fd, const void* bytes, std::size_t count) {
  return Fails("write " + NameOf(fd)) ? -1 : seen.System.Write(fd, bytes, count);
}
int SeenFsync(int fd) { return Fails("fsync " + NameOf(fd)) ? -1 : seen.System.Fsync(fd); }
int SeenRename(const char* from, const char* to) {
  return Fails("rename " + NameOf(from) + " " + NameOf(to)) ? -1 : seen.System.Rename(from, to);
}

class AtomicFilePosixCallsTest : public AtomicFilePosixTest {
 protected:
  AtomicFilePosixCallsTest() {
    seen = {};
    seen.System = FileSystemCalls;
    seen.Folder = folder;
    FileSystemCalls = {SeenWrite, SeenFsync, SeenRename};
  }
  ~AtomicFilePosixCallsTest() override { FileSystemCalls = seen.System; }
};

TEST_F(AtomicFilePosixCallsTest, TheNewFileIsOnTheDiskBeforeItsRenameAndTheRenameAfterIt) {
  WriteWholeFile(file, "old");
  ASSERT_FALSE(ReplaceFileAtomically(file.string(), "new"));
  EXPECT_EQ(seen.Calls, (std::vector<std::string>{"write temporary", "fsync temporary", "rename temporary Velmora.ini",
                                                  "fsync folder"}));
  EXPECT_EQ(ReadWholeFile(file), "new");
}

TEST_F(AtomicFilePosixCallsTest, AFailingCallEndsTheSaveThereWithItsErrorAndLeavesOneWholeFile) {
  struct Case {
    std::string Call;
    int Error;
    bool Saved;
  };
  const Case cases[] = {
      {"write temporary", ENOSPC, false},
      {"fsync temporary", EIO, false},
      {"rename temporary Velmora.ini", EIO, false},
      // Some file systems cannot sync a folder; the new file itself is on the disk by then.
      {"fsync folder", EINVAL, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Call);
    WriteWholeFile(file, "old");
    seen.Calls.clear();
    seen.Failing = c.Call;
    seen.Failure = c.Error;
    const std::error_code error = ReplaceFileAtomically(file.string(), "new");
    EXPECT_EQ(error, c.Saved ? std::error_code{} : std::error_code(c.Error, std::generic_category())) << error.message();
    ASSERT_FALSE(seen.Calls.empty());
    EXPECT_EQ(seen.Calls.back(), c.Call) << "a call after the failing one";
    EXPECT_EQ(ReadWholeFile(file), c.Saved ? "new" : "old");
    EXPECT_EQ(FileNames(folder), std::set<std::string>{"Velmora.ini"});
  }
}

}  // namespace
}  // namespace velmora
