// The start of a play period and its four ends.
#include "app/DataWindow.h"
#include "app/Unit1.h"
#include "menu/Members.h"
#include "menu/SettingsFile.h"
#include "menu/Unit4.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/Screen.h"
#include "rules/PeriodStart.h"
#include "sound/DSBuffer.h"

namespace velmora {

void TForm1::StartPlay(int member) {
  practice_.reset();
  BeginPeriod(member);
}

void TForm1::StartPractice(int member, PracticeChoice choice) {
  practice_ = choice;
  BeginPeriod(member);
}

void TForm1::BeginPeriod(int member) {
  ending_ = false;
  endAsked_.reset();
  closeAsked_ = false;
  fastForward_.Asked.reset();
  State.WindowKeyUp = 1;
  State.Dragging = 0;
  State.HistoryRowOpen = 0;
  State.HistoryRow = 0;
  automode.Checked = false;
  ForgetAutoPlayRun();
  practiceSigns_->Show(InPractice());

  // The period belongs to the player it starts for, whatever the menu is asked later.
  periodMember_ = member;
  PeriodOptions options;
  {
    TIniFile ini(SettingsFilePath());
    const std::string section = MemberSection(periodMember_);
    const std::int32_t frameWait = ini.ReadInteger(section, "Speed", DefaultFrameWait);
    const std::int32_t reelStepNext = ini.ReadInteger(section, "Dot", DefaultReelStepNext);
    const std::int32_t style = ini.ReadInteger("GAME", "Style", 0);
    SetFormStyle(style == 3 ? TFormStyle::fsStayOnTop : TFormStyle::fsNormal);
    options.AssistOn = ini.ReadBool(section, "Assist", true) ? 1 : 0;
    options.SoundOn = ini.ReadBool(section, "Sound", true) ? 1 : 0;
    windowOptions_ = ReadWindowOptions(ini, periodMember_);

    ScrollBar1.SetPosition(frameWait);
    ScrollBar2.SetPosition(reelStepNext);
    SetWidth(MachineWidth());
    assist.Checked = options.AssistOn == 1;
    sound.Checked = options.SoundOn == 1;
    keepcursor.Checked = windowOptions_.KeysKeepCursor;
    front.Checked = FormStyle() == TFormStyle::fsStayOnTop;
  }
  // The options as the scroll bars hold them (within their ranges).
  options.FrameWait = ScrollBar1.Position();
  options.ReelStepNext = ScrollBar2.Position();

  const TSetMember& record = Members[static_cast<std::size_t>(periodMember_)];
  totalsAtStart_ = record.Totals;
  periodTally_ = GameTally{};
  guessTrack_.Restart(PriorOf(windowOptions_.Prior));
  const PeriodRecord carried = InPractice() ? PeriodRecord{StartingCoins, 0, 0, 0}
                                           : PeriodRecord{record.Coin, record.Play, record.Big, record.Reg};
  Machine = PeriodStartState(Machine, options, carried, static_cast<std::uint32_t>(CurrentTimeSeconds()),
                             practice_ ? practice_->Setting : std::nullopt);
  const MachineState& m = Machine;
  history_->BeginPeriod(periodMember_, record.Name, InPractice());
  StartPanelPeriod();
  BingoLine.SetEnabled(true);
  ShowCounter(m.FrameWait, CounterSpeed);
  ShowCounter(m.ReelStepNext, CounterReelStep);

  FormPaint(this);

  Pictures.GraphPanel.Canvas()->Draw(0, 0, Pictures.GraphBlank);
  DrawAt(layout::GraphPanel, Pictures.GraphPanel);
  Pictures.HistoryPanel.Canvas()->Draw(0, 0, Pictures.HistoryBlank);
  DrawAt(layout::HistoryPanel, Pictures.HistoryPanel);

  constexpr layout::Area slot = layout::CoinSlot;
  Pictures.SlotBackground.Canvas()->CopyRect(Rect(0, 0, slot.W, slot.H), *Canvas(),
                                             Rect(slot.X, slot.Y, slot.Right(), slot.Bottom()));
  if (reopenDataWindow_) {
    reopenDataWindow_ = false;
    ShowDataWindow(true);
  }
  FollowMachine(true);  // an open data window joins the machine where it shows
  ShowData();
}

void TForm1::StopLoops() {
  for (SoundId loop : {SoundBig2, SoundChance, SoundJacGame, SoundSingle}) StopSound(loop);
}

void TForm1::PlayMenuMusic() {
  if (!menuMusicOn_) return;
  SetSoundEnvironment(SoundChance, 0, 0, 20000);
  PlaySound(SoundChance);
}

void TForm1::GameOver() {
  MachineState& m = Machine;
  StopLoops();
  if (m.SoundOn == 1) {
    SetSoundEnvironment(SoundChance, 0, 0, 40000);
    PlaySound(SoundChance);
  }
  PlaySound(SoundWindow);
  if (Application->MessageBox("｢ゲームオーバー!!｣\n\nメニューへ戻ります。", "ゲームオーバー", MB_OK | MB_ICONWARNING) == IDOK)
    ReturnToMenu(EndWay::GameOver);
}

void TForm1::GoalReached() {
  MachineState& m = Machine;
  // An end already asked for takes the period back to the menu after this judgement.
  if (m.Playing != 1 || ending_ || endAsked_) return;
  StopLoops();
  if (m.SoundOn == 1) {
    SetSoundEnvironment(SoundBig2, 0, -400, 38000);
    PlaySound(SoundBig2);
  }
  if (Application->MessageBox("ゲーム目標達成!!!\n\n｢最後まで遊んでくれてありがとう!!!｣\n\nメニューへ戻りますよ。",
                              "ゲームオーバー", MB_OK | MB_ICONWARNING) != IDOK)
    return;
  if (m.SoundOn == 1) SetSoundEnvironment(SoundBig2, 0, 0, 0);
  // The goal comes in the middle of the judgement: the period goes back to the menu once the
  // game is judged and counted, so that its one save holds the last game in every figure.
  endAsked_ = EndWay::Goal;
}

void TForm1::ReturnToMenu(EndWay way) {
  MachineState& m = Machine;
  // A second end asked for during the return (ESC, the end command, a close request)
  // must neither count the earlier games again nor save twice.
  if (ending_) return;
  ending_ = true;
  // The reels of a game still turn (its bet taken, its judgement not begun): the game ends
  // with the period, and its coins are in the data as a game that paid nothing.
  if (recorder_.GameOnTheReels()) CountUnjudgedGame();
  history_->EndPeriod(m.Setting);
  m.PlayCount += m.PlayCountBefore;
  StopLoops();
  if (m.SoundOn == 1 || way == EndWay::EndCommand) PlaySound(SoundBig1);
  Pause(ReturnToMenuRounds, ReturnToMenuRoundMs);
  m.AutoPlay = 0;
  m.Playing = 0;
  if ((way == EndWay::GameOver || way == EndWay::Goal) && m.SoundOn == 1) PlayMenuMusic();
  Screen->SetCursor(crDefault);
  Hide();
  SetMachineFullScreen(false);  // the next period starts in the window
  Application->ShowMainForm = false;
  KeepMenuClearOfDataWindow();
  Form4->Show();
  if (way == EndWay::Escape && m.SoundOn == 1) PlayMenuMusic();
  Form4->SaveAndShowMenu(periodMember_, windowOptions_, InPractice() ? PeriodEnd::RecordKept : PeriodEnd::RecordUpdated);
  ShowData();  // the ended period's guess beside its true setting
  // Not on the program's way out (a close request, a signal, a lost display): nobody waits
  // for a box there.
  if (InPractice() && !closeAsked_) TellPracticeEnded();
  if (!closeAsked_) TellAboutHistory(history_->TakeWriteFault());
}

void TForm1::TellAboutHistory(const std::optional<std::string>& notice) {
  if (notice) Application->MessageBox(*notice, Application->Title, MB_OK | MB_ICONWARNING);
}

void TForm1::TellPracticeEnded() {
  const std::optional<std::int32_t> hidden =
      practice_->Setting ? std::nullopt : std::optional<std::int32_t>(Machine.Setting);
  Application->MessageBox(PracticeSigns::EndText(hidden), PracticeSigns::EndCaption, MB_OK | MB_ICONWARNING);
}

bool TForm1::EndMustWait() const {
  const MachineState& m = Machine;
  return m.Playing == 1 && (m.Betting == 1 || m.Judging == 1 || ReadyToJudge(m));
}

void TForm1::EndWhenTheGameAllows(EndWay way) {
  if (EndMustWait()) {
    endAsked_ = way;
    return;
  }
  ReturnToMenu(way);
}

void TForm1::TakeUpAskedEnd() {
  if (!endAsked_ || EndMustWait()) return;
  const EndWay way = *endAsked_;
  endAsked_.reset();
  if (!closeAsked_) {
    ReturnToMenu(way);
    return;
  }
  // The program's end, put off for the game: a failed save ends the program all the same.
  Application->CarryOutEnd([this, way] {
    ReturnToMenu(way);
    Close();
  });
}

void TForm1::CloseRequested() {
  if (fastForward_.Running) {  // it stops after its game, and the program ends then
    fastForward_.StopAsked = fastForward_.CloseAsked = true;
    return;
  }
  // The orderly end: a running period ends as by ESC, without the question, once the game's
  // bet or judgement under way is done; then the program ends as by the menu's end command,
  // so the records are written.
  if (EndMustWait()) {
    if (!endAsked_) endAsked_ = EndWay::Escape;
    closeAsked_ = true;
    return;
  }
  closeAsked_ = true;
  if (Machine.Playing == 1) ReturnToMenu(EndWay::Escape);
  Close();
}

}  // namespace velmora
