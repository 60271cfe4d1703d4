/*
 * Checks the player records apart from any window: their defaults, when a player may start a
 * period, what a finished period changes, and how records and machine options are stored in the
 * settings file. Records travel between an array of slots and one file section per slot, where
 * array index 0 is section Member1. The fixture gives each test its own settings path, with no
 * file there at first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "menu/Members.h"
#include "platform/IniFile.h"
#include "rules/MachineState.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class MembersTest : public ::testing::Test {
 protected:
  MembersTest() {
    // The random folder name keeps test processes that run at the same time out of each other's
    // files.
    std::random_device random;
    folder = fs::temp_directory_path() / ("velmora-members-" + std::to_string(random()));
    fs::create_directories(folder);
    ini = std::make_unique<TIniFile>((folder / "Velmora.ini").string());
  }
  ~MembersTest() override { fs::remove_all(folder); }

  fs::path folder;
  std::unique_ptr<TIniFile> ini;
};

TEST_F(MembersTest, AMissingFileGivesFiveEmptySlotsWithTheirDefaults) {
  std::array<TSetMember, MemberCount> members{};
  // Set beforehand to show that ReadMembers overwrites what the array held, even when the file has
  // no entry for it.
  members[2].Set = true;
  ReadMembers(*ini, members);
  for (const TSetMember& m : members) {
    EXPECT_EQ(m.Name, "Non Player");
    EXPECT_EQ(m.Round, 0);
    EXPECT_EQ(m.Coin, 777);
    EXPECT_EQ(m.Play, 0);
    // 9 stands for no setting yet; the menu shows it as a dash.
    EXPECT_EQ(m.Lank, 9);
    EXPECT_EQ(m.Big, 0);
    EXPECT_EQ(m.Reg, 0);
    EXPECT_FALSE(m.Set);
  }
  // Reading alone must not create the file.
  EXPECT_FALSE(fs::exists(ini->FileName()));
}

TEST_F(MembersTest, MayPlayOnlyWhileRegisteredAndNotFinished) {
  struct Case {
    bool set;
    std::int32_t coin, play, round;
    bool expected;
  };
  // The limits are tried on both sides: 3 coins may play and 2 may not, 9998 may and 9999 may not,
  // and the same holds for 9998 and 9999 games and for 98 and 99 rounds. 12000 games show that
  // values past a limit are refused too, not just the limit itself.
  const Case cases[] = {
      {false, 777, 0, 0, false},   {true, 777, 0, 0, true},     {true, 3, 0, 0, true},
      {true, 2, 0, 0, false},      {true, -40, 0, 0, false},    {true, 9998, 0, 0, true},
      {true, 9999, 0, 0, false},   {true, 777, 9998, 0, true},  {true, 777, 9999, 0, false},
      {true, 777, 12000, 0, false}, {true, 777, 0, 98, true},   {true, 777, 0, 99, false},
  };
  for (const Case& c : cases) {
    TSetMember m;
    m.Set = c.set;
    m.Coin = c.coin;
    m.Play = c.play;
    m.Round = c.round;
    EXPECT_EQ(MayPlay(m), c.expected) << "Set " << c.set << " Coin " << c.coin << " Play " << c.play << " Round "
                                      << c.round;
  }
}

TEST_F(MembersTest, AnEndedPeriodIsAddedAndAResetKeepsTheRegistration) {
  TSetMember m{"山田", 4, 500, 1200, 9, 3, 2, true};
  MachineState machine;
  machine.Credit = 652;
  machine.PlayCount = 1431;  // earlier periods' games already added
  machine.Setting = 0;
  machine.BigCount = 5;
  machine.RegCount = 3;
  // Only Round is counted up, from 4 to 5. The other figures replace the old ones, because the
  // machine's counts already include them: Play becomes 1431, not 1200 + 1431.
  UpdateMemberAfterPeriod(m, machine);
  EXPECT_EQ(m.Name, "山田");
  EXPECT_EQ(m.Round, 5);
  EXPECT_EQ(m.Coin, 652);
  EXPECT_EQ(m.Play, 1431);
  EXPECT_EQ(m.Lank, 0);
  EXPECT_EQ(m.Big, 5);
  EXPECT_EQ(m.Reg, 3);
  EXPECT_TRUE(m.Set);

  ResetMember(m);
  EXPECT_EQ(m.Name, "Non Player");
  EXPECT_EQ(m.Round, 0);
  EXPECT_EQ(m.Coin, 777);
  EXPECT_EQ(m.Play, 0);
  EXPECT_EQ(m.Lank, 9);
  EXPECT_EQ(m.Big, 0);
  EXPECT_EQ(m.Reg, 0);
  EXPECT_TRUE(m.Set);  // the reset leaves the registration alone
}

TEST_F(MembersTest, RecordsMakeTheRoundTripThroughTheFile) {
  std::array<TSetMember, MemberCount> written{};
  written[0] = {"プレーヤー", 1, 652, 231, 2, 1, 0, true};
  // An empty name must come back empty. If it were taken for a missing entry, the reader would put
  // the default "Non Player" in its place.
  written[1] = {"", 0, 777, 0, 9, 0, 0, true};  // registered under an empty name
  written[2] = {"Non Player", 0, 777, 0, 9, 0, 0, false};
  // The file does not cap figures: 10500 games come back as written, though the menu shows at most
  // 9999.
  written[3] = {"Finished", 99, 2, 10500, 5, 40, 31, true};
  written[4] = {"ﾍﾞﾙﾓﾗ", 3, 9999, 9999, 4, 7, 7, true};
  WriteMembers(*ini, written);

  std::array<TSetMember, MemberCount> read{};
  ReadMembers(*ini, read);
  for (int k = 0; k < MemberCount; ++k) {
    const TSetMember &w = written[static_cast<std::size_t>(k)], &r = read[static_cast<std::size_t>(k)];
    EXPECT_EQ(r.Name, w.Name) << k;
    EXPECT_EQ(r.Round, w.Round) << k;
    EXPECT_EQ(r.Coin, w.Coin) << k;
    EXPECT_EQ(r.Play, w.Play) << k;
    EXPECT_EQ(r.Lank, w.Lank) << k;
    EXPECT_EQ(r.Big, w.Big) << k;
    EXPECT_EQ(r.Reg, w.Reg) << k;
    EXPECT_EQ(r.Set, w.Set) << k;
  }
  EXPECT_EQ(ini->ReadString("Member2", "Name", "Non Player"), "");
  EXPECT_EQ(ini->ReadString("Member1", "Set", ""), "1");
  EXPECT_EQ(ini->ReadString("Member3", "Set", ""), "0");
}

TEST_F(MembersTest, OptionsAreWrittenFromTheMachineAndDeletionWritesTheDefaults) {
  MachineState machine;
  machine.FrameWait = 37;
  machine.ReelStep = 4;
  machine.ReelStepNext = 4;
  machine.WindowOpen = 0;
  machine.AssistOn = 0;
  machine.SoundOn = 1;
  // Slot index 1 is section Member2; Member1 must stay without options, as the check after the
  // loop shows.
  WriteOptions(*ini, 1, machine);
  const char* keys[] = {"Speed", "Skip", "Dot", "Style", "Window", "Assist", "Sound"};
  const char* values[] = {"37", "4", "4", "0", "0", "0", "1"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(ini->ReadString("Member2", keys[i], "?"), values[i]) << keys[i];
  EXPECT_EQ(ini->ReadString("Member1", "Speed", "none"), "none");

  // This resets the machine's own options as well as the file's, so the next period does not start
  // with the deleted player's choices.
  WriteDefaultOptions(*ini, 1, machine);
  const char* defaults[] = {"10", "24", "8", "0", "1", "1", "1"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(ini->ReadString("Member2", keys[i], "?"), defaults[i]) << keys[i];
  EXPECT_EQ(machine.FrameWait, 10);
  EXPECT_EQ(machine.ReelStep, 24);
  EXPECT_EQ(machine.ReelStepNext, 8);
  EXPECT_EQ(machine.WindowOpen, 1);
  EXPECT_EQ(machine.AssistOn, 1);
  EXPECT_EQ(machine.SoundOn, 1);
}

}  // namespace
}  // namespace velmora
