#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <array>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/MachineWindowFixture.h"
#include "app/Unit1.h"
#include "menu/Members.h"
#include "menu/Unit4.h"
#include "platform/AtomicFile.h"
#include "platform/Bitmap.h"
#include "platform/Display.h"
#include "platform/Fonts.h"
#include "platform/IniFile.h"
#include "platform/ShiftJis.h"
#include "platform/Text.h"
#include "platform/Timer.h"
#include "support/Files.h"
#include "support/Snapshot.h"
#include "support/Support.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// The background of a registered player's row: Blue while he may play, Crimson once he is
// finished.
constexpr TColor Blue = RGB(40, 72, 162), Crimson = RGB(218, 34, 103);

class MenuWindowTest : public test::HeadlessTest {
 protected:
  // The user's data folder is the fresh one every headless test has, so tests running side
  // by side never share a file.
  MenuWindowTest() : folder(userDataFolder), iniPath((folder / SettingsFileName).string()) {
    fs::create_directories(folder);  // for the files the tests write there first
    // These globals outlive a test, so whatever an earlier one left in them is cleared before the
    // window reads its records.
    Machine = MachineState{};
    Members = {};
    SelectedMember = 0;
  }
  ~MenuWindowTest() override {
    // The window has to go before Machine is cleared, because its end saves the records to the
    // path kept in Machine.IniPath.
    form1.reset();
    Machine = MachineState{};
  }

  // Program start: the machine window creates the menu window.
  void Start() {
    form1 = std::make_unique<test::ScriptedForm1>();
    app->MainForm = form1.get();
    app->ProcessMessages();
    ASSERT_NE(Form4, nullptr);
  }
  TForm4& Menu() { return *Form4; }
  void Press(WORD key) {
    test::PushKeyDown(Menu().WindowId(), key);
    app->ProcessMessages();
  }
  void Type(const std::string& utf8) {
    test::PushText(Menu().WindowId(), utf8);
    app->ProcessMessages();
  }
  // A settings file as another program run would have left it (written in Shift-JIS).
  void WriteSettings(const std::string& utf8) const {
    std::ofstream(iniPath, std::ios::binary) << Utf8ToSjis(utf8);
  }
  // The settings file path made unwritable whoever runs the test: a folder stands there.
  std::string PutAFolderWhereTheFileShouldBe() {
    const std::string taken = (folder / "taken").string();
    fs::create_directory(taken);
    Menu().IniPath = taken;
    return taken;
  }
  // The window as the player sees it.
  TColor Seen(int x, int y) {
    TBitmap shot(Menu().Width(), Menu().Height());
    Menu().RenderTo(shot.Canvas()->Surface());
    return shot.Canvas()->Pixel(x, y);
  }
  const fs::path folder;
  const std::string iniPath;
  std::unique_ptr<test::ScriptedForm1> form1;
};

TEST_F(MenuWindowTest, FirstStartWithoutAFileShowsFiveEmptySlots) {
  Start();
  TForm4& m = Menu();
  EXPECT_TRUE(m.Visible());
  EXPECT_FALSE(form1->Visible());
  EXPECT_EQ(m.Caption(), "//メニュー  ( ぱちすろ\"ベルモラ\" Version 1.0)");
  EXPECT_EQ(m.Width(), 493);
  EXPECT_EQ(m.Height(), 304);
  for (const TSetMember& member : Members) {
    EXPECT_EQ(member.Name, "Non Player");
    EXPECT_EQ(member.Coin, 777);
    EXPECT_FALSE(member.Set);
  }
  // Row 1 offers an empty name field with the keyboard; nothing else shows in the rows.
  EXPECT_TRUE(m.Edit1.Visible());
  EXPECT_TRUE(m.Edit1.Focused());
  EXPECT_EQ(m.Edit1.Text(), "");
  for (TEdit* e : {&m.Edit2, &m.Edit3, &m.Edit4, &m.Edit5}) EXPECT_FALSE(e->Visible());
  // Row 1's name, rounds, coins, games, last setting, BIG and REG, which appear only once the slot
  // is registered.
  for (TLabel* l : {&m.Label45, &m.Label12, &m.Label17, &m.Label22, &m.Label27, &m.Label33, &m.Label38})
    EXPECT_FALSE(l->Visible());
  EXPECT_EQ(m.Label7.Color(), clRed);
  EXPECT_EQ(m.Label8.Color(), clNavy);
  EXPECT_EQ(Seen(m.Edit1.Left + 100, m.Edit1.Top + 2), clNavy);

  form1.reset();  // program end: all five records reach the file
  const TIniFile ini(iniPath);
  for (int k = 1; k <= 5; ++k) {
    const std::string section = "Member" + std::to_string(k);
    EXPECT_EQ(ini.ReadString(section, "Name", "?"), "Non Player");
    EXPECT_EQ(ini.ReadString(section, "Coin", "?"), "777");
    EXPECT_EQ(ini.ReadString(section, "Lank", "?"), "9");
    EXPECT_EQ(ini.ReadString(section, "Set", "?"), "0");
    // Ending the program saves the records but no machine options, so a slot that never played has
    // no Speed entry.
    EXPECT_EQ(ini.ReadString(section, "Speed", "absent"), "absent");
  }
}

TEST_F(MenuWindowTest, UpOnRowOneSelectsRowFiveAndEverySelectionClicks) {
  Start();
  TForm4& m = Menu();
  // Up from index 0 wraps to 4, and the Down below wraps from 4 back to 0.
  Press(VK_UP);
  EXPECT_EQ(SelectedMember, 4);
  EXPECT_EQ(m.Label11.Color(), clRed);
  EXPECT_EQ(m.Label7.Color(), clNavy);
  EXPECT_TRUE(m.Edit5.Focused());
  EXPECT_FALSE(m.Edit1.Visible());
  Press(VK_DOWN);
  EXPECT_EQ(SelectedMember, 0);
  EXPECT_TRUE(m.Edit1.Focused());

  // A click on a row number selects that row.
  test::PushMouseDown(m.WindowId(), m.Label9.Left + 5, m.Label9.Top + 5);
  test::PushMouseUp(m.WindowId(), m.Label9.Left + 5, m.Label9.Top + 5);
  app->ProcessMessages();
  EXPECT_EQ(SelectedMember, 2);
  EXPECT_TRUE(m.Edit3.Focused());
  // One click each for Up, Down and the mouse.
  EXPECT_EQ(form1->Count("play 9"), 3);  // window.wav for each selection
}

TEST_F(MenuWindowTest, TypingANameAndEnterRegistersItWith777CoinsOnBlue) {
  Start();
  TForm4& m = Menu();
  // No field is clicked first: row 1's name field already has the focus after Start.
  Type("テスト");
  Press(VK_RETURN);
  EXPECT_TRUE(Members[0].Set);
  EXPECT_EQ(Members[0].Name, "テスト");
  EXPECT_EQ(form1->Count("play 5"), 1);  // reg.wav
  EXPECT_FALSE(m.Edit1.Visible());
  EXPECT_TRUE(m.Label45.Visible());
  EXPECT_EQ(m.Label45.Caption(), "テスト");
  EXPECT_EQ(m.Label45.Font().Color, clYellow);
  // A new record has no rounds, games or bonuses, and its last setting shows as a dash because no
  // period has been finished.
  const std::pair<TLabel*, const char*> shown[] = {{&m.Label12, "0"}, {&m.Label17, "777"}, {&m.Label22, "0"},
                                                   {&m.Label27, "-"}, {&m.Label33, "0"},   {&m.Label38, "0"}};
  for (const auto& [label, text] : shown) {
    EXPECT_TRUE(label->Visible()) << text;
    EXPECT_EQ(label->Caption(), text);
    EXPECT_EQ(label->Color(), Blue);
  }
  EXPECT_EQ(Seen(m.Label17.Left + 1, m.Label17.Top + 1), Blue);
  // Far to the right of the short name, so the blue must fill the whole box and not just the part
  // behind the text.
  EXPECT_EQ(Seen(m.Label45.Left + 130, m.Label45.Top + 1), Blue);

  // "Non Player" is the name of an empty slot and registers nothing.
  Press(VK_DOWN);
  Type("Non Player");
  Press(VK_RETURN);
  EXPECT_FALSE(Members[1].Set);
  EXPECT_TRUE(m.Edit2.Visible());
  // The refused name is cleared from the field, which stays open for another try.
  EXPECT_EQ(m.Edit2.Text(), "");
  EXPECT_EQ(form1->Count("play 5"), 1);
}

TEST_F(MenuWindowTest, EveryRegistrationAndDeletionIsOnDiskAtOnce) {
  // Whatever ends the program next (a kill, a lost display) finds the menu's changes saved.
  Start();
  app->MessageBoxHook = [](const MessageBoxRequest&) -> std::optional<int> { return IDYES; };
  struct Step {
    const char* what;
    std::function<void()> act;
    std::array<const char*, 2> names;  // of slots 1 and 2 in the file, "" for an empty slot
  };
  // The steps build on one another: the third moves up from slot 2, where the second left the
  // selection.
  const Step steps[] = {
      {"a name entered in slot 1", [&] { Type("太郎"); Press(VK_RETURN); }, {"太郎", ""}},
      {"a name entered in slot 2", [&] { Press(VK_DOWN); Type("Jiro"); Press(VK_RETURN); }, {"太郎", "Jiro"}},
      {"slot 1 deleted", [&] { Press(VK_UP); Press(VK_DELETE); }, {"", "Jiro"}},
  };
  for (const Step& step : steps) {
    step.act();
    // Opened anew after each step to see what is on disk at that moment. The machine window is
    // still alive, so the save at the program's end cannot be what wrote it.
    const TIniFile ini(iniPath);
    for (int k = 0; k < 2; ++k) {
      const std::string section = MemberSection(k), expected = step.names[static_cast<std::size_t>(k)];
      EXPECT_EQ(ini.ReadBool(section, "Set", false), !expected.empty()) << step.what << ", slot " << k + 1;
      EXPECT_EQ(ini.ReadString(section, "Name", "?"), expected.empty() ? "Non Player" : expected) << step.what;
    }
  }
  EXPECT_EQ(TIniFile(iniPath).ReadInteger("Member1", "Speed", -1), 10) << "the deleted slot's default options";
}

TEST_F(MenuWindowTest, AFinishedRowIsCrimsonAndSpaceDoesNothing) {
  // 2 coins are one short of the 3 needed to play, which makes the player finished. Setting 2 is
  // shown as 3.
  WriteSettings("[Member1]\r\nName=太郎\r\nRound=3\r\nCoin=2\r\nPlay=800\r\nLank=2\r\nSet=1\r\n");
  Start();
  TForm4& m = Menu();
  EXPECT_EQ(m.Label17.Caption(), "2");
  EXPECT_EQ(m.Label27.Caption(), "3");
  EXPECT_EQ(m.Label45.Caption(), "太郎");
  EXPECT_EQ(Seen(m.Label17.Left + 1, m.Label17.Top + 1), Crimson);
  Press(VK_SPACE);
  EXPECT_EQ(Machine.Playing, 0);
  EXPECT_TRUE(m.Visible());
  EXPECT_FALSE(form1->Visible());
  // Cue 8 belongs to the start of a period, so its absence shows that none was begun.
  EXPECT_EQ(form1->Count("play 8"), 0);
}

// The practice command, by its key P or its button, opens the chooser of the setting for a
// registered player, a finished one too; the choice starts a practice period at that setting
// (or a hidden one) from the practice credit, and the record stays as it was.
TEST_F(MenuWindowTest, PracticeByKeyOrButtonStartsAtTheChosenSettingAlsoForAFinishedPlayer) {
  WriteSettings("[Member1]\r\nName=太郎\r\nRound=99\r\nCoin=5000\r\nPlay=800\r\nLank=2\r\nSet=1\r\n");
  Start();
  const TSetMember record = Members[0];
  app->MessageBoxHook = [](const MessageBoxRequest& r) -> std::optional<int> {
    return (r.Flags & MB_YESNO) != 0 ? IDYES : IDOK;
  };
  Press(VK_SPACE);
  ASSERT_EQ(Machine.Playing, 0) << "a finished player starts no period";
  struct Case {
    bool byKey;
    std::optional<std::int32_t> setting;  // none: hidden
  };
  for (const Case c : {Case{true, 5}, Case{false, 0}, Case{true, std::nullopt}}) {
    SCOPED_TRACE(c.setting ? std::to_string(*c.setting + 1) : "hidden");
    ASSERT_TRUE(Menu().Visible());
    if (c.byKey) {
      Press('P');
    } else {
      const TPanel& button = Menu().Panel4;
      test::PushMouseDown(Menu().WindowId(), button.Left + 5, button.Top + 5);
      test::PushMouseUp(Menu().WindowId(), button.Left + 5, button.Top + 5);
      app->ProcessMessages();
    }
    ASSERT_TRUE(Menu().PracticeMenu.IsOpen());
    ASSERT_EQ(Menu().PracticeMenu.Items.size(), 7u);
    EXPECT_EQ(Menu().practiceHidden.Caption, "設定を隠す");
    for (int i = 0; i <= (c.setting ? *c.setting : SettingCount); ++i) Press(VK_DOWN);
    Press(VK_RETURN);
    ASSERT_EQ(Machine.Playing, 1);
    EXPECT_TRUE(form1->InPractice());
    EXPECT_EQ(form1->Practice()->Setting, c.setting);
    if (c.setting) EXPECT_EQ(Machine.Setting, *c.setting);
    EXPECT_EQ(Machine.Credit, StartingCoins);
    EXPECT_TRUE(form1->Signs().Shown());
    form1->endClick(form1.get());
    ASSERT_EQ(Machine.Playing, 0);
    EXPECT_EQ(Members[0], record);
  }
}

// Each number box shows its number whole where it fits, and otherwise the nearest number
// that does (all nines, or a minus and nines), as the machine's counters cap theirs: never a
// number cut at the box's edge. The records hold up to nine digits either side of zero.
TEST_F(MenuWindowTest, EveryNumberBoxShowsAWholeNumberCappedToWhatItHolds) {
  WriteSettings("[Member1]\r\nName=Taro\r\nSet=1\r\n");
  Start();
  TForm4& m = Menu();
  struct Case {
    const char* what;
    std::int32_t round, coin, play, big, reg, lank;
    std::array<const char*, 6> shown;  // rounds, coins, plays, BIG, REG, last setting
  };
  constexpr std::int32_t Most = 999'999'999;
  // The last setting is shown one higher than it is stored, and the cap applies to the shown
  // number: 998 gives 999, 999 would give 1000 and stays at 999, and -100 gives -99.
  const Case cases[] = {
      {"a player's usual figures", 3, 652, 231, 1, 0, 2, {"3", "652", "231", "1", "0", "3"}},
      {"the widest numbers that fit", 99, 9999, 9999, 99, 99, 998, {"99", "9999", "9999", "99", "99", "999"}},
      {"a long career: past the goal, many bonuses", 99, 10014, 12000, 15, 12, 5, {"99", "9999", "9999", "15", "12", "6"}},
      {"one digit more than fits", 100, 10000, 10000, 100, 100, 999, {"99", "9999", "9999", "99", "99", "999"}},
      {"nine digits", Most, Most, Most, Most, Most, Most - 1, {"99", "9999", "9999", "99", "99", "999"}},
      {"the lowest negatives that fit", -9, -999, -999, -9, -9, -100, {"-9", "-999", "-999", "-9", "-9", "-99"}},
      {"nine digits below zero", -Most, -Most, -Most, -Most, -Most, -Most, {"-9", "-999", "-999", "-9", "-9", "-99"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TSetMember& member = Members[0];
    member.Round = c.round;
    member.Coin = c.coin;
    member.Play = c.play;
    member.Big = c.big;
    member.Reg = c.reg;
    member.Lank = c.lank;
    // The record was changed directly in the array, so the labels keep the old figures until this
    // call.
    m.ShowMembers();
    const TLabel* boxes[] = {&m.Label12, &m.Label17, &m.Label22, &m.Label33, &m.Label38, &m.Label27};
    for (std::size_t k = 0; k < 6; ++k) {
      const TLabel& box = *boxes[k];
      EXPECT_EQ(box.Caption(), c.shown[k]) << "box " << k;
      // Measured in the label's own font: the right caption alone would not prove that it fits the
      // box.
      const int textWidth = TextExtent(UiFont(box.Font().Face, box.Font().Size), box.Caption()).X;
      EXPECT_LE(textWidth, box.Width) << "box " << k << " \"" << box.Caption() << "\" is cut at its edge";
    }
  }
}

TEST_F(MenuWindowTest, SpaceStartsOnePeriodEvenWhenPressedTwice) {
  WriteSettings("[Member1]\r\nName=A\r\nCoin=100\r\nSet=1\r\n");
  Start();
  const auto before = timeGetTime();
  test::PushKeyDown(Menu().WindowId(), VK_SPACE);
  test::PushKeyDown(Menu().WindowId(), VK_SPACE);  // arrives during the start's wait
  app->ProcessMessages();
  const auto waited = timeGetTime() - before;
  EXPECT_GE(waited, 750u);
  // A start waits at least 750 ms, so a second start from the queued key would bring the total to
  // 1500 or more and fail here.
  EXPECT_LT(waited, 1500u);
  EXPECT_EQ(Machine.Playing, 1);
  EXPECT_FALSE(Menu().Visible());
  EXPECT_TRUE(form1->Visible());
  EXPECT_TRUE(app->ShowMainForm);
  // The credit is the player's saved coins, not the default 777.
  EXPECT_EQ(Machine.Credit, 100);
  EXPECT_EQ(form1->Count("play 8"), 1);
  // Only the opening cues are compared. The first stops loop 3, which the menu plays, before cue 8
  // announces the period.
  const std::vector<std::string> start(form1->Cues.begin(), form1->Cues.begin() + 4);
  EXPECT_EQ(start, (std::vector<std::string>{"stop 3", "env 3 0 0 0", "env 8 0 0 30000", "play 8"}));
}

TEST_F(MenuWindowTest, KeysMeantForTheMenuActNoMoreOnceAPeriodStartsAndThePeriodKeepsItsPlayer) {
  // A player holding Down, or keys queued in a stall: Space, then Down every 2 ms for 1.4 s,
  // well past the start's wait and the menu's hiding.
  WriteSettings(
      "[Member1]\r\nName=A\r\nCoin=100\r\nSet=1\r\n[Member2]\r\nName=B\r\nCoin=300\r\nSet=1\r\n"
      "[Member3]\r\nName=C\r\nCoin=500\r\nSet=1\r\n");
  Start();
  app->MessageBoxHook = [](const MessageBoxRequest&) -> std::optional<int> { return IDYES; };
  int downs = 0;
  TTimer storm(nullptr, 2, true);
  storm.OnTimer = [&](TObject*) {
    if (++downs <= 700) test::PushKeyDown(Menu().WindowId(), VK_DOWN);
  };
  Press(VK_SPACE);
  ASSERT_EQ(Machine.Playing, 1);
  Machine.FrameWait = 0;
  test::PushKeyDown(form1->WindowId(), 'A');  // auto play until the storm is over
  for (int i = 0; i < 200000 && (downs <= 700 || form1->Judgements < 3) && Machine.Playing == 1; ++i) {
    bool done = true;
    form1->AppIdle(form1.get(), done);
  }
  storm.SetEnabled(false);
  EXPECT_EQ(SelectedMember, 0) << "the hidden menu took the keys";
  test::PushKeyDown(form1->WindowId(), 'A');
  test::PushKeyDown(form1->WindowId(), VK_ESCAPE);
  for (int i = 0; i < 5000 && Machine.Playing == 1; ++i) {
    bool done = true;
    form1->AppIdle(form1.get(), done);
    app->ProcessMessages();
  }
  ASSERT_EQ(Machine.Playing, 0);
  const std::int32_t credit = Machine.Credit;
  for (const auto& members : {Members, [&] {
         std::array<TSetMember, MemberCount> saved;
         ReadMembers(TIniFile(iniPath), saved);
         return saved;
       }()}) {
    EXPECT_EQ(members[0].Round, 1);
    EXPECT_EQ(members[0].Coin, credit);
    EXPECT_EQ(members[0].Totals.Games, members[0].Play) << "the totals belong to the period's player";
    for (std::size_t k : {1u, 2u}) {
      EXPECT_EQ(members[k].Round, 0) << "slot " << k + 1;
      EXPECT_EQ(members[k].Coin, k == 1 ? 300 : 500) << "slot " << k + 1;
      EXPECT_EQ(members[k].Totals, PlayerTotals{}) << "slot " << k + 1;
    }
  }
  EXPECT_EQ(SelectedMember, 0) << "the menu shows the row that played";
}

TEST_F(MenuWindowTest, AnsweringNoToTheDeleteQuestionKeepsTheRegistrationButWritesDefaultOptions) {
  // All of these options but Style differ from the defaults, so finding the defaults in the file
  // later shows that the delete key wrote them.
  WriteSettings(
      "[Member1]\r\nSpeed=50\r\nSkip=4\r\nDot=4\r\nStyle=0\r\nWindow=0\r\nAssist=0\r\nSound=0\r\nName=Taro\r\nSet=1\r\n");
  Start();
  TForm4& m = Menu();
  std::vector<MessageBoxRequest> asked;
  // The hook holds this by reference, so changing it further down changes the next answer.
  int answer = IDNO;
  app->MessageBoxHook = [&](const MessageBoxRequest& r) -> std::optional<int> {
    asked.push_back(r);
    return answer;
  };
  Press(VK_DELETE);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Text, "登録を削除しますか？");
  EXPECT_EQ(asked[0].Caption, "確認");
  EXPECT_EQ(asked[0].Flags, MB_YESNO | MB_ICONQUESTION);
  EXPECT_TRUE(Members[0].Set);
  EXPECT_EQ(Members[0].Name, "Taro");
  EXPECT_TRUE(m.Label45.Visible());
  const TIniFile ini(iniPath);
  const char* keys[] = {"Speed", "Skip", "Dot", "Style", "Window", "Assist", "Sound"};
  const char* defaults[] = {"10", "24", "8", "0", "1", "1", "1"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(ini.ReadString("Member1", keys[i], "?"), defaults[i]) << keys[i];

  answer = IDYES;
  test::PushMouseDown(m.WindowId(), m.Panel2.Left + 20, m.Panel2.Top + 20);  // the button does the same
  test::PushMouseUp(m.WindowId(), m.Panel2.Left + 20, m.Panel2.Top + 20);
  app->ProcessMessages();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_FALSE(Members[0].Set);
  EXPECT_EQ(Members[0].Name, "Non Player");
  EXPECT_TRUE(m.Edit1.Visible());
  EXPECT_TRUE(m.Edit1.Focused());
  Press(VK_DELETE);  // an empty slot: no question
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(MenuWindowTest, KeysTypedWhileTheDeleteQuestionIsOpenAreDropped) {
  WriteSettings("[Member1]\r\nName=Taro\r\nSet=1\r\n[Member2]\r\nName=Jiro\r\nSet=1\r\n");
  Start();
  app->MessageBoxHook = [&](const MessageBoxRequest&) -> std::optional<int> {
    // Queued from inside the hook, and so while the question is still open. Had they survived,
    // Down would select row 2 and Delete would remove its player, as the hook answers yes each
    // time.
    test::PushKeyDown(Menu().WindowId(), VK_DOWN);
    test::PushKeyDown(Menu().WindowId(), VK_DELETE);
    return IDYES;
  };
  Press(VK_DELETE);
  // A second pass lets any key still in the queue act before the checks.
  app->ProcessMessages();
  EXPECT_EQ(SelectedMember, 0);
  EXPECT_FALSE(Members[0].Set);
  EXPECT_TRUE(Members[1].Set);  // the queued DEL did not reach the next row
}

TEST_F(MenuWindowTest, EscapeAsksAndYesEndsTheProgram) {
  Start();
  std::vector<std::string> asked;
  app->MessageBoxHook = [&](const MessageBoxRequest& r) -> std::optional<int> {
    asked.push_back(r.Text);
    // The request is stored before the size is read, so the first question finds 1 and gets No,
    // and the second gets Yes.
    return asked.size() == 1 ? IDNO : IDYES;
  };
  Press(VK_ESCAPE);
  EXPECT_FALSE(app->Terminated());
  Press(VK_ESCAPE);
  EXPECT_EQ(asked, (std::vector<std::string>{"ゲームを終了しますか？", "ゲームを終了しますか？"}));
  EXPECT_TRUE(app->Terminated());
  // Both presses click, whatever the answer was.
  EXPECT_EQ(form1->Count("play 9"), 2);
}

TEST_F(MenuWindowTest, TheEndOfAPeriodUpdatesTheRecordAndWritesTheOptions) {
  WriteSettings("[Member1]\r\nName=Taro\r\nSet=1\r\n");
  Start();
  form1->Cues.clear();
  Machine.Credit = 652;
  Machine.PlayCount = 231;
  Machine.Setting = 0;
  Machine.BigCount = 1;
  Machine.FrameWait = 30;
  Machine.ReelStep = 12;
  Machine.ReelStepNext = 7;
  Machine.SoundOn = 0;
  Menu().SaveAndShowMenu(0, MachineWindowOptions{.KeysKeepCursor = true, .WindowOpen = false});
  EXPECT_EQ(Members[0].Round, 1);
  EXPECT_EQ(Menu().Label17.Caption(), "652");
  EXPECT_EQ(Menu().Label27.Caption(), "1");  // setting 0 is shown as 1
  EXPECT_EQ(Menu().Label33.Caption(), "1");
  const TIniFile ini(iniPath);
  EXPECT_EQ(ini.ReadInteger("Member1", "Speed", -1), 30);
  EXPECT_EQ(ini.ReadInteger("Member1", "Skip", -1), 12);
  EXPECT_EQ(ini.ReadInteger("Member1", "Dot", -1), 7);
  EXPECT_EQ(ini.ReadInteger("Member1", "Window", -1), 0);
  EXPECT_EQ(ini.ReadInteger("Member1", "Sound", -1), 0);
  EXPECT_EQ(ini.ReadInteger("Member1", "KeepCursor", -1), 1);
  EXPECT_EQ(ini.ReadInteger("Member1", "Round", 0), 1);  // the records are saved with the options
  EXPECT_EQ(ini.ReadInteger("Member1", "Coin", 0), 652);
  EXPECT_EQ(ini.ReadString("Member2", "Name", "?"), "Non Player");
  // The menu's cues sound whatever the machine's sound option says.
  EXPECT_EQ(form1->Cues, (std::vector<std::string>{"stop 2", "stop 3", "stop 4", "stop 6", "play 9",
                                                   "env 3 0 0 20000", "play 3"}));
}

// The menu's music has its switch in the menu window's own right-click menu: one for every
// player alike, applied at once and kept for the next start.
TEST_F(MenuWindowTest, TheRightClickMenuSilencesTheMenuMusicAtOnceAndForTheNextStart) {
  WriteSettings("[Member1]\r\nName=Taro\r\nSet=1\r\n");
  Start();
  const auto chooseTheSwitch = [&] {
    test::PushMouseDown(Menu().WindowId(), 240, 240, TMouseButton::mbRight);
    test::PushMouseUp(Menu().WindowId(), 240, 240, TMouseButton::mbRight);
    app->ProcessMessages();
    ASSERT_TRUE(Menu().PopupMenu1.IsOpen());
    ASSERT_EQ(Menu().PopupMenu1.Items.size(), 1u);
    EXPECT_EQ(Menu().music.Caption, "メニューの音楽を鳴らす");
    form1->Cues.clear();
    Press(VK_DOWN);  // the open menu takes the keys
    Press(VK_RETURN);
    EXPECT_FALSE(Menu().PopupMenu1.IsOpen());
  };
  EXPECT_TRUE(Menu().music.Checked);
  chooseTheSwitch();
  EXPECT_FALSE(Menu().music.Checked);
  EXPECT_EQ(form1->Cues, std::vector<std::string>{"stop 3"}) << "silent at once";
  EXPECT_EQ(TIniFile(iniPath).ReadString("Display", "MenuMusic", "?"), "0");
  Press(VK_DOWN);
  EXPECT_EQ(form1->Cues.back(), "play 9") << "the clicks go on";

  // The next start, and the return to the menu after a period: silent.
  form1.reset();
  Start();
  EXPECT_FALSE(Menu().music.Checked);
  EXPECT_FALSE(form1->menumusic.Checked);
  Menu().SaveAndShowMenu(0, MachineWindowOptions{});
  EXPECT_EQ(form1->Cues, (std::vector<std::string>{"stop 2", "stop 3", "stop 4", "stop 6", "play 9"}));
  chooseTheSwitch();
  EXPECT_TRUE(Menu().music.Checked);
  EXPECT_EQ(form1->Cues, (std::vector<std::string>{"env 3 0 0 20000", "play 3"})) << "back at once";
  EXPECT_EQ(TIniFile(iniPath).ReadString("Display", "MenuMusic", "?"), "1");
}

TEST_F(MenuWindowTest, ASettingsFileThatCannotBeWrittenShowsTheErrorAndSkipsTheRest) {
  WriteSettings("[Member1]\r\nName=Taro\r\nSet=1\r\n");
  Start();
  const std::string folderPath = PutAFolderWhereTheFileShouldBe();
  std::vector<MessageBoxRequest> shown;
  app->MessageBoxHook = [&](const MessageBoxRequest& r) -> std::optional<int> {
    shown.push_back(r);
    return r.Caption == "確認" ? IDYES : IDOK;
  };
  Press(VK_DELETE);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].Text, folderPath + " に書き込めません");
  EXPECT_EQ(shown[1].Flags & 0xF0, MB_ICONERROR);
  Menu().IniPath = iniPath;
}

TEST_F(MenuWindowTest, ASaveThatFailsAtProgramEndIsShownAndEndsTheProgramWithAFailure) {
  WriteSettings("[Member1]\r\nName=Taro\r\nSet=1\r\n");
  Start();
  const std::string folderPath = PutAFolderWhereTheFileShouldBe();
  std::vector<MessageBoxRequest> shown;
  app->MessageBoxHook = [&](const MessageBoxRequest& r) -> std::optional<int> {
    shown.push_back(r);
    EXPECT_TRUE(Menu().Visible()) << "the box comes before the windows go";
    return IDOK;
  };
  form1.reset();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text, folderPath + " に書き込めません");
  EXPECT_EQ(shown[0].Flags & 0xF0, MB_ICONERROR);
  EXPECT_EQ(app->ExitCode, 1);
}

// Saves of the settings file so far (each one a replacement of the whole file).
int saves = 0;
void CountSaves(ReplaceStep step) { saves += step == ReplaceStep::Starting ? 1 : 0; }

TEST_F(MenuWindowTest, ASettingsFileOverTheLimitIsNamedInABoxAndLeftAsItIsThroughTheRun) {
  // A player's records and the windows' settings, after which the file runs on past the
  // limit: the program tells so, starts as on a first start and never writes the file.
  std::string bytes = Utf8ToSjis(
      "[Display]\r\nScale=2\r\nMenuLeft=300\r\nMenuTop=200\r\n"
      "[Member1]\r\nName=太郎\r\nCoin=5000\r\nSpeed=50\r\nDot=3\r\nSet=1\r\n;");
  bytes.resize(TIniFile::SizeLimit + 1, 'x');
  std::ofstream(iniPath, std::ios::binary) << bytes;
  std::vector<MessageBoxRequest> shown;
  app->MessageBoxHook = [&](const MessageBoxRequest& r) -> std::optional<int> {
    shown.push_back(r);
    return r.Caption == "確認" ? IDYES : IDOK;
  };
  saves = 0;
  SetReplaceStepHook(CountSaves);
  // However the test ends, nothing it leaves behind counts or collects any more.
  struct Unhook {
    TApplication& app;
    ~Unhook() {
      SetReplaceStepHook(nullptr);
      app.MessageBoxHook = [](const MessageBoxRequest&) -> std::optional<int> { return IDOK; };
    }
  } unhook{*app};
  SetUsableAreaForTesting(Rect(0, 0, 1920, 1080));  // room for the machine at 2x

  Start();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].Text.find(iniPath), std::string::npos) << shown[0].Text;
  EXPECT_NE(shown[0].Text.find("大きすぎる"), std::string::npos) << shown[0].Text;
  EXPECT_EQ(shown[0].Flags, MB_OK | MB_ICONWARNING);
  EXPECT_TRUE(Menu().Visible()) << "the box comes with the menu up";
  for (const TSetMember& member : Members) {
    EXPECT_FALSE(member.Set);
    EXPECT_EQ(member.Name, "Non Player");
  }

  // A registration, a play period with its end, a scale chosen, and the program's end.
  Type("花子");
  Press(VK_RETURN);
  ASSERT_TRUE(Members[0].Set);
  Press(VK_SPACE);
  ASSERT_EQ(Machine.Playing, 1);
  EXPECT_EQ(Machine.Credit, 777);
  EXPECT_EQ(Machine.FrameWait, 10) << "the default options";
  test::PushKeyDown(form1->WindowId(), VK_ESCAPE);
  app->ProcessMessages();
  EXPECT_EQ(Machine.Playing, 0);
  EXPECT_EQ(Members[0].Round, 1);
  form1->scale2.Click();
  app->WaitUntil(timeGetTime() + 5000);
  form1.reset();

  EXPECT_EQ(saves, 0);
  EXPECT_TRUE(test::ReadWholeFile(iniPath) == bytes) << "the file changed";
  EXPECT_EQ(shown.size(), 2u) << "the box and the end's question, nothing else";
}

TEST_F(MenuWindowTest, AnEndSignalDuringStartUpEndsTheProgramOnceTheMenuIsUpWithTheRecordsKept) {
  WriteSettings("[Member1]\r\nName=太郎\r\nCoin=500\r\nSet=1\r\n");
  std::raise(SIGTERM);  // while the program reads its pictures, sounds and records
  Start();
  EXPECT_TRUE(app->Terminated()) << "taken up as soon as the menu was up";
  EXPECT_TRUE(Members[0].Set);
  form1.reset();
  const TIniFile ini(iniPath);
  EXPECT_EQ(ini.ReadString("Member1", "Name", "?"), "太郎");
  EXPECT_EQ(ini.ReadInteger("Member1", "Coin", 0), 500);
}

TEST_F(MenuWindowTest, TheInstructionsStandClearOfBothPicturesAtEveryScale) {
  Start();
  // The skull's picture ends at x 87 and the helmet's begins at 407; the yellow text runs
  // between them, as far from each, at 1x as at the scales where it is set larger.
  for (const int scale : {1, 2, 3}) {
    app->SetScale(scale);
    const test::Shot shot = test::TakeShot(Menu());
    // Starting values that the first yellow pixel replaces, whichever column it is in; last stays
    // at -1 if there is none.
    int first = INT_MAX, last = -1;
    for (int y = 8 * scale; y < 63 * scale; ++y)
      for (int x = 87 * scale; x < 407 * scale; ++x) {
        const std::uint32_t p = test::PixelOf(shot.get(), x, y);
        const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // Yellow means strong red and green with little blue, which leaves out the paler pixels at
        // the edges of the letters.
        if (r > 200 && g > 200 && b < 80) first = std::min(first, x), last = std::max(last, x);
      }
    ASSERT_GE(last, 0) << scale << "x: no text";
    // The free columns on each side. At 1x, text from column 90 to 403 would leave 90 - 87 = 3 on
    // the left and 406 - 403 = 3 on the right.
    const int left = first - 87 * scale, right = 407 * scale - 1 - last;
    EXPECT_GE(std::min(left, right), 3 * scale) << scale << "x: " << left << " and " << right << " pixels clear";
    EXPECT_LE(std::abs(left - right), 2 * scale) << scale << "x: " << left << " and " << right << " pixels clear";
  }
}

TEST_F(MenuWindowTest, TheSettingsFileIsTheOneInTheUsersDataFolderWhateverTheCurrentFolder) {
  // Files of the same name in the current folder and beside the program are not the records.
  const fs::path elsewhere = folder / "elsewhere";
  fs::create_directory(elsewhere);
  const std::string decoy = Utf8ToSjis("[Member1]\r\nName=偽物\r\nSet=1\r\n");
  for (const fs::path& place : {elsewhere, fs::path(programFolder)})
    std::ofstream(place / "Velmora.ini", std::ios::binary) << decoy;
  WriteSettings("[Member3]\r\nName=花子\r\nCoin=123\r\nSet=1\r\n");
  const fs::path previous = fs::current_path();
  fs::current_path(elsewhere);

  Start();
  EXPECT_EQ(Menu().IniPath, userDataFolder + "Velmora.ini");
  EXPECT_FALSE(Members[0].Set);
  EXPECT_TRUE(Members[2].Set);
  EXPECT_EQ(Members[2].Name, "花子");
  EXPECT_EQ(Menu().Label19.Caption(), "123");
  form1.reset();

  for (const fs::path& place : {elsewhere, fs::path(programFolder)}) {
    std::ifstream in(place / "Velmora.ini", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), decoy) << place;
  }
  EXPECT_EQ(TIniFile(iniPath).ReadString("Member5", "Name", "?"), "Non Player");
  fs::current_path(previous);
}

}  // namespace
}  // namespace velmora
