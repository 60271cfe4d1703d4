// The settings file against a file its permissions keep from being read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/IniFile.h"
#include "support/Files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

TEST(IniFilePosixTest, AFileThatCannotBeReadIsNeverOverwritten) {
  // Saving over a file we could not read would throw away whatever it holds.
  const test::TemporaryFolder temporary{"velmora-ini"};
  const fs::path path = temporary / "Velmora.ini";
  test::WriteWholeFile(path, "[Member1]\r\nName=Taro\r\nSet=1\r\n");
  fs::permissions(path, fs::perms::none);
  if (std::ifstream(path).good()) GTEST_SKIP() << "this user reads every file (root): nothing to refuse";
  TIniFile ini(path.string());
  ini.WriteInteger("Member2", "Coin", 5);
  EXPECT_THROW(ini.UpdateFile(), std::runtime_error);
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(test::ReadWholeFile(path), "[Member1]\r\nName=Taro\r\nSet=1\r\n");
}

}  // namespace
}  // namespace velmora
