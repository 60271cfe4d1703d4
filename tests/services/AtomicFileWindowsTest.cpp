// Whole-file replacement under what a Windows machine does to a file: the read-only
// attribute, and another program holding the file open; and the system calls that put the new
// file on the disk, in their order, each of them failing.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "support/Files.h"

#include <windows.h>

#include "platform/AtomicFileWindows.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::FileNames;
using test::ReadWholeFile;
using test::WriteWholeFile;

class AtomicFileWindowsTest : public ::testing::Test {
 protected:
  // The body runs before the members are destroyed, so the read-only mark is gone before the
  // temporary folder goes. Windows refuses to delete a file that still carries it.
  ~AtomicFileWindowsTest() override { ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL); }

  // The order matters: folder is built from temporary, and file from folder.
  const test::TemporaryFolder temporary{"velmora-atomic"};
  const fs::path folder = temporary.path();
  const fs::path file = folder / "Velmora.ini";
};

TEST_F(AtomicFileWindowsTest, AReadOnlyFileRefusesTheSaveAndStays) {
  WriteWholeFile(file, "[Member1]\r\nName=Old\r\n");
  ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));

  // The attribute alone causes this refusal, since no handle is open on the file.
  const std::error_code error = ReplaceFileAtomically(Utf8Of(file), "new");
  EXPECT_EQ(error, std::error_code(ERROR_ACCESS_DENIED, std::system_category())) << error.message();
  // The same refusal one level up, where TIniFile reports it as an exception naming the path.
  TIniFile ini(Utf8Of(file));
  ini.WriteString("Member1", "Name", "New");
  try {
    ini.UpdateFile();
    ADD_FAILURE() << "the settings file saved over a read-only file";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), Utf8Of(file) + " に書き込めません");
  }

  EXPECT_EQ(ReadWholeFile(file), "[Member1]\r\nName=Old\r\n");
  EXPECT_EQ(::GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_READONLY, static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  // The whole listing is compared, so a temporary file left by either failed save would show.
  EXPECT_EQ(FileNames(folder), std::set<std::string>{"Velmora.ini"});
}

// Another program (a virus scanner, an indexer, an editor) may have the file open, sharing
// reads and writes but not its removal, which the rename over it needs.
HANDLE OpenAsAnotherProgram(const fs::path& file) {
  return ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST_F(AtomicFileWindowsTest, AFileAnotherProgramHoldsOpenIsSavedOnceItLetsGo) {
  WriteWholeFile(file, "old");
  const HANDLE held = OpenAsAnotherProgram(file);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // The file is let go only after about 300 ms, so a replacement that meets it held must keep
  // trying for that long to succeed.
  std::thread lettingGo([held] {
    ::Sleep(300);
    ::CloseHandle(held);
  });
  const std::error_code error = ReplaceFileAtomically(Utf8Of(file), "new");
  // Joined before the checks, because destroying a thread that is still joinable ends the whole
  // test program.
  lettingGo.join();
  EXPECT_FALSE(error) << error.message();
  EXPECT_EQ(ReadWholeFile(file), "new");
  EXPECT_EQ(FileNames(folder), std::set<std::string>{"Velmora.ini"});
}

TEST_F(AtomicFileWindowsTest, AFileHeldOpenThroughoutRefusesTheSaveAndStaysWhole) {
  WriteWholeFile(file, "old");
  const HANDLE held = OpenAsAnotherProgram(file);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // The handle is closed only after this call returns, so no attempt can find the file free.
  const std::error_code error = ReplaceFileAtomically(Utf8Of(file), "new");
  ::CloseHandle(held);
  EXPECT_TRUE(error);
  EXPECT_EQ(ReadWholeFile(file), "old");
  EXPECT_EQ(FileNames(folder), std::set<std::string>{"Velmora.ini"});
}

// The save's system calls as a table of our own sees them, each named by what it acts on
// ("write temporary", "move temporary Velmora.ini replacing written-through"); the one named
// failing fails with the error given instead of reaching the system.
struct CallsSeen {
  TFileSystemCalls System;  // the system's own, which ours call
  std::vector<std::string> Calls;
  std::string Failing;
  DWORD Failure = 0;
};
CallsSeen seen;

// The temporary file by its kind, any other by its name.
std::string NameOf(const fs::path& path) {
  const std::string name = Utf8Of(path.filename());
  return name.rfind("Velmora.ini.tmp", 0) == 0 ? "temporary" : name;
}

std::string NameOf(HANDLE file) {
  wchar_t path[MAX_PATH + 1];
  const DWORD length = ::GetFinalPathNameByHandleW(file, path, MAX_PATH, FILE_NAME_NORMALIZED);
  return length > 0 && length <= MAX_PATH ? NameOf(fs::path(path)) : "a file of no name";
}

std::string MoveFlagsOf(DWORD flags) {
  std::string named;
  if (flags & MOVEFILE_REPLACE_EXISTING) named += " replacing";
  if (flags & MOVEFILE_WRITE_THROUGH) named += " written-through";
  return named;
}

bool Fails(const std::string& call) {
  seen.Calls.push_back(call);
  if (call != seen.Failing) return false;
  ::SetLastError(seen.Failure);
  return true;
}

BOOL WINAPI SeenWrite(HANDLE file, LPCVOID bytes, DWORD count, LPDWORD written, LPOVERLAPPED overlapped) {
  return Fails("write " + NameOf(file)) ? FALSE : seen.System.Write(file, bytes, count, written, overlapped);
}
BOOL WINAPI SeenFlush(HANDLE file) { return Fails("flush " + NameOf(file)) ? FALSE : seen.System.Flush(file); }
BOOL WINAPI SeenMove(LPCWSTR from, LPCWSTR to, DWORD flags) {
  const std::string call = "move " + NameOf(fs::path(from)) + " " + NameOf(fs::path(to)) + MoveFlagsOf(flags);
  return Fails(call) ? FALSE : seen.System.Move(from, to, flags);
}

class AtomicFileWindowsCallsTest : public AtomicFileWindowsTest {
 protected:
  AtomicFileWindowsCallsTest() {
    seen = {};
    seen.System = FileSystemCalls;
    FileSystemCalls = {SeenWrite, SeenFlush, SeenMove};
  }
  ~AtomicFileWindowsCallsTest() override { FileSystemCalls = seen.System; }
};

TEST_F(AtomicFileWindowsCallsTest, TheNewFileIsOnTheDiskBeforeItsMoveAndTheMoveWrittenThrough) {
  WriteWholeFile(file, "old");
  ASSERT_FALSE(ReplaceFileAtomically(Utf8Of(file), "new"));
  EXPECT_EQ(seen.Calls, (std::vector<std::string>{"write temporary", "flush temporary",
                                                  "move temporary Velmora.ini replacing written-through"}));
  EXPECT_EQ(ReadWholeFile(file), "new");
}

TEST_F(AtomicFileWindowsCallsTest, AFailingCallEndsTheSaveThereWithItsErrorAndKeepsTheOldFile) {
  struct Case {
    std::string Call;
    DWORD Error;
  };
  const Case cases[] = {
      {"write temporary", ERROR_DISK_FULL},
      {"flush temporary", ERROR_WRITE_FAULT},
      {"move temporary Velmora.ini replacing written-through", ERROR_WRITE_FAULT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Call);
    WriteWholeFile(file, "old");
    seen.Calls.clear();
    seen.Failing = c.Call;
    seen.Failure = c.Error;
    const std::error_code error = ReplaceFileAtomically(Utf8Of(file), "new");
    EXPECT_EQ(error, std::error_code(static_cast<int>(c.Error), std::system_category())) << error.message();
    ASSERT_FALSE(seen.Calls.empty());
    EXPECT_EQ(seen.Calls.back(), c.Call) << "a call after the failing one";
    EXPECT_EQ(ReadWholeFile(file), "old");
    EXPECT_EQ(FileNames(folder), std::set<std::string>{"Velmora.ini"});
  }
}

}  // namespace
}  // namespace velmora
