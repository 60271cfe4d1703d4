#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>

#include "app/MachineWindowFixture.h"
#include "app/PeriodTotals.h"
#include "menu/Unit4.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/Screen.h"
#include "platform/Timer.h"
#include "players/PaceComparison.h"
#include "support/Files.h"

namespace velmora::test {
namespace {

class PlayPeriodTest : public MachineWindowTest {
 protected:
  // Answers every box with the given answer and remembers what was asked.
  void Answer(int answer) {
    // Every box passes through here, so comparing the whole list of texts also shows that no other
    // box came up. The hook belongs to app and is lost when a fresh one is made.
    app->MessageBoxHook = [this, answer](const MessageBoxRequest& r) -> std::optional<int> {
      asked.push_back(r.Text);
      return answer;
    };
  }
  void AutoPlayGames(int games) {
    // Judgements counts from the form's creation, so only the difference is this call's games. The
    // key toggles auto play on and then off; a game may be under way at that point, and
    // PlayUntilJudged lets it finish.
    const int start = form->Judgements;
    Key('A');
    for (int i = 0; i < 100000 && form->Judgements - start < games && Machine.Playing == 1; ++i) Frame();
    Key('A');
    PlayUntilJudged();
  }
  // A fresh program, as the program entry sets it up: a close request ends it.
  void StartFreshProgram() {
    // The order matters: the form's end still saves the record, so it goes before the application
    // and before Machine is cleared.
    form.reset();
    app.reset();
    Machine = MachineState{};
    app = std::make_unique<TApplication>();
    form = std::make_unique<ScriptedForm1>();
    app->MainForm = form.get();
    app->OnCloseRequest = [this] { form->CloseRequested(); };
  }
  std::vector<std::string> asked;
};

TEST_F(PlayPeriodTest, StartReadsThePlayersOptionsAndDrawsASetting) {
  {
    // The options must be in the file before StartPeriod, which reads them; Member1 is the section
    // for Members[0].
    TIniFile ini(userDataFolder + "Velmora.ini");
    ini.WriteInteger("Member1", "Speed", 150);
    ini.WriteInteger("Member1", "Dot", 0);
    ini.WriteBool("Member1", "Window", false);
    ini.WriteBool("Member1", "Sound", false);
    ini.WriteInteger("GAME", "Style", 3);
    ini.UpdateFile();
  }
  StartPeriod(321);
  EXPECT_EQ(Machine.FrameWait, 99) << "limited by the speed scroll bar";
  // Dot was stored as 0, below the lowest step, and is raised to 1.
  EXPECT_EQ(Machine.ReelStepNext, 1);
  EXPECT_EQ(Machine.ReelStep, 1);
  EXPECT_EQ(form->ScrollBar2.Position(), 1);
  EXPECT_EQ(form->Width(), 321);
  EXPECT_EQ(Machine.SoundOn, 0);
  EXPECT_FALSE(form->sound.Checked);
  EXPECT_TRUE(form->assist.Checked);
  EXPECT_EQ(form->FormStyle(), TFormStyle::fsStayOnTop);
  EXPECT_TRUE(form->front.Checked);
  EXPECT_EQ(Machine.Credit, 321);
  EXPECT_GE(Machine.Setting, 0);
  EXPECT_LE(Machine.Setting, 5);
  EXPECT_EQ(Machine.Judged, 1);
  EXPECT_EQ(Machine.BigGamesLeft, 99);
}

TEST_F(PlayPeriodTest, EveryPeriodStartsFromTheSameGameStateAndTheWindowKeepsOnlyItsGraphLampsAndDrag) {
  // Two starts for the same record at the same second of the clock: whatever the first period
  // left behind (a bonus under way, flags, counts, reels where they stopped), the second begins
  // as the first did, but for the hit numbers, which Timer1 has drawn on meanwhile.
  constexpr std::int64_t Second = 1'700'000'000;
  // The window as the program loads it: the button up, the graph's pen at 88, the full width.
  EXPECT_EQ(form->State.WindowKeyUp, 1);
  EXPECT_EQ(form->State.GraphPrevY, 88);
  EXPECT_EQ(form->State.GraphY, 88);
  EXPECT_TRUE(form->WindowOptions().WindowOpen);
  InstallClock(std::make_shared<VirtualClock>(timeGetTime(), Second));
  StartPeriod(5000);
  const MachineState first = Machine;
  Key('A');
  for (int i = 0; i < 2000000 && !HasHistoryRow(Machine.BonusKind); ++i) Frame();
  ASSERT_TRUE(HasHistoryRow(Machine.BonusKind)) << "the first period reached a BIG or a REG";
  Answer(IDYES);
  Key(VK_ESCAPE);
  for (int i = 0; i < 100000 && Machine.Playing == 1; ++i) Frame();  // after a bet or a judgement under way
  ASSERT_EQ(Machine.Playing, 0);
  // A drag and the window button held when the period ended.
  form->State.Dragging = 1;
  form->State.WindowKeyUp = 0;
  MachineWindowState kept = form->State;
  ASSERT_NE(kept.GraphPrevY, MachineWindowState{}.GraphPrevY) << "the first period drew on the graph";
  ASSERT_EQ(kept.HistoryRowOpen, 1) << "and wrote in the bonus history";

  InstallClock(std::make_shared<VirtualClock>(timeGetTime(), Second));
  StartPeriod(5000);
  MachineState expected = first;
  expected.HitNumber = Machine.HitNumber;
  EXPECT_TRUE(Machine == expected) << "the second start: " << Describe(JudgedMachineOf(Machine, 0))
                                   << "\nthe first start:  " << Describe(JudgedMachineOf(expected, 0));
  kept.Dragging = 0;
  kept.WindowKeyUp = 1;
  kept.HistoryRowOpen = 0;
  kept.HistoryRow = 0;
  EXPECT_TRUE(form->State == kept) << "the history and the input start again; the graph, the lamps' phases and the drag's point carry on";
}

TEST_F(PlayPeriodTest, EscapeAndYesReturnToTheMenuWithTheRecordUpdatedAndSavedAtTheEnd) {
  StartPeriod(777);
  Machine.FrameWait = 0;
  AutoPlayGames(300);
  const std::int32_t credit = Machine.Credit, plays = Machine.PlayCount, setting = Machine.Setting;
  // Play counts normal games only, so 300 judgements need not give 300 plays; at least one keeps
  // the comparisons below from passing on zeros.
  ASSERT_GE(plays, 1);
  Answer(IDYES);
  Key(VK_ESCAPE);
  EXPECT_EQ(asked, (std::vector<std::string>{"メニューへ戻ります。よろしいですか？"}));
  EXPECT_EQ(Machine.Playing, 0);
  EXPECT_FALSE(form->Visible());
  EXPECT_TRUE(Form4->Visible());
  EXPECT_EQ(Members[0].Round, 1);
  EXPECT_EQ(Members[0].Coin, credit);
  EXPECT_EQ(Members[0].Play, plays);
  EXPECT_EQ(Members[0].Lank, setting);
  // The period's end saved the record at once, and the program's end saves it again.
  for (int save = 0; save < 2; ++save) {
    if (save == 1) form.reset();
    const TIniFile ini(userDataFolder + "Velmora.ini");
    EXPECT_EQ(ini.ReadString("Member1", "Name", ""), "Tester");
    EXPECT_EQ(ini.ReadInteger("Member1", "Round", 0), 1);
    EXPECT_EQ(ini.ReadInteger("Member1", "Coin", 0), credit);
    EXPECT_EQ(ini.ReadInteger("Member1", "Play", 0), plays);
    // FrameWait, set to 0 above, is saved as Speed; the default of -1 tells a stored 0 from a
    // missing key.
    EXPECT_EQ(ini.ReadInteger("Member1", "Speed", -1), 0);
  }
  EXPECT_EQ(app->ExitCode, 0);
}

// A practice period plays the chosen setting from the practice credit, whatever the record
// holds, and its end leaves the record file as it was, byte for byte.
TEST_F(PlayPeriodTest, APracticePeriodPlaysItsSettingAndLeavesTheRecordFileAsItWas) {
  for (const std::optional<std::int32_t> setting : {std::optional<std::int32_t>(5), std::optional<std::int32_t>(0),
                                                    std::optional<std::int32_t>()}) {
    SCOPED_TRACE(setting ? std::to_string(*setting) : "hidden");
    StartPeriod(250);
    Answer(IDYES);
    Key(VK_ESCAPE);  // a period as in a hall first, so the record has one to keep
    const std::string path = userDataFolder + "Velmora.ini";
    const std::string before = ReadWholeFile(path);
    const TSetMember record = Members[0];

    Machine.Playing = 1;
    form->Show();
    form->StartPractice(0, {setting});
    EXPECT_TRUE(form->InPractice());
    EXPECT_EQ(Machine.Credit, StartingCoins);
    if (setting) EXPECT_EQ(Machine.Setting, *setting);
    AutoPlayGames(200);
    ASSERT_GE(Machine.PlayCount, 1);
    Key(VK_ESCAPE);
    EXPECT_EQ(Machine.Playing, 0);
    EXPECT_EQ(ReadWholeFile(path), before);
    EXPECT_EQ(Members[0].Round, record.Round);
    EXPECT_EQ(Members[0].Coin, record.Coin);
    EXPECT_EQ(Members[0].Play, record.Play);
    EXPECT_EQ(Members[0].Lank, record.Lank);
    EXPECT_EQ(Members[0].Big, record.Big);
    EXPECT_EQ(Members[0].Reg, record.Reg);
    EXPECT_EQ(Members[0].Totals, record.Totals);

    // The next period counts again.
    Machine.Playing = 1;
    form->StartPlay(0);
    EXPECT_FALSE(form->InPractice());
    EXPECT_EQ(Machine.Credit, record.Coin);
  }
}

// However a practice period ends, the record file stays as it was, byte for byte, and so it
// does once the program has ended. The player's own ends tell the player so in a box; the
// program's ends (a signal, a close request) ask nothing; a save that fails at the practice's
// end leaves the record in memory as it was for the program's last save.
TEST_F(PlayPeriodTest, EveryEndOfAPracticeLeavesTheRecordFileAsItWas) {
  enum class Way { Escape, EndCommand, GameOver, Goal, Signal, CloseRequest, SaveFails };
  for (const Way way : {Way::Escape, Way::EndCommand, Way::GameOver, Way::Goal, Way::Signal, Way::CloseRequest,
                        Way::SaveFails}) {
    SCOPED_TRACE("way " + std::to_string(static_cast<int>(way)));
    StartFreshProgram();
    std::vector<std::string> shown;
    app->MessageBoxHook = [&](const MessageBoxRequest& r) -> std::optional<int> {
      shown.push_back(r.Text);
      return (r.Flags & MB_YESNO) != 0 ? IDYES : IDOK;
    };
    StartPeriod(250);
    Key(VK_ESCAPE);  // a period as in a hall first, so the record has one to keep
    const std::string path = userDataFolder + "Velmora.ini";
    const std::string before = ReadWholeFile(path);
    const TSetMember record = Members[0];
    shown.clear();

    Machine.Playing = 1;
    form->Show();
    form->StartPractice(0, {2});
    EXPECT_EQ(form->Caption(), "ぱちすろ \"ベルモラ\" Ver 1.0 練習");
    EXPECT_TRUE(form->Signs().Shown());
    if (way != Way::Goal) AutoPlayGames(20);  // the goal's win is set up on the first game
    const std::string unwritable = userDataFolder + "taken";
    switch (way) {
      case Way::Escape: Key(VK_ESCAPE); break;
      case Way::EndCommand: form->end.Click(); break;
      case Way::GameOver:  // the last three coins bet in a game that pays nothing
        Machine.Credit = 3;
        form->OnJudge = [] {};
        Key('A');
        break;
      case Way::Goal:
        Machine.Credit = 9995;
        Machine.ReelPos = {528, 528, 528};  // BAR on the bottom line: 15 coins
        Machine.Judged = 0;
        break;
      case Way::Signal: std::raise(SIGTERM); break;
      case Way::CloseRequest: app->RequestEnd(); break;
      case Way::SaveFails:
        std::filesystem::create_directories(unwritable);
        Form4->IniPath = unwritable;
        Key(VK_ESCAPE);
        break;
    }
    for (int i = 0; i < 20000 && Machine.Playing == 1; ++i) Frame();
    ASSERT_EQ(Machine.Playing, 0);
    EXPECT_EQ(ReadWholeFile(path), before);
    EXPECT_EQ(Members[0], record);
    const bool programEnd = way == Way::Signal || way == Way::CloseRequest;
    EXPECT_EQ(app->Terminated(), programEnd);
    const std::string told = PracticeSigns::EndText(std::nullopt);
    if (programEnd)
      EXPECT_TRUE(shown.empty()) << shown.front();
    else if (way == Way::SaveFails)
      EXPECT_EQ(shown.back(), unwritable + " に書き込めません");
    else
      EXPECT_EQ(shown.back(), told);
    if (way == Way::SaveFails) Form4->IniPath = path;
    form.reset();  // the program's end saves the records once more, with the windows' places
    std::array<TSetMember, MemberCount> saved;
    ReadMembers(TIniFile(path), saved);
    EXPECT_EQ(saved[0], record);
  }
}

// A hidden setting is named at the practice's end; a chosen one is not.
TEST_F(PlayPeriodTest, TheEndOfAPracticeNamesAHiddenSetting) {
  EXPECT_EQ(PracticeSigns::EndText(std::nullopt), "練習を終わります。\n\nプレーヤーの記録は練習の前のままです。");
  StartPeriod();
  Answer(IDYES);
  Machine.Playing = 1;
  form->StartPractice(0, {std::nullopt});
  const std::int32_t setting = Machine.Setting;
  Key(VK_ESCAPE);
  ASSERT_EQ(Machine.Playing, 0);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1], PracticeSigns::EndText(setting));
  EXPECT_NE(asked[1].find("｢設定 " + std::to_string(setting + 1) + "｣"), std::string::npos) << asked[1];
  // A period as in a hall carries no sign of practice.
  Machine.Playing = 1;
  form->StartPlay(0);
  EXPECT_EQ(form->Caption(), "ぱちすろ \"ベルモラ\" Ver 1.0");
  EXPECT_FALSE(form->Signs().Shown());
}

// Auto play for a while, in every period: its menu item switches auto play on, and it goes
// off by itself after that many judged games, or at the judgement that starts the next bonus;
// the A key ends the run as it ends auto play. The checks follow.
TEST_F(PlayPeriodTest, AutoPlayForAWhileGoesOffByItselfAfterItsGamesOrAtTheNextBonus) {
  struct Case {
    TMenuItem* item;
    std::optional<int> games;  // none: until a bonus
  };
  for (const Case c : {Case{&form->autorunGames[0], 100}, Case{&form->autorunGames[1], 500},
                       Case{&form->autorunBonus, std::nullopt}}) {
    SCOPED_TRACE(c.item->Caption);
    StartPeriod(9000);
    Machine.FrameWait = 0;
    const int start = form->Judgements;
    c.item->Click();
    EXPECT_EQ(Machine.AutoPlay, 1);
    EXPECT_TRUE(form->automode.Checked);
    EXPECT_TRUE(c.item->Checked);
    for (int i = 0; i < 3000000 && Machine.AutoPlay == 1 && Machine.Playing == 1; ++i) Frame();
    ASSERT_EQ(Machine.AutoPlay, 0);
    const GameTally& tally = form->PeriodTally();
    if (c.games) {
      EXPECT_EQ(form->Judgements - start, *c.games);
    } else {
      EXPECT_EQ(tally.Bigs + tally.Regs + tally.Singles, 1u);
      EXPECT_NE(Machine.BonusKind, BonusNone);
    }
    EXPECT_FALSE(form->automode.Checked);
    EXPECT_FALSE(c.item->Checked);
    const int judged = form->Judgements;
    for (int i = 0; i < 2000; ++i) Frame();
    EXPECT_EQ(form->Judgements, judged) << "no game after the run";
  }
  // The A key ends a run, and auto play switched on again runs until switched off.
  form->autorunGames[0].Click();
  Key('A');
  EXPECT_EQ(Machine.AutoPlay, 0);
  EXPECT_FALSE(form->autorunGames[0].Checked);
  const int judged = form->Judgements;
  AutoPlayGames(150);
  EXPECT_GE(form->Judgements - judged, 150);
}

TEST_F(PlayPeriodTest, KeysKeepingTheCursorIsOffAtFirstAndKeptInThePlayersRecords) {
  StartPeriod();
  EXPECT_FALSE(form->keepcursor.Checked);
  form->keepcursorClick(form.get());
  Answer(IDYES);
  Key(VK_ESCAPE);
  ASSERT_EQ(Machine.Playing, 0);
  EXPECT_EQ(TIniFile(userDataFolder + "Velmora.ini").ReadString("Member1", "KeepCursor", ""), "1");

  // The next period takes it from the records: checked, and a key leaves the pointer alone.
  Form4->Panel1Click(Form4);
  ASSERT_EQ(Machine.Playing, 1);
  EXPECT_TRUE(form->keepcursor.Checked);
  SetCursorPos(5, 5);
  Key(VK_SPACE);
  EXPECT_EQ(Machine.Judged, 0) << "the lever was pulled";
  EXPECT_EQ(LastCursorPos(), (TPoint{5, 5}));
}

TEST_F(PlayPeriodTest, GameOverAfterTheLastThreeCoins) {
  StartPeriod(3);
  form->OnJudge = [] {};  // no win
  Answer(IDOK);
  Key(VK_SPACE);
  EXPECT_EQ(Machine.Credit, 0);
  PlayUntilJudged();
  // An accepted stop lowers SpinFrames, so it is set back to 20 before each stop key, and up to 40
  // frames let the reel come to rest.
  Machine.SpinFrames = 20;
  for (WORD key : {'B', 'N', 'M'}) {
    Key(key);
    for (int i = 0; i < 40 && Machine.Playing == 1; ++i) Frame();
    Machine.SpinFrames = 20;
  }
  EXPECT_EQ(form->GameOvers, 1);
  EXPECT_EQ(asked, (std::vector<std::string>{"｢ゲームオーバー!!｣\n\nメニューへ戻ります。"}));
  EXPECT_EQ(Machine.Playing, 0);
  EXPECT_EQ(Members[0].Coin, 0);
  EXPECT_EQ(Members[0].Round, 1);
}

TEST_F(PlayPeriodTest, GoalStopsThePayoutAt9999AndEndsThePeriod) {
  StartPeriod(9995);
  Machine.ReelPos = {528, 528, 528};  // BAR on the bottom line: 15 coins
  Machine.Judged = 0;  // all reels stand: the next frame judges them
  Answer(IDOK);
  form->Cues.clear();
  Frame();
  EXPECT_EQ(form->Judgements, 1);
  EXPECT_EQ(Machine.Credit, 9999);
  EXPECT_EQ(Machine.Playing, 0);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "ゲーム目標達成!!!\n\n｢最後まで遊んでくれてありがとう!!!｣\n\nメニューへ戻りますよ。");
  EXPECT_EQ(Members[0].Coin, 9999);
  const auto& cues = form->Cues;
  EXPECT_NE(std::find(cues.begin(), cues.end(), "env 2 0 -400 38000"), cues.end());
  EXPECT_NE(std::find(cues.begin(), cues.end(), "env 2 0 0 0"), cues.end());
}

// What each save of the settings file held the moment it replaced the old one.
std::vector<std::string>* savesSeen = nullptr;
std::string savedPath;
void KeepWhatWasSaved(ReplaceStep step) {
  if (step == ReplaceStep::Renamed && savesSeen) savesSeen->push_back(ReadWholeFile(savedPath));
}

TEST_F(PlayPeriodTest, EverySaveAtAGoalHoldsCoinsPlaysAndTotalsThatAgree) {
  // A kill may follow any save: the goal's last game must be in all of a record or none.
  struct Case {
    const char* goal;
    std::int32_t coins, plays;
  };
  for (const Case c : {Case{"coins", 9998, 0}, Case{"plays", 777, 9998}}) {
    SCOPED_TRACE(c.goal);
    StartFreshProgram();
    Answer(IDOK);
    StartPeriod(c.coins);
    Members[0].Play = c.plays;
    Machine.PlayCountBefore = c.plays;
    Machine.FrameWait = 0;
    std::vector<std::string> saves;
    savesSeen = &saves;
    savedPath = Form4->IniPath;
    SetReplaceStepHook(KeepWhatWasSaved);
    Key('A');
    for (int i = 0; i < 2000000 && Machine.Playing == 1; ++i) Frame();
    SetReplaceStepHook(nullptr);
    savesSeen = nullptr;
    ASSERT_EQ(Machine.Playing, 0);
    ASSERT_FALSE(saves.empty());
    EXPECT_TRUE(Machine.Credit == 9999 || Machine.PlayCount >= 9999) << "the period ended at its goal";
    for (std::size_t s = 0; s < saves.size(); ++s) {
      std::array<TSetMember, MemberCount> saved;
      ReadMembers(TIniFile(savedPath, saves[s]), saved);
      const TSetMember& r = saved[0];
      EXPECT_EQ(r.Coin, c.coins - r.Totals.CoinsIn + r.Totals.CoinsOut) << "save " << s;
      EXPECT_EQ(r.Play - c.plays, r.Totals.Games) << "save " << s;
      EXPECT_EQ(r.Round, 1) << "save " << s;
    }
  }
}

TEST_F(PlayPeriodTest, EndCommandPlaysTheClosingJingleEvenWithSoundOff) {
  StartPeriod();
  // Switched off only now, because starting the period sets SoundOn from the player's options.
  Machine.SoundOn = 0;
  Answer(IDYES);
  form->Cues.clear();
  form->endClick(form.get());
  EXPECT_EQ(Machine.Playing, 0);
  ASSERT_GE(form->Cues.size(), 2u);
  EXPECT_EQ(form->Cues[0], "play 9");
  EXPECT_NE(std::find(form->Cues.begin(), form->Cues.end(), "play 1"), form->Cues.end());
}

TEST_F(PlayPeriodTest, EndingAgainOrPullingTheLeverDuringTheReturnChangesNothing) {
  StartPeriod();
  AutoPlayGames(3);
  const std::int32_t plays = Machine.PlayCount, credit = Machine.Credit;
  Members[0].Play = 100;  // plays before this period
  // The record ends as PlayCountBefore plus this period's plays, so both values must be set to 100
  // together.
  Machine.PlayCountBefore = 100;
  int boxes = 0;
  app->MessageBoxHook = [&](const MessageBoxRequest&) -> std::optional<int> {
    ++boxes;
    // While the window waits on its way back, ESC, the end command and the lever come in.
    PushKeyDown(form->WindowId(), VK_ESCAPE);
    PushKeyDown(form->WindowId(), VK_SPACE);
    PushMouseDown(form->WindowId(), 30, 300);
    return IDYES;
  };
  Key(VK_ESCAPE);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(Machine.Playing, 0);
  EXPECT_EQ(Members[0].Round, 1);
  EXPECT_EQ(Members[0].Play, plays + 100);
  EXPECT_EQ(Machine.Credit, credit) << "no game was started";
}

TEST_F(PlayPeriodTest, AnEndSignalEndsThePeriodAndTheProgramInOrderWithTheRecordSaved) {
  StartPeriod();
  AutoPlayGames(2);
  app->MessageBoxHook = [](const MessageBoxRequest& r) -> std::optional<int> {
    ADD_FAILURE() << "no question on a close request: " << r.Text;
    return IDNO;
  };
  app->OnCloseRequest = [this] { form->CloseRequested(); };  // as the program entry sets it
  // By default this signal would kill the test process; the program catches it, and the end is
  // carried out by the time the messages are processed.
  std::raise(SIGHUP);  // the terminal the game was started from is closed
  app->ProcessMessages();
  EXPECT_EQ(Machine.Playing, 0);
  EXPECT_EQ(Members[0].Round, 1);
  EXPECT_TRUE(app->Terminated());
  EXPECT_EQ(TIniFile(userDataFolder + "Velmora.ini").ReadInteger("Member1", "Round", 0), 1);
}

TEST_F(PlayPeriodTest, AnEndSignalWhoseSaveFailsIsToldOnceAndStillEndsTheProgramWithAFailure) {
  // Between games the end comes at once; during a payout it waits for the game to be done.
  for (const bool inAPayout : {false, true}) {
    SCOPED_TRACE(inAPayout ? "in a payout" : "between games");
    StartFreshProgram();
    std::vector<std::string> shown;
    app->MessageBoxHook = [&](const MessageBoxRequest& r) -> std::optional<int> {
      shown.push_back(r.Text);
      return IDOK;
    };
    StartPeriod();
    Machine.FrameWait = 0;
    AutoPlayGames(2);
    const std::string iniPath = Form4->IniPath;
    bool signalled = false;
    auto signal = [&] {
      // A folder where the settings file should be: every save is refused.
      std::filesystem::remove(iniPath);
      std::filesystem::create_directories(iniPath);
      std::raise(SIGTERM);
      signalled = true;
    };
    if (inAPayout) {
      form->OnPlaySound = [&](SoundId id) {
        if (id == SoundPayout && !signalled) signal();
      };
      Key('A');
    } else {
      signal();
    }
    for (int i = 0; i < 20000 && !app->Terminated(); ++i) Frame();
    ASSERT_TRUE(signalled);
    EXPECT_EQ(Machine.Playing, 0);
    EXPECT_TRUE(app->Terminated()) << "the program ends after the box";
    EXPECT_EQ(app->ExitCode, 1);
    form.reset();  // the program's end tries the save once more, and fails the same way
    EXPECT_EQ(shown, std::vector<std::string>{iniPath + " に書き込めません"});
    EXPECT_EQ(app->ExitCode, 1);
    std::filesystem::remove(iniPath);
  }
}

TEST_F(PlayPeriodTest, AnEndAtAnyMomentLeavesTheCoinsThePlaysAndTheTotalsInAgreement) {
  // Ends come in the middle of everything a period does: a spin, the bet's coins one by one,
  // the payout's coins one by one, a fanfare, auto play's pause before the next lever.
  enum class Way { Signal, Escape, EndCommand };
  enum class Moment { AtARandomMillisecond, AtTheNthPaidCoin, AtTheNthBetCoin };
  std::mt19937 random(20);
  int endedInAPayout = 0, endedInABet = 0, endedInASpin = 0;
  for (const Way way : {Way::Signal, Way::Escape, Way::EndCommand})
    for (const Moment moment : {Moment::AtARandomMillisecond, Moment::AtTheNthPaidCoin, Moment::AtTheNthBetCoin})
      for (int run = 0; run < 3; ++run) {
        const std::string trace = "way " + std::to_string(static_cast<int>(way)) + ", moment " +
                                  std::to_string(static_cast<int>(moment)) + ", run " + std::to_string(run);
        SCOPED_TRACE(trace);
        StartFreshProgram();
        app->MessageBoxHook = [](const MessageBoxRequest& r) -> std::optional<int> {
          return (r.Flags & MB_YESNO) != 0 ? IDYES : IDOK;
        };
        constexpr std::int32_t Coins = 400;
        StartPeriod(Coins);

        bool ended = false;
        auto end = [&] {
          if (ended) return;
          ended = true;
          const MachineState& m = Machine;
          endedInAPayout += m.Judging == 1;
          endedInABet += m.Betting == 1;
          endedInASpin += m.Judged == 0 && m.Judging == 0;
          if (way == Way::Signal) std::raise(SIGTERM);
          if (way == Way::Escape) PushKeyDown(form->WindowId(), VK_ESCAPE);
          if (way == Way::EndCommand) form->end.Click();
        };
        TTimer timer(nullptr, std::uniform_int_distribution<std::uint32_t>(20, 9000)(random), false);
        timer.OnTimer = [&](TObject*) { end(); };
        const int nth = std::uniform_int_distribution<int>(1, 40)(random);
        int counted = 0;
        if (moment == Moment::AtARandomMillisecond) timer.SetEnabled(true);
        form->OnPlaySound = [&](SoundId id) {
          const SoundId watched = moment == Moment::AtTheNthPaidCoin ? SoundPayout : SoundBet;
          if (moment != Moment::AtARandomMillisecond && id == watched && ++counted == nth) end();
        };
        Key('A');
        for (int i = 0; i < 200000 && Machine.Playing == 1; ++i) Frame();
        ASSERT_EQ(Machine.Playing, 0) << "the period ended";
        form->OnPlaySound = nullptr;

        const GameTally& tally = form->PeriodTally();
        const TSetMember& record = Members[0];
        EXPECT_EQ(static_cast<std::uint64_t>(form->CoinsBet), tally.CoinsIn) << "every bet taken is in the data";
        EXPECT_EQ(record.Coin, Coins - static_cast<std::int64_t>(tally.CoinsIn) + static_cast<std::int64_t>(tally.CoinsOut));
        EXPECT_EQ(static_cast<std::uint64_t>(record.Play), tally.NormalGames);
        EXPECT_EQ(record.Totals, AddPeriod(PlayerTotals{}, tally));
        std::array<TSetMember, MemberCount> saved;
        ReadMembers(TIniFile(userDataFolder + "Velmora.ini"), saved);
        EXPECT_EQ(saved[0], record) << "the file holds what the period left";
        if (way == Way::Signal) {
          EXPECT_TRUE(app->Terminated());
        }
      }
  EXPECT_GT(endedInAPayout, 0);
  EXPECT_GT(endedInABet, 0);
  EXPECT_GT(endedInASpin, 0);
}

}  // namespace
}  // namespace velmora::test
