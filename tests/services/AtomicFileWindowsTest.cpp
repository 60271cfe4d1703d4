// Whole-file replacement under what a Windows machine does to a file: the read-only
// attribute, and another program holding the file open.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/AtomicFile.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "support/Files.h"

#include <windows.h>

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

}  // namespace
}  // namespace velmora
