// The records' folder on POSIX systems: private to the user, as the base directory rules ask;
// and a claim that keeps no more files open however often the records are saved.
#include <gtest/gtest.h>

#include <filesystem>

#include <cstddef>
#include <iterator>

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

std::size_t OpenFiles() {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// A long run saves at every ended period: the files replaced, which no name leads to any more,
// are let go, or the run would end up out of file descriptors and unable to save.
TEST(SettingsFilePosixTest, TheClaimLetsGoOfTheFilesItsSavesReplaced) {
  const test::TemporaryFolder home{"velmora-settings"};
  const std::string records = (home / "Velmora.ini").string();
  const SettingsFileClaim claim(records, (home / "nothing-here").string());
  SaveWindowPlaces(records, WindowPlaces{}, 1);
  const std::size_t open = OpenFiles();
  for (int save = 0; save < 20; ++save) SaveWindowPlaces(records, WindowPlaces{}, save % 3 + 1);
  EXPECT_EQ(OpenFiles(), open);
  EXPECT_TRUE(SettingsFileClaim(records, (home / "nothing-here").string()).HeldElsewhere());
}

}  // namespace
}  // namespace velmora
