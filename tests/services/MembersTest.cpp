/*
 * Checks how player records, options and prior weights pass between memory and the settings file,
 * and the rules that change or limit them on the way. Tests either write through the fixture's
 * TIniFile and read the same object back, which needs no update of the file on disk, or put raw
 * text in front of a new TIniFile to imitate old, edited or damaged files. Whole records are
 * compared at once, so a field that changes unexpectedly fails the test as well. Slots count from
 * 0 in the code and from 1 in the section names: slot 0 is [Member1].
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <utility>

#include "app/PeriodTotals.h"
#include "machine/MachineState.h"
#include "menu/Members.h"
#include "platform/IniFile.h"
#include "platform/ShiftJis.h"
#include "platform/Utf8.h"
#include "support/Files.h"

namespace velmora {

// Records as they read in a failure message.
void PrintTo(const TSetMember& m, std::ostream* out) {
  *out << '{' << m.Name << ", round " << m.Round << ", coin " << m.Coin << ", play " << m.Play << ", lank " << m.Lank
       << ", big " << m.Big << ", reg " << m.Reg << (m.Set ? ", set" : ", not set") << ", totals " << m.Totals.Games
       << " " << m.Totals.Big << " " << m.Totals.Reg << " " << m.Totals.Single << " " << m.Totals.Cherry << " "
       << m.Totals.CoinsIn << " " << m.Totals.CoinsOut << "}";
}

namespace {

namespace fs = std::filesystem;

// An empty slot as the program makes it: name, 0 rounds, 777 coins, 0 plays, no setting yet.
const TSetMember EmptySlot{"Non Player", 0, 777, 0, 9, 0, 0, false, {}};

class MembersTest : public ::testing::Test {
 protected:
  const test::TemporaryFolder folder{"velmora-members"};
  // Built while the folder is still empty, so it starts without any keys. A test that writes the
  // file by other means has to open a second TIniFile to see the text.
  const std::unique_ptr<TIniFile> ini = std::make_unique<TIniFile>((folder / "Velmora.ini").string());
};

TEST_F(MembersTest, AMissingFileGivesFiveEmptySlotsWithTheirDefaults) {
  std::array<TSetMember, MemberCount> members{};
  // Set beforehand to show that reading overwrites what the array held: a slot without a Set key
  // becomes unregistered instead of keeping the old flag.
  members[2].Set = true;
  ReadMembers(*ini, members);
  for (const TSetMember& m : members) EXPECT_EQ(m, EmptySlot);
  EXPECT_FALSE(fs::exists(ini->FileName()));
}

TEST_F(MembersTest, MayPlayOnlyWhileRegisteredAndNotFinished) {
  struct Case {
    bool set;
    std::int32_t coin, play, round;
    bool expected;
  };
  // The rows stand on both sides of each limit: coins from 3 to 9998 allow play, 2 and 9999 do
  // not; plays must be below 9999 and rounds below 99. The rows with -40 coins and 12000 plays
  // show that values well past a limit are refused too, not just the limit itself.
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
  // The old values differ from the machine's, so the comparison can tell replacing from adding.
  TSetMember m{"山田", 4, 500, 1200, 9, 3, 2, true, {900, 3, 2, 7, 30, 2700, 2600}};
  MachineState machine;
  machine.Credit = 652;
  // A running count, so it replaces the member's 1200 and is not added to it: the result is 1431,
  // not 2631.
  machine.PlayCount = 1431;  // earlier periods' games already added
  machine.Setting = 0;
  machine.BigCount = 5;
  machine.RegCount = 3;
  // Round alone is counted up, from 4 to 5. Coin, Play, Lank, Big and Reg are taken over from the
  // machine, so Big becomes 5 and not 3 + 5.
  UpdateMemberAfterPeriod(m, machine);
  // The totals are the data window's to keep, game by game; the period's end leaves them.
  EXPECT_EQ(m, (TSetMember{"山田", 5, 652, 1431, 0, 5, 3, true, {900, 3, 2, 7, 30, 2700, 2600}}));

  ResetMember(m);
  // Everything else goes back to the empty slot, the name and the totals included.
  TSetMember stillRegistered = EmptySlot;
  stillRegistered.Set = true;  // the reset leaves the registration alone
  EXPECT_EQ(m, stillRegistered);
}

TEST_F(MembersTest, RecordsMakeTheRoundTripThroughTheFile) {
  // The slots cover a Japanese name, an empty one, an unregistered slot, a finished player and
  // half-width katakana.
  std::array<TSetMember, MemberCount> written{};
  written[0] = {"プレーヤー", 1, 652, 231, 2, 1, 0, true, {231, 1, 0, 3, 28, 693, 568}};
  written[1] = {"", 0, 777, 0, 9, 0, 0, true, {}};  // registered under an empty name
  written[2] = {"Non Player", 0, 777, 0, 9, 0, 0, false, {}};
  written[3] = {"Finished", 99, 2, 10500, 5, 40, 31, true, {10500, 40, 31, 60, 900, 31500, 29000}};
  written[4] = {"ﾍﾞﾙﾓﾗ", 3, 9999, 9999, 4, 7, 7, true, {0, 0, 0, 0, 0, 0, 0}};
  WriteMembers(*ini, written);

  std::array<TSetMember, MemberCount> read{};
  ReadMembers(*ini, read);
  for (std::size_t k = 0; k < MemberCount; ++k) EXPECT_EQ(read[k], written[k]) << "slot " << k + 1;
  // The empty name has to be stored as a key with an empty value. If the key were left out, the
  // default "Non Player" would come back and the registered name would change.
  EXPECT_EQ(ini->ReadString("Member2", "Name", "Non Player"), "");
  EXPECT_EQ(ini->ReadString("Member1", "Set", ""), "1");
  EXPECT_EQ(ini->ReadString("Member3", "Set", ""), "0");
  // The raw keys are checked as well, since a round trip alone would still pass if writer and
  // reader shared a wrong key name.
  EXPECT_EQ(ini->ReadString("Member1", "DataCherry", ""), "28");
  EXPECT_EQ(ini->ReadString("Member4", "DataCoinIn", ""), "31500");
}

TEST_F(MembersTest, AFileWithoutTheTotalsReadsThemAsZeroAndKeepsTheRecord) {
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the TIniFile below opens it.
  std::ofstream(ini->FileName(), std::ios::binary)
      << "[Member1]\r\nName=Old\r\nRound=3\r\nCoin=900\r\nPlay=700\r\nLank=1\r\nBig=2\r\nReg=1\r\nSet=1\r\n"
         "[Member2]\r\nName=New\r\nSet=1\r\nDataGames=400\r\nDataBig=2\r\nDataCoinOut=1234\r\n";
  std::array<TSetMember, MemberCount> read{};
  ReadMembers(TIniFile(ini->FileName()), read);
  EXPECT_EQ(read[0], (TSetMember{"Old", 3, 900, 700, 1, 2, 1, true, {}}));
  // Each missing total falls back to zero by itself; the three that are present keep their values.
  EXPECT_EQ(read[1].Totals, (PlayerTotals{400, 2, 0, 0, 0, 0, 1234}));
}

TEST_F(MembersTest, APeriodAddsToTheTotalsHeldWithinNineDigits) {
  struct Case {
    PlayerTotals before;
    std::uint64_t games, coinsIn;
    PlayerTotals after;
  };
  // In the third row 999,999,990 + 50 would be 1,000,000,040 and is held at 999,999,999. In the
  // last, -20 counts as 0, so 7 games give 7 and not -13. CoinsOut keeps its 280 in the second row
  // because the period pays nothing out.
  const Case cases[] = {
      {{}, 0, 0, {}},
      {{100, 1, 0, 0, 5, 300, 280}, 50, 150, {150, 2, 1, 3, 9, 450, 280}},
      {{999'999'990, 0, 0, 0, 0, 0, 0}, 50, 0, {999'999'999, 1, 1, 3, 4, 0, 0}},
      {{-20, 0, 0, 0, 0, 0, 0}, 7, 21, {7, 1, 1, 3, 4, 21, 0}},  // a hand-edited negative total starts over
  };
  for (const Case& c : cases) {
    GameTally period;
    period.NormalGames = c.games;
    period.CoinsIn = c.coinsIn;
    // Without games the tally stays empty, which makes the first row a period that adds nothing.
    if (c.games > 0) {
      period.Bigs = 1;
      period.Regs = 1;
      period.Singles = 3;
      period.CherryWins = 4;
    }
    EXPECT_EQ(AddPeriod(c.before, period), c.after) << "games " << c.games;
  }
}

TEST_F(MembersTest, HandEditedNumbersAreHeldWithinNineDigitsAndOtherwiseUnchecked) {
  std::ofstream(ini->FileName(), std::ios::binary)
      << "[Member1]\r\nName=A\r\nRound=2147483647\r\nCoin=-2147483648\r\nPlay=0x7FFFFFFF\r\nLank=2147483647\r\n"
         "Big=999999999\r\nReg=-5\r\nSet=1\r\n"
         "[Member2]\r\nName=B\r\nCoin=5000000000\r\nLank=7\r\nSet=1\r\n";
  // Two limits apply in turn. A value must first be a 32-bit number: 5000000000 is not, so Coin
  // takes its default 777. One that is gets held between -999999999 and 999999999: 0x7FFFFFFF is
  // 2147483647 and becomes 999999999, while -5 is in range and stays, though no real count is
  // negative.
  std::array<TSetMember, MemberCount> read{};
  ReadMembers(TIniFile(ini->FileName()), read);
  EXPECT_EQ(read[0], (TSetMember{"A", 999999999, -999999999, 999999999, 999999999, 999999999, -5, true, {}}));
  EXPECT_EQ(read[1], (TSetMember{"B", 0, 777, 0, 7, 0, 0, true, {}}));  // not a 32-bit number: the default
  // Registered, but the coins are far below 3 and the plays and rounds are past their limits.
  EXPECT_FALSE(MayPlay(read[0]));
}

// A name in the file may be longer than the name field takes (a hand-edited or damaged
// file): it is cut to the field's 17 Shift-JIS bytes as the file stores them (a character
// Shift-JIS has no code for is stored as "?", one byte), never inside a character. A name the
// field could have taken reads back as it is, and a save that leaves the name's line as it
// was (one of the options alone) gives the same cut at the next start.
TEST_F(MembersTest, ANameLongerThanTheFieldTakesIsCutToSeventeenShiftJisBytesBetweenCharacters) {
  const std::string replacement = "\xEF\xBF\xBD";  // what a byte that is not Shift-JIS reads as
  auto repeat = [](const std::string& piece, std::size_t times) {
    std::string s;
    for (std::size_t i = 0; i < times; ++i) s += piece;
    return s;
  };
  // The input is in the file's Shift-JIS bytes, the expected name in UTF-8 as the program keeps
  // it, so their lengths are not comparable directly.
  struct Case {
    const char* what;
    std::string fileBytes;  // the Name value as the file holds it
    std::string expected;
  };
  // The cut counts stored bytes. Eight full-width characters take 16, so an ASCII letter still
  // fits as the 17th, but a ninth full-width one would end at 18 and is dropped whole. In the row
  // of repeated bad bytes each pair is stored as "?" and a space: eight pairs make 16 bytes, and
  // one more replacement fills the 17th.
  const Case cases[] = {
      {"a short name", "Taro", "Taro"},
      {"an empty name", "", ""},
      {"17 ASCII letters", repeat("A", 17), repeat("A", 17)},
      {"18 ASCII letters", repeat("A", 18), repeat("A", 17)},
      {"64 KB of ASCII", repeat("A", 65536), repeat("A", 17)},
      {"eight full-width and one ASCII: 17 bytes", Utf8ToSjis("あいうえおかきくA"), "あいうえおかきくA"},
      {"nine full-width: the ninth would take bytes 17 and 18", Utf8ToSjis("あいうえおかきくけ"), "あいうえおかきく"},
      {"16 ASCII and a full-width", Utf8ToSjis(repeat("A", 16) + "あ"), repeat("A", 16)},
      {"18 half-width katakana, one byte each", Utf8ToSjis(repeat("ｱ", 18)), repeat("ｱ", 17)},
      {"64 KB of full-width", repeat("\x82\xA0", 32768), repeat("あ", 8)},
      {"64 KB that is not Shift-JIS", repeat("\x81 ", 32768), repeat(replacement + " ", 8) + replacement},
      {"a byte that is not Shift-JIS takes the one byte it is stored as", repeat("A", 16) + "\x80" + "BC",
       repeat("A", 16) + replacement},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = "[Member1]\r\nName=" + c.fileBytes + "\r\nSet=1\r\n";
    std::array<TSetMember, MemberCount> read{};
    // The text is handed to TIniFile directly, so the file name is just a label here and nothing
    // has to be on disk.
    ReadMembers(TIniFile("Velmora.ini", file), read);
    // Only the start of a name that was not cut is shown: it may be 64 KB long.
    EXPECT_TRUE(read[0].Name == c.expected) << read[0].Name.size() << " bytes: " << read[0].Name.substr(0, 60);
    EXPECT_LE(Utf8ToSjis(read[0].Name).size(), 17u);
    EXPECT_TRUE(IsValidUtf8(read[0].Name));

    std::array<TSetMember, MemberCount> again{};
    // Decoding and encoding the text again imitates a save that leaves the name's line alone.
    // Bytes that were not Shift-JIS come back as "?", so the two names may differ in content; what
    // must agree is the number of characters kept.
    ReadMembers(TIniFile("Velmora.ini", Utf8ToSjis(TIniFile::DecodeText(file))), again);
    EXPECT_EQ(Utf8ToChars(again[0].Name).size(), Utf8ToChars(read[0].Name).size()) << "cut elsewhere after a save";
  }
}

TEST_F(MembersTest, OptionsAreWrittenFromTheMachineAndDeletionWritesTheDefaults) {
  MachineState machine;
  // None of these three is a default, so a default written by mistake would show. FrameWait goes
  // to the key Speed, ReelStep to Skip and ReelStepNext to Dot.
  machine.FrameWait = 37;
  machine.ReelStep = 4;
  machine.ReelStepNext = 4;
  machine.AssistOn = 0;
  machine.SoundOn = 1;
  const MachineWindowOptions window{.KeysKeepCursor = true, .WindowOpen = false};
  WriteOptions(*ini, 1, machine, window);
  const char* keys[] = {"Speed", "Skip", "Dot", "Style", "Window", "Assist", "Sound", "KeepCursor"};
  const char* values[] = {"37", "4", "4", "0", "0", "0", "1", "1"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ini->ReadString("Member2", keys[i], "?"), values[i]) << keys[i];
  // Writing slot 1 must leave the other players' sections alone.
  EXPECT_EQ(ini->ReadString("Member1", "Speed", "none"), "none");
  EXPECT_EQ(ReadWindowOptions(*ini, 1), window);
  EXPECT_EQ(ReadWindowOptions(*ini, 0), MachineWindowOptions{}) << "a record without them";

  UseDefaultOptions(machine);
  // The second write replaces the values under the same keys. The machine's part comes from
  // UseDefaultOptions, the window's from a default MachineWindowOptions, so both are needed to
  // clear a record's options.
  WriteOptions(*ini, 1, machine, MachineWindowOptions{});
  const char* defaults[] = {"10", "24", "8", "0", "1", "1", "1", "0"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ini->ReadString("Member2", keys[i], "?"), defaults[i]) << keys[i];
  EXPECT_EQ(machine.FrameWait, 10);
  EXPECT_EQ(machine.ReelStep, 24);
  EXPECT_EQ(machine.ReelStepNext, 8);
  EXPECT_EQ(machine.AssistOn, 1);
  EXPECT_EQ(machine.SoundOn, 1);
}

TEST_F(MembersTest, ThePriorIsKeptAsSixWeightsAndAnythingElseReadsAsEqual) {
  MachineState machine;
  const MachineWindowOptions window{.Prior = {4, 4, 4, 4, 1, 1}};
  WriteOptions(*ini, 2, machine, window);
  EXPECT_EQ(ini->ReadString("Member3", "Prior", "?"), "4,4,4,4,1,1");
  EXPECT_EQ(ReadWindowOptions(*ini, 2), window);
  EXPECT_EQ(ReadWindowOptions(*ini, 0).Prior, EqualPriorWeights) << "a record without the key";
  // A valid text is exactly six whole numbers from 0 to 9999, parted by commas without blanks,
  // with at least one above zero. One bad number discards the whole list instead of being replaced
  // alone: "1,2,x,4,5,6" gives equal weights throughout.
  const std::pair<const char*, PriorWeights> cases[] = {
      {"0,0,0,0,0,9999", {0, 0, 0, 0, 0, 9999}}, {"1,2,3,4,5,6", {1, 2, 3, 4, 5, 6}},
      {"", EqualPriorWeights},                   {"1,2,3,4,5", EqualPriorWeights},
      {"1,2,3,4,5,6,7", EqualPriorWeights},      {"1,2,3,4,5,6,", EqualPriorWeights},
      {"0,0,0,0,0,0", EqualPriorWeights},        {"1,-2,3,4,5,6", EqualPriorWeights},
      {"1,2,3,4,5,10000", EqualPriorWeights},    {"1,2,x,4,5,6", EqualPriorWeights},
      {"1, 2,3,4,5,6", EqualPriorWeights},       {"99999999999,1,1,1,1,1", EqualPriorWeights},
  };
  // Each text is parsed directly and then once more through the file, so storing it must not
  // change the outcome, not even for the empty text.
  for (const auto& [text, weights] : cases) {
    EXPECT_EQ(ParsePriorWeights(text), weights) << '"' << text << '"';
    ini->WriteString("Member4", "Prior", text);
    EXPECT_EQ(ReadWindowOptions(*ini, 3).Prior, weights) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace velmora
