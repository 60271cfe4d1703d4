// The claim on the settings file at start: its folder, its lock, what a killed run left, and
// the records an older version kept beside the program, taken over once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "menu/SettingsFile.h"
#include "support/Files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::ReadWholeFile;
using test::WriteWholeFile;

class SettingsFileTest : public ::testing::Test {
 protected:
  SettingsFileTest() { fs::create_directories(beside.parent_path()); }

  const test::TemporaryFolder home{"velmora-settings"};
  const fs::path records = home / ".local/share/velmora/Velmora.ini";  // its folder not made yet
  const fs::path beside = home / "program/Velmora.ini";
};

TEST_F(SettingsFileTest, TheFirstClaimMakesTheFolderAndTakesOverTheFileBesideTheProgramOnce) {
  WriteWholeFile(beside, "[Member1]\r\nName=Old\r\nSet=1\r\n");
  {
    const SettingsFileClaim claim(records.string(), beside.string());
    EXPECT_TRUE(claim.TookOverEarlierFile());
    EXPECT_TRUE(fs::is_directory(records.parent_path()));
    EXPECT_EQ(ReadWholeFile(records), "[Member1]\r\nName=Old\r\nSet=1\r\n");
  }
  EXPECT_EQ(ReadWholeFile(beside), "[Member1]\r\nName=Old\r\nSet=1\r\n") << "the one beside the program stays as it was";

  // From now on the data folder's file is the records, whatever lies beside the program.
  WriteWholeFile(records, "[Member1]\r\nName=New\r\nSet=1\r\n");
  WriteWholeFile(beside, "[Member1]\r\nName=Changed\r\nSet=1\r\n");
  const SettingsFileClaim again(records.string(), beside.string());
  EXPECT_FALSE(again.TookOverEarlierFile());
  EXPECT_EQ(ReadWholeFile(records), "[Member1]\r\nName=New\r\nSet=1\r\n");
}

TEST_F(SettingsFileTest, AFileBesideTheProgramOverTheSizeLimitIsNotTakenOver) {
  const std::string huge = "[Member1]\r\nName=Old\r\n;" + std::string(TIniFile::SizeLimit, 'x');
  WriteWholeFile(beside, huge);
  const SettingsFileClaim claim(records.string(), beside.string());
  EXPECT_FALSE(claim.TookOverEarlierFile());
  EXPECT_FALSE(fs::exists(records));
  EXPECT_TRUE(ReadWholeFile(beside) == huge);
}

TEST_F(SettingsFileTest, OnlyOneClaimAtATimeAndTheSecondTouchesNothing) {
  WriteWholeFile(beside, "[Member1]\r\nName=Old\r\n");
  fs::create_directories(records.parent_path());
  WriteWholeFile(records.string() + ".tmp-0123456789ab", "half a save");
  {
    const SettingsFileClaim first(records.string(), (home / "nothing-here").string());
    ASSERT_FALSE(first.HeldElsewhere());
    EXPECT_FALSE(fs::exists(records.string() + ".tmp-0123456789ab")) << "a killed run's temporary file goes";

    WriteWholeFile(records.string() + ".tmp-fedcba987654", "the first copy's save in progress");
    const SettingsFileClaim second(records.string(), beside.string());
    EXPECT_TRUE(second.HeldElsewhere());
    EXPECT_FALSE(second.TookOverEarlierFile());
    EXPECT_FALSE(fs::exists(records));
    EXPECT_TRUE(fs::exists(records.string() + ".tmp-fedcba987654"));
  }
  const SettingsFileClaim afterTheFirstEnded(records.string(), beside.string());
  EXPECT_FALSE(afterTheFirstEnded.HeldElsewhere());
  EXPECT_TRUE(afterTheFirstEnded.TookOverEarlierFile());
}

}  // namespace
}  // namespace velmora
