// The claim on the settings file at start: its folder, its lock, what a killed run left, and
// the records an older version kept beside the program, taken over once; the file claimed by
// whichever name a second copy reaches it, before and after the first copy's saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "menu/SettingsFile.h"
#include "platform/IniFile.h"
#include "support/Files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::ReadWholeFile;
using test::WriteWholeFile;

// Runs SettingsFileClaim against real files in a temporary folder, with the second copy of the
// program played by a second claim in this same process. A claim lasts as long as its object, so
// the tests put the first one in an inner block and probe again after the block ends. The
// constructor makes the folder of `beside` but leaves that of `records` unmade, so a test that
// needs records before any claim calls WriteRecords or makes the folder first. Hard links made
// between saves then show which of the replaced files a claim still covers.
class SettingsFileTest : public ::testing::Test {
 protected:
  SettingsFileTest() { fs::create_directories(beside.parent_path()); }

  // Must stay the first member: the paths below are built from it, in order of declaration.
  const test::TemporaryFolder home{"velmora-settings"};
  const fs::path records = home / ".local/share/velmora/Velmora.ini";  // its folder not made yet
  const fs::path beside = home / "program/Velmora.ini";
  // No test makes this file, so a claim given it finds nothing to take over.
  const std::string nothing = (home / "nothing-here").string();

  // The records as a first run left them, and further names of the same file: in another
  // user data folder, and beside it in the same folder.
  void WriteRecords() const {
    fs::create_directories(records.parent_path());
    WriteWholeFile(records, "[Member1]\r\nName=Hana\r\nSet=1\r\n");
  }
  fs::path HardLinkElsewhere(const fs::path& to, const std::string& name) const {
    // A folder of its own, so a lock found only by the path's name would not meet the one beside
    // `records`.
    const fs::path link = home / name / ".local/share/velmora/Velmora.ini";
    fs::create_directories(link.parent_path());
    fs::create_hard_link(to, link);
    return link;
  }
  fs::path HardLinkBeside(const fs::path& to, const std::string& name) const {
    const fs::path link = records.parent_path() / name;
    fs::create_hard_link(to, link);
    return link;
  }
  bool RefusedThrough(const fs::path& name) const {
    // The unnamed claim ends with this statement, so a probe that is let in holds nothing
    // afterwards. While it lives it is a full claim, though: with `records` missing and a file at
    // `beside`, it would take that file over.
    return SettingsFileClaim(name.string(), beside.string()).HeldElsewhere();
  }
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
  // Text unlike both earlier ones, so a second takeover would show in the records.
  WriteWholeFile(beside, "[Member1]\r\nName=Changed\r\nSet=1\r\n");
  const SettingsFileClaim again(records.string(), beside.string());
  EXPECT_FALSE(again.TookOverEarlierFile());
  EXPECT_EQ(ReadWholeFile(records), "[Member1]\r\nName=New\r\nSet=1\r\n");
}

TEST_F(SettingsFileTest, AFileBesideTheProgramOverTheSizeLimitIsNotTakenOver) {
  // The text before the filler is 22 bytes long, so the file is SizeLimit + 22 bytes.
  const std::string huge = "[Member1]\r\nName=Old\r\n;" + std::string(TIniFile::SizeLimit, 'x');
  WriteWholeFile(beside, huge);
  const SettingsFileClaim claim(records.string(), beside.string());
  EXPECT_FALSE(claim.TookOverEarlierFile());
  EXPECT_FALSE(fs::exists(records));
  // Compared inside EXPECT_TRUE so that a failure doesn't print the whole huge text, as EXPECT_EQ
  // would.
  EXPECT_TRUE(ReadWholeFile(beside) == huge);
}

TEST_F(SettingsFileTest, OnlyOneClaimAtATimeAndTheSecondTouchesNothing) {
  WriteWholeFile(beside, "[Member1]\r\nName=Old\r\n");
  fs::create_directories(records.parent_path());
  WriteWholeFile(records.string() + ".tmp-0123456789ab", "half a save");
  {
    // Given no earlier file, the first claim leaves `records` missing; if the file appears later,
    // the second claim made it.
    const SettingsFileClaim first(records.string(), (home / "nothing-here").string());
    ASSERT_FALSE(first.HeldElsewhere());
    EXPECT_FALSE(fs::exists(records.string() + ".tmp-0123456789ab")) << "a killed run's temporary file goes";

    // Written only now, because the first claim clears such files when it starts.
    WriteWholeFile(records.string() + ".tmp-fedcba987654", "the first copy's save in progress");
    const SettingsFileClaim second(records.string(), beside.string());
    EXPECT_TRUE(second.HeldElsewhere());
    EXPECT_FALSE(second.TookOverEarlierFile());
    EXPECT_FALSE(fs::exists(records));
    EXPECT_TRUE(fs::exists(records.string() + ".tmp-fedcba987654"));
  }
  // The same arguments as the refused claim: only the end of the first one makes the difference.
  const SettingsFileClaim afterTheFirstEnded(records.string(), beside.string());
  EXPECT_FALSE(afterTheFirstEnded.HeldElsewhere());
  EXPECT_TRUE(afterTheFirstEnded.TookOverEarlierFile());
}

TEST_F(SettingsFileTest, ASecondClaimThroughAHardLinkIsRefusedAndTouchesNothing) {
  WriteRecords();
  WriteWholeFile(beside, "[Member1]\r\nName=Old\r\n");
  const fs::path links[] = {HardLinkElsewhere(records, "other"), HardLinkBeside(records, "Copy.ini")};
  {
    const SettingsFileClaim first(records.string(), nothing);
    ASSERT_FALSE(first.HeldElsewhere());
    for (const fs::path& link : links) {
      SCOPED_TRACE(link.string());
      const std::string leftover = link.string() + ".tmp-0123456789ab";
      WriteWholeFile(leftover, "what a killed run left");
      const SettingsFileClaim second(link.string(), beside.string());
      EXPECT_TRUE(second.HeldElsewhere());
      EXPECT_FALSE(second.Unguarded());
      EXPECT_TRUE(fs::exists(leftover)) << "the refused claim touched what lies beside its name";
      fs::remove(leftover);
    }
  }
  for (const fs::path& link : links) {
    SCOPED_TRACE(link.string());
    EXPECT_FALSE(RefusedThrough(link)) << "the file is free once the first claim ends";
  }
}

TEST_F(SettingsFileTest, EveryNameOfTheFileStaysClaimedAcrossTheFirstCopysSaves) {
  WriteRecords();
  const fs::path before = HardLinkElsewhere(records, "before");  // made before the first copy started
  {
    const SettingsFileClaim first(records.string(), nothing);
    ASSERT_FALSE(first.HeldElsewhere());
    SaveWindowPlaces(records.string(), WindowPlaces{}, 2);
    // Without a new file here, all the names would still lead to one file and the checks below
    // would prove nothing about replaced ones.
    ASSERT_FALSE(fs::equivalent(records, before)) << "the save renamed a new file into place";
    const fs::path between = HardLinkElsewhere(records, "between");  // to the file of the first save
    SaveWindowPlaces(records.string(), WindowPlaces{}, 3);
    const fs::path after = HardLinkBeside(records, "After.ini");  // to the file of the second save
    // Three files by now: `before` leads to the original, `between` to the first save's, and
    // `records` and `after` to the second save's.
    for (const fs::path& name : {records, before, between, after}) {
      SCOPED_TRACE(name.string());
      EXPECT_TRUE(RefusedThrough(name));
    }
    // This save replaces the file once more, so `after` is now the only name of the second save's
    // file.
    SaveWindowPlaces(records.string(), WindowPlaces{}, 4);
    EXPECT_EQ(ReadDisplayScale(TIniFile(records.string())), 4) << "the saves went on while the names were claimed";
    EXPECT_TRUE(RefusedThrough(after)) << "a name of a replaced file another name still leads to";
  }
  for (const char* name : {"before", "between"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(RefusedThrough(home / name / ".local/share/velmora/Velmora.ini"));
  }
  EXPECT_FALSE(RefusedThrough(records));
}

TEST_F(SettingsFileTest, WithoutItsLockFileTheClaimGuardsTheFileItself) {
  // A directory standing at that path keeps a file from being made there; the call makes the
  // records' folder as well.
  fs::create_directories(fs::path(records.string() + ".lock"));  // where the lock file should be made
  {
    const SettingsFileClaim first(records.string(), nothing);
    EXPECT_TRUE(first.Unguarded()) << "no lock file and no file yet: nothing keeps a second copy out";
    EXPECT_FALSE(first.HeldElsewhere());
    SaveWindowPlaces(records.string(), WindowPlaces{}, 2);
    EXPECT_TRUE(RefusedThrough(records)) << "the file its first save made is claimed";
  }
  const fs::path link = HardLinkElsewhere(records, "other");
  // The directory still blocks the lock file, but now the records exist, so the claim has a file
  // to hold and is no longer unguarded.
  const SettingsFileClaim first(records.string(), nothing);
  EXPECT_FALSE(first.Unguarded());
  EXPECT_FALSE(first.HeldElsewhere());
  EXPECT_TRUE(RefusedThrough(records));
  EXPECT_TRUE(RefusedThrough(link));
  SaveWindowPlaces(records.string(), WindowPlaces{}, 3);
  EXPECT_TRUE(RefusedThrough(records)) << "the file the save made is claimed too";
  // After the save `link` leads to the replaced file, which has to stay claimed beside the new
  // one.
  EXPECT_TRUE(RefusedThrough(link));
}

}  // namespace
}  // namespace velmora
