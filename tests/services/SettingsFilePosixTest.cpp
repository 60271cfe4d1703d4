// The records' folder on POSIX systems: private to the user, as the base directory rules ask.
#include <gtest/gtest.h>

#include <filesystem>

#include "menu/SettingsFile.h"
#include "support/Files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

TEST(SettingsFilePosixTest, TheFolderTheClaimMakesIsPrivate) {
  const test::TemporaryFolder home{"velmora-settings"};
  const fs::path records = home / ".local/share/velmora/Velmora.ini";
  const SettingsFileClaim claim(records.string(), (home / "program/Velmora.ini").string());
  EXPECT_EQ(fs::status(records.parent_path()).permissions(), fs::perms::owner_all);
}

}  // namespace
}  // namespace velmora
