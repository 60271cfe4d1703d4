// A player's folders may have Japanese names. The program keeps paths as UTF-8; every call
// that reaches the file system must give the system that name, never one read in the
// machine's code page (Windows' narrow calls would).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "menu/SettingsFile.h"
#include "platform/AtomicFile.h"
#include "platform/FileLock.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "support/Files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::FileNames;
using test::ReadWholeFile;
using test::WriteWholeFile;

TEST(JapanesePathTest, RecordsInAJapaneseFolderAreClaimedLockedSavedAndRead) {
  const test::TemporaryFolder temporary{"velmora-japanese"};
  const fs::path records = temporary.path() / PathOf("プレーヤー記録");  // made by the claim
  const fs::path earlier = temporary.path() / PathOf("旧版");
  const std::string ini = Utf8Of(records / "Velmora.ini");
  fs::create_directory(earlier);
  // "プレーヤー" in Shift-JIS, as an older version wrote it beside the program.
  WriteWholeFile(earlier / "Velmora.ini", "[Member1]\r\nName=\x83\x76\x83\x8C\x81\x5B\x83\x84\x81\x5B\r\nSet=1\r\n");
  {
    const SettingsFileClaim claim(ini, Utf8Of(earlier / "Velmora.ini"));
    EXPECT_FALSE(claim.Unguarded());
    EXPECT_FALSE(claim.HeldElsewhere());
    EXPECT_TRUE(claim.TookOverEarlierFile());
    EXPECT_EQ(FileNames(temporary.path()), (std::set<std::string>{"プレーヤー記録", "旧版"}));
    EXPECT_EQ(FileNames(records), (std::set<std::string>{"Velmora.ini", "Velmora.ini.lock"}));
    EXPECT_EQ(TFileLock(claim.LockPath()).state(), TFileLock::State::HeldElsewhere);

    TIniFile file(ini);
    EXPECT_EQ(file.ReadString("Member1", "Name", ""), "プレーヤー");
    file.WriteString("Member2", "Name", "記録");
    file.UpdateFile();
    EXPECT_EQ(TIniFile(ini).ReadString("Member2", "Name", ""), "記録");
    EXPECT_EQ(FileNames(records), (std::set<std::string>{"Velmora.ini", "Velmora.ini.lock"}));
  }
  EXPECT_EQ(TFileLock(Utf8Of(records / "Velmora.ini.lock")).state(), TFileLock::State::Held);

  // A Japanese file name too, with what a killed save of it left.
  const fs::path named = records / PathOf("記録.ini");
  WriteWholeFile(records / PathOf("記録.ini.tmp-0123456789ab"), "half a sa");
  ASSERT_FALSE(ReplaceFileAtomically(Utf8Of(named), "[A]\r\nx=1\r\n"));
  EXPECT_EQ(ReadWholeFile(named), "[A]\r\nx=1\r\n");
  RemoveLeftoverTemporaryFiles(Utf8Of(named));
  EXPECT_EQ(FileNames(records), (std::set<std::string>{"Velmora.ini", "Velmora.ini.lock", "記録.ini"}));
}

}  // namespace
}  // namespace velmora
