// What the player is told at start about the claim on the records: another copy on them ends
// this one after its box; no lock to keep a second copy out is told in a box, and play goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/RecordsClaim.h"
#include "menu/SettingsFile.h"
#include "support/Files.h"
#include "support/Support.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class RecordsClaimTest : public test::HeadlessTest {
 protected:
  RecordsClaimTest() {
    fs::create_directories(userDataFolder);
    app->Title = "ぱちすろ \"ベルモラ\"";
    app->MessageBoxHook = [this](const MessageBoxRequest& box) -> std::optional<int> {
      shown.push_back(box);
      return IDOK;
    };
  }
  SettingsFileClaim Claim(const std::string& path) const { return SettingsFileClaim(path, programFolder + "none"); }

  const std::string records = userDataFolder + "Velmora.ini";
  std::vector<MessageBoxRequest> shown;
};

TEST_F(RecordsClaimTest, AnotherCopyOnTheRecordsByAnotherNameEndsThisOneAfterItsBox) {
  test::WriteWholeFile(records, "[Member1]\r\nName=Hana\r\nSet=1\r\n");
  const std::string link = programFolder + "Velmora.ini";
  fs::create_hard_link(records, link);
  const SettingsFileClaim first = Claim(records);
  ASSERT_TRUE(MayStartOnTheRecords(*app, first, records));
  EXPECT_TRUE(shown.empty()) << "a claim that holds tells nothing";

  EXPECT_FALSE(MayStartOnTheRecords(*app, Claim(link), link));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text, "ぱちすろ\"ベルモラ\"はすでに起動しています。\n\n同じプレーヤー記録を使えるのは一つだけです。");
  EXPECT_EQ(shown[0].Caption, app->Title);
  EXPECT_EQ(shown[0].Flags, MB_OK | MB_ICONWARNING);
}

TEST_F(RecordsClaimTest, NoLockToKeepASecondCopyOutIsToldAndPlayGoesOn) {
  const std::string lockFile = records + ".lock";
  fs::create_directory(lockFile);  // where the lock file should be made
  const SettingsFileClaim claim = Claim(records);
  ASSERT_TRUE(claim.Unguarded());
  EXPECT_TRUE(MayStartOnTheRecords(*app, claim, records));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text, "プレーヤー記録のロックファイルを作れません。\n" + lockFile +
                               "\n\nこのまま遊べますが、二つ目のぱちすろ\"ベルモラ\"を起動しても止められません。"
                               "同時に二つ起動すると、記録が失われることがあります。");
  EXPECT_EQ(shown[0].Caption, app->Title);
  EXPECT_EQ(shown[0].Flags, MB_OK | MB_ICONWARNING);
}

}  // namespace
}  // namespace velmora
