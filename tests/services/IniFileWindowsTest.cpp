// The settings file against a file another program held for itself alone when it was read.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "support/Files.h"

#include <windows.h>

namespace velmora {
namespace {

namespace fs = std::filesystem;

TEST(IniFileWindowsTest, AFileThatCouldNotBeReadIsNeverOverwritten) {
  // Saving over a file we could not read would throw away whatever it holds, also once the
  // program that kept it from us (a backup, a synchronising tool) has let go of it.
  const test::TemporaryFolder temporary{"velmora-ini"};
  const fs::path path = temporary / "Velmora.ini";
  test::WriteWholeFile(path, "[Member1]\r\nName=Taro\r\nSet=1\r\n");
  const HANDLE held = ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  TIniFile ini(Utf8Of(path));
  ::CloseHandle(held);
  ini.WriteInteger("Member2", "Coin", 5);
  EXPECT_THROW(ini.UpdateFile(), std::runtime_error);
  EXPECT_EQ(test::ReadWholeFile(path), "[Member1]\r\nName=Taro\r\nSet=1\r\n");
}

}  // namespace
}  // namespace velmora
