#include "app/Unit1.h"

#include <cstdio>

#include "menu/SettingsFile.h"

#include "app/DataWindow.h"
#include "app/PeriodTotals.h"
#include "menu/Unit4.h"
#include "platform/Folders.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
#include "sound/DSBuffer.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Screen.h"
#include "rules/FrameStep.h"
#include "rules/Judgement.h"
#include "rules/Lever.h"
#include "rules/PeriodStart.h"

namespace velmora {

TForm1* Form1 = nullptr;

namespace {
// A run of scale steps (a key held down, a burst of presses) is kept once it has paused this long.
constexpr std::uint32_t ScaleSaveDelayMs = 500;

// A game pad's buttons in the machine window, each the key it stands for: the lever on A, below
// the three stops, which lie left, middle and right as the stop buttons do, on X, Y, B and on
// the d-pad alike.
WORD MachineKeyOfPadButton(TPadButton button) {
  switch (button) {
    case TPadButton::A:
    case TPadButton::Start: return VK_SPACE;
    case TPadButton::X:
    case TPadButton::DpadLeft: return 'B';
    case TPadButton::Y:
    case TPadButton::DpadUp: return 'N';
    case TPadButton::B:
    case TPadButton::DpadRight: return 'M';
    case TPadButton::LeftShoulder:
    case TPadButton::RightShoulder: return 'A';
    case TPadButton::Back: return VK_ESCAPE;
    default: return 0;
  }
}
}  // namespace

TForm1::TForm1(std::unique_ptr<SettingsAtStart> settings)
    // The canvas holds the diagnostic panel right of the face; the window shows the face alone.
    : TForm(nullptr, FaceWidth, FaceHeight, TBorderStyle::bsNone, 0, layout::PanelWindowWidth),
      BingoLine(this, BingoLineInterval, false),
      RedLamp(this, RedLampInterval, false),
      BCount(this, BCountInterval, false),
      Timer1(this, Timer1Interval, true),
      ScrollBar1(this, layout::SpeedBar.X, layout::SpeedBar.Y, layout::SpeedBar.W, layout::SpeedBar.H),
      ScrollBar2(this, layout::ReelStepBar.X, layout::ReelStepBar.Y, layout::ReelStepBar.W, layout::ReelStepBar.H),
      PopupMenu1(this),
      settings_(std::move(settings)),
      menuMusicOn_(ReadMenuMusic(settings_->File())),
      scaleSave_(this, ScaleSaveDelayMs, false),
      dataWindowFollows_(this) {
  Form1 = this;
  SetCaption("ぱちすろ \"ベルモラ\" Ver 1.0");
  practiceSigns_ = std::make_unique<PracticeSigns>(*this);
  SetColor(clSilver);
  OnPaint = [this](TObject* s) { FormPaint(s); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  OnKeyUp = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyUp(s, k, sh); };
  OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { FormMouseDown(s, b, sh, x, y); };
  OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { FormMouseMove(s, sh, x, y); };
  OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { FormMouseUp(s, b, sh, x, y); };
  PadKey = MachineKeyOfPadButton;
  BingoLine.OnTimer = [this](TObject* s) { BingoLineTimer(s); };
  RedLamp.OnTimer = [this](TObject* s) { RedLampTimer(s); };
  BCount.OnTimer = [this](TObject* s) { BCountTimer(s); };
  Timer1.OnTimer = [this](TObject* s) { Timer1Timer(s); };
  dataWindowFollows_.OnCall = [this](TObject*) {
    const bool mayMove = pairMayMove_;
    pairMayMove_ = false;
    ArrangeDataWindow(mayMove);
  };
  // Moved by the window system (a window manager's own drag), or full screen taking its size.
  OnMoved = [this](TObject*) { FollowMachine(false); };
  scaleSave_.OnTimer = [this](TObject*) {
    scaleSave_.SetEnabled(false);
    SaveWindowPlaces();
  };
  ScrollBar1.SetRange(0, 99);
  ScrollBar1.LargeChange = 10;
  ScrollBar1.OnChange = [this](TObject* s) { ScrollBar1Change(s); };
  ScrollBar2.SetRange(1, SpeedCount);
  ScrollBar2.OnChange = [this](TObject* s) { ScrollBar2Change(s); };
  BuildPopupMenu();
  CreateSounds();
  FormCreate(this);
}

TForm1::~TForm1() {
  FormDestroy(this);
  if (Application && Application->OnIdle) Application->OnIdle = nullptr;
  if (Application) Application->OnScaleSteps = nullptr;
  if (Application) Application->PadForm = nullptr;
  if (Form1 == this) Form1 = nullptr;
}

// ---------------------------------------------------------------------------------------
// Start-up and shut-down

void TForm1::FormCreate(TObject*) {
  {
    TBitmap sheet;
    sheet.LoadFromResourceName("BitmapAll");
    Pictures.CutFrom(sheet);
  }
  panel_ = std::make_unique<TDiagnosticPanel>(*this, Pictures);
  Screen->SetCursorImage(crPointingHand, LoadCursorFromResource("Hand_1", 12, 4));
  Screen->SetCursorImage(crFist, LoadCursorFromResource("Hand_2", 24, 18));
  Screen->SetCursorImage(crSmallHand, LoadCursorFromResource("Hand_3", 8, 10));
  BlinkMiddleRow();
  SetUpSounds();
  const WindowPlaces places = ReadWindowPlaces(settings_->File());
  RestorePlace(places.Machine);
  // A place of its own only where the player put it; the data window beside the machine
  // follows it, wherever it was last.
  dataFollows_ = places.DataFollows.value_or(true) || !places.Data;
  if (!dataFollows_) dataPlace_ = places.Data;
  reopenDataWindow_ = places.DataOpen.value_or(false);
  history_ = std::make_unique<PeriodHistory>(SettingsFilePath());
  form4_ = std::make_unique<TForm4>(this, *this, settings_->File());
  // The pad plays the machine while a period runs, and works the menu between periods.
  Application->PadForm = [this]() -> TForm* { return Machine.Playing == 1 ? static_cast<TForm*>(this) : form4_.get(); };
  form4_->Show();
  Application->ProcessMessages();
  TellAboutHistory(history_->TakeOpeningNotice());
  Application->OnIdle = [this](TObject* s, bool& done) { AppIdle(s, done); };
}

void TForm1::SaveWindowPlaces() {
  WindowPlaces places;
  if (form4_ && form4_->ShownOnce()) places.Menu = form4_->ScreenPosition();
  if (ShownOnce()) places.Machine = ScreenPosition();
  if (dataWindow_) {
    places.Data = dataFollows_ || !dataPlace_ ? dataWindow_->ScreenPosition() : *dataPlace_;
    places.DataFollows = dataFollows_;
    places.DataOpen = dataWanted_;
  }
  // Where the windows were is a convenience: a file that cannot be written loses only it, and
  // the records' own save right after says why.
  try {
    velmora::SaveWindowPlaces(SettingsFilePath(), places, chosenScale_);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmora: the windows' places were not kept: %s\n", e.what());
  }
}

// The middle row flashes while the machine waits for its first lever.
void TForm1::BlinkMiddleRow() {
  SetMiddleRowBlinking(Machine);
  BingoLine.SetEnabled(true);
}

void TForm1::FormDestroy(TObject*) {
  // The places are read from the live windows, so this must come before the resets.
  SaveWindowPlaces();
  dataWindow_.reset();
  form4_.reset();  // the menu window writes the player records as it goes
  ReleaseSounds();
}

// ---------------------------------------------------------------------------------------
// The frame loop: one call is one frame of a play period.

// The window's part of a frame: the reels and buttons drawn, auto play's presses and lever
// taken as the keys are, the judgement with its face, the wait to the frame's deadline.
class TForm1::FrameHost {
 public:
  // AppIdle makes a new host for each frame, so the deadline belongs to that frame alone, while
  // the form and the machine state are held by reference and outlive it.
  FrameHost(TForm1& form, std::uint32_t deadline) : f_(form), m_(Machine), deadline_(deadline) {}

  void ReelsMoved(const std::array<bool, ReelCount>& moved) {
    for (int r = 0; r < ReelCount; ++r)
      if (moved[static_cast<std::size_t>(r)]) f_.DrawSpinningReel(r);
    if (m_.AutoPlay == 0 && StopsTakePresses(m_)) f_.DrawStopLamps();
    if (m_.AutoPlay == 1 && StopsTakePresses(m_)) f_.DrawAutoPlayHand();
    f_.panel_->ReelsMoved(m_);
  }
  // A practice period's panel counts each decision's case and slide from the state around it.
  void DecideStops() {
    const bool practice = f_.InPractice();
    if (practice) f_.panel_->StopsDeciding(m_);
    DecidePressedStops(m_, f_);
    if (practice) f_.panel_->StopsDecided(m_);
  }
  void AutoPressStop(int reel) {
    static constexpr WORD StopKeys[3] = {'B', 'N', 'M'};
    WORD key = StopKeys[reel];
    f_.FormKeyDown(&f_, key, 0);
  }
  void Judge() {
    if (m_.AutoPlay == 1) {
      f_.ShowLeverHand(LeverHand::Resting);
      f_.ShowStopHand(2, StopHand::Away);
    } else {
      f_.ShowLever(LeverPose::Up);
    }
    f_.JudgeResult();
  }
  void Judged() {
    f_.HoldAutoPlayForFastForward();
    f_.TakeUpAskedEnd();
  }
  bool WaitForFrameEnd() {
    f_.history_->WritePending();  // the game judged in this frame, in the time left to wait
    Application->WaitUntil(deadline_);
    return true;
  }
  void Pause(int rounds, int sleepMs) { f_.Pause(rounds, sleepMs); }
  void AutoPullLever() {
    WORD key = VK_SPACE;
    f_.FormKeyDown(&f_, key, 0);
  }
  void GameOver() { f_.GameOver(); }

 private:
  TForm1& f_;
  MachineState& m_;
  std::uint32_t deadline_;
};

void TForm1::AppIdle(TObject*, bool& Done) {
  MachineState& m = Machine;
  if (m.Playing != 1) return;
  Done = false;
  if (FastForwardDue()) {
    RunFastForward();
    return;
  }
  FrameHost host(*this, FrameDeadline(m, timeGetTime()));
  RunFrame(m, host);
}

void TForm1::DrawSpinningReel(int r) {
  const MachineState& m = Machine;
  const int x0 = layout::ReelLeft(r), x1 = x0 + layout::ReelWidth, p = m.ReelPos[r];
  const TCanvas& lit = *Pictures.StripPicture[r][0].Canvas();
  const TCanvas& shaded = *Pictures.StripPicture[r][1].Canvas();
  if (m.JacGame == 0) {
    DrawReelLit(r);
    return;
  }
  // JAC games light only the middle row.
  using namespace layout;
  constexpr int Middle = RowTop(1), Below = Middle + SymbolHeight;
  Canvas()->CopyRect(Rect(x0, Middle, x1, Below), lit, Rect(0, p + SymbolHeight, ReelWidth, p + 2 * SymbolHeight));
  Canvas()->CopyRect(Rect(x0, ReelWindowTop, x1, Middle), shaded, Rect(0, p - ReelEdge, ReelWidth, p + SymbolHeight));
  Canvas()->CopyRect(Rect(x0, Below, x1, ReelWindowBottom), shaded,
                     Rect(0, p + 2 * SymbolHeight, ReelWidth, p + 3 * SymbolHeight + ReelEdge));
}

void TForm1::DrawReelLit(int r) {
  const MachineState& m = Machine;
  const int x0 = layout::ReelLeft(r), x1 = x0 + layout::ReelWidth, p = m.ReelPos[r];
  const TCanvas& lit = *Pictures.StripPicture[r][0].Canvas();
  const TCanvas& shaded = *Pictures.StripPicture[r][1].Canvas();
  using namespace layout;
  Canvas()->CopyRect(Rect(x0, ReelRowsTop, x1, ReelRowsBottom), lit, Rect(0, p, ReelWidth, p + 3 * SymbolHeight));
  Canvas()->CopyRect(Rect(x0, ReelWindowTop, x1, ReelRowsTop), shaded, Rect(0, p - ReelEdge, ReelWidth, p));
  Canvas()->CopyRect(Rect(x0, ReelRowsBottom, x1, ReelWindowBottom), shaded,
                     Rect(0, p + 3 * SymbolHeight, ReelWidth, p + 3 * SymbolHeight + ReelEdge));
}

void TForm1::DrawStopLamps() {
  const MachineState& m = Machine;
  for (int r = 0; r < ReelCount; ++r)
    if (Spinning(m, r) && m.StopPressed[r] == 0) ShowStopLamp(r, true);
}

void TForm1::ShowStopLamp(int reel, bool lit) {
  DrawAt(layout::StopLamps.at(static_cast<std::size_t>(reel)), Pictures.StopButton[lit ? 0 : 1]);
}

// The hand on the button of the next reel to stop, whose lamp is lit, as are those after it.
void TForm1::DrawAutoPlayHand() {
  switch (Machine.StopStage) {
    case StageLeverPulled:
      ShowStopHand(0, StopHand::OnLit);
      ShowStopLamp(1, true);
      ShowStopLamp(2, true);
      break;
    case StageLeftStopped:
      ShowStopHand(0, StopHand::Away);
      ShowStopHand(1, StopHand::OnLit);
      ShowStopLamp(2, true);
      break;
    case StageMiddleStopped:
      ShowStopHand(0, StopHand::Away);
      ShowStopHand(1, StopHand::Away);
      ShowStopHand(2, StopHand::OnLit);
      break;
    case StageRightStopped:
      for (int reel = 0; reel < ReelCount; ++reel) ShowStopHand(reel, StopHand::Away);
      ShowLeverHand(LeverHand::Resting);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------
// Input

namespace {
bool OnLever(int x, int y) { return layout::LeverKnob.Hit(x, y); }
bool OnWindowButton(int x, int y) { return layout::WindowButton.Hit(x, y); }
bool OnCoinSlot(int x, int y) { return layout::CoinSlot.Inner(layout::SlotOpening).Hit(x, y); }
// The stop button whose lamp the click is on, or -1.
int StopButtonAt(int x, int y) {
  for (int reel = 0; reel < ReelCount; ++reel)
    if (layout::StopLamps[static_cast<std::size_t>(reel)].Hit(x, y)) return reel;
  return -1;
}
layout::Spot StopSpot(int reel) { return layout::StopSpots.at(static_cast<std::size_t>(reel)); }
}  // namespace

void TForm1::FormKeyDown(TObject*, WORD& Key, TShiftState Shift) {
  MachineState& m = Machine;
  if (m.Playing != 1 || FastForwardTakesKey(Key)) return;
  if (Key == VK_F1) OpenHelpPage();
  if (Key == VK_ESCAPE && !ending_ && !endAsked_) {
    PlaySound(SoundWindow);
    if (Application->MessageBox("メニューへ戻ります。よろしいですか？", "確認", MB_YESNO | MB_ICONQUESTION) == IDYES)
      EndWhenTheGameAllows(EndWay::Escape);
  }
  if (Key == 'V' && State.WindowKeyUp == 1) {
    if (m.SoundOn == 1) PlaySound(SoundWindow);
    DrawAt(layout::WindowButton, Pictures.WindowButton[1]);
    MovePointer(InputBy::Key, layout::WindowButtonSpot);
    State.WindowKeyUp = 0;
    ToggleWindowWidth();
  }
  if (Key == 'B') PressStopKey(0);
  if (Key == 'N') PressStopKey(1);
  if (Key == 'M') PressStopKey(2);
  if (Key == VK_SPACE && CanPullLever()) {
    if (m.AutoPlay == 0)
      MovePointer(InputBy::Key, layout::LeverSpot);
    else
      ShowLeverHand(LeverHand::Resting);
    m.LeverByKey = 1;
    PullLever();
  }
  if (Key == 'S') ToggleAssist();
  if (Key == 'A') ToggleAutoPlay(InputBy::Key);
  if (Key == 'D') ToggleDataWindow();
  if (Key == VK_F11 || (Key == VK_RETURN && (Shift & ssAlt) != 0)) ToggleFullScreen();
  if (Key == 'P') TogglePanel();
}

void TForm1::PressStopKey(int reel) {
  MachineState& m = Machine;
  if (!PressStopByKey(m, reel)) return;
  // The press and its stage are already counted; the sound and pictures follow them.
  if (m.SoundOn == 1) PlaySound(SoundStop);
  if (m.AutoPlay == 0) {
    MovePointer(InputBy::Key, StopSpot(reel));
    for (int r = 0; r < ReelCount; ++r) ShowStopLamp(r, false);
  } else if (reel == 0) {
    ShowStopHand(0, StopHand::Away);
    ShowStopHand(1, StopHand::OnDark);
    ShowStopHand(2, StopHand::Away);
  } else if (reel == 1) {
    ShowStopHand(0, StopHand::Away);
    ShowStopHand(1, StopHand::Away);
    ShowStopHand(2, StopHand::OnDark);
  }
}

void TForm1::ToggleWindowWidth() {
  // The window button folds the diagnostic panel away first.
  if (PanelShown()) {
    ShowPanel(false);
    return;
  }
  if (!windowOptions_.WindowOpen) {
    SetWidth(FaceWidth);
    windowOptions_.WindowOpen = true;
  } else {
    SetWidth(NarrowWidth);
    windowOptions_.WindowOpen = false;
  }
  FollowMachine(true);
}

void TForm1::ToggleAssist() {
  MachineState& m = Machine;
  m.AssistOn = m.AssistOn == 0 ? 1 : 0;
  assist.Checked = m.AssistOn == 1;
  if (m.SoundOn == 1) PlaySound(SoundAuto);
}

void TForm1::ToggleAutoPlay(InputBy by) {
  MachineState& m = Machine;
  if (m.AutoPlay == 0) {
    m.AutoPlay = 1;
    automode.Checked = true;
    if (m.SoundOn == 1) PlaySound(SoundAuto);
    Screen->SetCursor(crDefault);
    return;
  }
  automode.Checked = false;
  m.AutoPlay = 0;
  ForgetAutoPlayRun();
  if (m.SoundOn == 1) PlaySound(SoundAuto);
  for (int reel = 0; reel < ReelCount; ++reel) ShowStopHand(reel, StopHand::Away);
  if (m.StopStage == StageAtLever || m.StopStage == StageRightStopped) {
    MovePointer(by, layout::LeverSpot);
    ShowLeverHand(LeverHand::Away);
    ShowLever(LeverPose::Up);
  } else if (m.StopStage >= StageLeverPulled && m.StopStage <= StageMiddleStopped) {
    MovePointer(by, StopSpot(m.StopStage - StageLeverPulled));
    ShowLeverHand(LeverHand::Away);
    ShowLever(LeverPose::Down);
  }
}

void TForm1::FormKeyUp(TObject*, WORD& Key, TShiftState) {
  MachineState& m = Machine;
  if (m.Playing != 1 || Key != 'V' || State.WindowKeyUp != 0) return;
  DrawAt(layout::WindowButton, Pictures.WindowButton[0]);
  State.WindowKeyUp = 1;
}

void TForm1::FormMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  MachineState& m = Machine;
  if (m.Playing != 1 || Button != TMouseButton::mbLeft || fastForward_.Running) return;
  if (OnWindowButton(X, Y) && State.WindowKeyUp == 1) {
    if (m.SoundOn == 1) PlaySound(SoundWindow);
    DrawAt(layout::WindowButton, Pictures.WindowButton[1]);
    State.WindowKeyUp = 0;
    ToggleWindowWidth();
    return;
  }
  if (const int reel = StopButtonAt(X, Y); reel >= 0 && PressStop(m, reel)) {
    if (m.SoundOn == 1) PlaySound(SoundStop);
    for (int r = 0; r < ReelCount; ++r) ShowStopLamp(r, false);
    if (m.AssistOn == 1) MovePointer(InputBy::Mouse, reel < 2 ? StopSpot(reel + 1) : layout::LeverSpot);
    return;
  }
  if (OnLever(X, Y) && CanPullLever()) {
    m.LeverByKey = 0;
    PullLever();
    return;
  }
  State.Dragging = 1;
  State.DragX = X;
  State.DragY = Y;
}

void TForm1::FormMouseMove(TObject*, TShiftState, int X, int Y) {
  MachineState& m = Machine;
  if (m.Playing != 1) return;
  const bool manual = m.AutoPlay == 0;
  int cursor = crDefault;
  if (manual && OnLever(X, Y))
    cursor = crFist;
  else if (manual && StopButtonAt(X, Y) >= 0)
    cursor = crPointingHand;
  else if (OnWindowButton(X, Y))
    cursor = crPointingHand;
  else if (manual && OnCoinSlot(X, Y))
    cursor = crSmallHand;
  Screen->SetCursor(cursor);
  // A full-screen window stays where it is; a dragged one takes its data window along, which
  // settles beside it once it is let go.
  if (State.Dragging == 1 && !FullScreen()) {
    SetBounds(Left() + X - State.DragX, Top() + Y - State.DragY);
    FollowMachine(false);
  }
}

void TForm1::FormMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  MachineState& m = Machine;
  if (m.Playing != 1) return;
  if (State.WindowKeyUp == 0) {
    DrawAt(layout::WindowButton, Pictures.WindowButton[0]);
    State.WindowKeyUp = 1;
  }
  if (State.Dragging == 1) FollowMachine(true);
  State.Dragging = 0;
}

// No new game may start once an end is under way or asked for, even if the rules would allow the
// lever.
bool TForm1::CanPullLever() const { return LeverReady(Machine) && !ending_ && !endAsked_; }

void TForm1::OpenHelpPage() {
  // In the system's own separators: the path is shown to the player when it cannot open.
  const std::string page = Utf8Of(PathOf(DataFolder()) / "Play" / "play.html");
  // Nothing to see otherwise when the desktop has no browser or the page is missing.
  OpenDocument(page, [page] {
    Application->MessageBox("ゲーム解説を開けませんでした。\n\nブラウザで次のファイルを開いてください。\n" + page,
                            Application->Title, MB_OK | MB_ICONWARNING);
  });
}

// ---------------------------------------------------------------------------------------
// One game

void TForm1::PullLever() {
  const BonusFlags before = BonusFlagsOf(Machine);
  recorder_.LeverPulling(Machine);
  velmora::PullLever(Machine, *this);
  recorder_.LeverPulled(Machine);
  if (InPractice()) PanelLeverPulled(before);
  TakeUpAskedEnd();
}

// The recorder is told before the rules change the state, and receives the judged lines afterwards
// through CountJudgedGame.
void TForm1::JudgeResult() {
  recorder_.Judging(Machine);
  const Judgement lines = velmora::JudgeResult(Machine, *this);
  CountJudgedGame(lines);
}

void TForm1::CountJudgedGame(const Judgement& lines) {
  const GameRecord game = recorder_.Judged(Machine, lines, timeGetTime());
  CountGame(game);
  CountAutoPlayRunGame(game);
}

void TForm1::CountUnjudgedGame() { CountGame(recorder_.Unjudged(Machine)); }

void TForm1::CountGame(const GameRecord& game) {
  periodTally_.GameJudged(game, Machine);
  GuessAfterGame();
  history_->CountGame(game);
  if (!InPractice()) Members[static_cast<std::size_t>(periodMember_)].Totals = AddPeriod(totalsAtStart_, periodTally_);
  ShowData();
}

void TForm1::Timer1Timer(TObject*) { RedrawHitNumbers(Machine); }

// ---------------------------------------------------------------------------------------
// The machine face as the rules ask for it

void TForm1::DrawAt(const layout::Area& place, const TBitmap& picture) { Canvas()->Draw(place.X, place.Y, picture); }

void TForm1::ShowLever(LeverPose pose) { DrawAt(layout::LeverKnob, Pictures.LeverKnob.at(static_cast<std::size_t>(pose))); }

void TForm1::ShowLeverHand(LeverHand hand) {
  const MachinePictures& p = Pictures;
  const TBitmap& picture = hand == LeverHand::Resting ? p.AutoLeverHand : hand == LeverHand::Pulling ? p.AutoLeverPush : p.LeverFace;
  DrawAt(layout::LeverHand, picture);
}

void TForm1::ShowStopHand(int reel, StopHand hand) {
  using Pictured = TBitmap MachinePictures::*;
  // By reel: the face without a hand, the hand on the dark lamp, on the lit one.
  static constexpr Pictured Away[3] = {&MachinePictures::LeftStopFace, &MachinePictures::MiddleStopFace,
                                       &MachinePictures::RightStopFace};
  static constexpr Pictured OnDark[3] = {&MachinePictures::HandOnLeftDark, &MachinePictures::HandOnMiddleDark,
                                         &MachinePictures::HandOnRightDark};
  static constexpr Pictured OnLit[3] = {&MachinePictures::HandOnLeftLit, &MachinePictures::HandOnMiddleLit,
                                        &MachinePictures::HandOnRightLit};
  const auto r = static_cast<std::size_t>(reel);
  const Pictured picture = hand == StopHand::OnDark ? OnDark[r] : hand == StopHand::OnLit ? OnLit[r] : Away[r];
  DrawAt(layout::StopHands.at(r), Pictures.*picture);
}

namespace {
// A lamp's place and its two pictures, [0] lit and [1] dark.
struct LampLook {
  layout::Area place;
  std::array<TBitmap, 2> MachinePictures::* pictures;
};
LampLook LookOf(Lamp lamp) {
  switch (lamp) {
    case Lamp::LeftSide: return {layout::LeftSideLamp, &MachinePictures::SideLamp};
    case Lamp::RightSide: return {layout::RightSideLamp, &MachinePictures::SideLamp};
    case Lamp::Center: return {layout::CenterLamp, &MachinePictures::CenterLamp};
    case Lamp::JacWins: return {layout::JacWinLamps, &MachinePictures::JacWinLamp};
    case Lamp::JacIns: break;
  }
  return {layout::JacInLamps, &MachinePictures::JacInLamp};
}
}  // namespace

void TForm1::LightLamp(Lamp lamp, bool lit) {
  const LampLook look = LookOf(lamp);
  DrawAt(look.place, (Pictures.*look.pictures)[lit ? 0 : 1]);
}

void TForm1::LightFirstLamps(Lamp row, int count) {
  const LampLook look = LookOf(row);
  const auto n = static_cast<std::size_t>(count);
  const int width = row == Lamp::JacWins ? layout::JacWinLampWidth.at(n) : layout::JacInLampWidth.at(n);
  if (width <= 0) return;
  const layout::Area& at = look.place;
  Canvas()->CopyRect(Rect(at.X, at.Y, at.X + width, at.Bottom()), *(Pictures.*look.pictures)[0].Canvas(),
                     Rect(0, 0, width, at.H));
}

void TForm1::DrawBetFrame(int frame) {
  using layout::CoinHand, layout::SlotOpening;
  if (ImageList1.Count() == 0) {
    ImageList1.Width = CoinHand.W;
    ImageList1.Height = CoinHand.H;
    ImageList1.AddMasked(Pictures.CoinHand, clWhite);
  }
  TCanvas* work = Pictures.SlotWork.Canvas();
  work->Draw(0, 0, Pictures.SlotBackground);
  work->Draw(SlotOpening.X, SlotOpening.Y, Pictures.CoinSlot[static_cast<std::size_t>(frame)]);
  ImageList1.Draw(work, CoinHand.X, CoinHand.Y, 0);
  DrawAt(layout::CoinSlot, Pictures.SlotWork);
}

void TForm1::RestoreCoinSlot() { DrawAt(layout::CoinSlot, Pictures.SlotBackground); }

void TForm1::DrawTray(int level) {
  if (level <= 0) {
    DrawAt(layout::CoinTray, Pictures.TrayPicture[0]);
    return;
  }
  ComposeTray(-1, level);
}

void TForm1::DrawPayoutFrame(int frame, int level) { ComposeTray(frame, level); }

void TForm1::ComposeTray(int coinFrame, int level) {
  // The empty tray, the falling coin if any, then the heap laid over them through its blue mask.
  TCanvas* work = Pictures.TrayWork.Canvas();
  work->Draw(0, 0, Pictures.TrayPicture[0]);
  if (coinFrame >= 0)
    work->Draw(layout::PayoutCoin.X, layout::PayoutCoin.Y, Pictures.PayoutCoin[static_cast<std::size_t>(coinFrame)]);
  ImageList2.Clear();
  ImageList2.Width = layout::CoinTray.W;
  ImageList2.Height = layout::CoinTray.H;
  ImageList2.AddMasked(Pictures.TrayPicture[static_cast<std::size_t>(level)], clBlue);
  ImageList2.Draw(work, 0, 0, 0);
  DrawAt(layout::CoinTray, Pictures.TrayWork);
}

void TForm1::RedrawReelsLit() {
  for (int r = 0; r < ReelCount; ++r) DrawReelLit(r);
}

// Runs the timer's handler directly, giving a blink step at once without waiting for the next
// tick.
void TForm1::BlinkCells() { BingoLineTimer(this); }

void TForm1::SetLampTimer(LampTimer timer, bool enabled) {
  switch (timer) {
    case LampTimer::BingoLine: BingoLine.SetEnabled(enabled); break;
    case LampTimer::RedLamp: RedLamp.SetEnabled(enabled); break;
    case LampTimer::BCount: BCount.SetEnabled(enabled); break;
  }
}

namespace {
layout::Spot SpotOf(Control control) {
  switch (control) {
    case Control::Lever: return layout::LeverSpot;
    case Control::PulledLever: return layout::PulledLeverSpot;
    case Control::LeftStop: return layout::StopSpots[0];
    case Control::MiddleStop: return layout::StopSpots[1];
    case Control::RightStop: return layout::StopSpots[2];
    case Control::WindowButton: break;
  }
  return layout::WindowButtonSpot;
}
}  // namespace

// The rules move the pointer only while the lever is pulled: a move of the lever's key, or of
// the click on it.
void TForm1::SendCursorTo(Control control) {
  MovePointer(Machine.LeverByKey == 1 ? InputBy::Key : InputBy::Mouse, SpotOf(control));
}

void TForm1::MovePointer(InputBy by, layout::Spot spot) {
  if (by == InputBy::Key && windowOptions_.KeysKeepCursor) return;
  MoveCursorTo(spot.X, spot.Y);
}

// Messages are processed before each sleep, so the window stays responsive, and input handlers can
// run and change the machine state before this returns. Five rounds of 20 ms pause for about 100
// ms plus the handlers' own time.
void TForm1::Pause(int rounds, int sleepMs) {
  for (int i = 0; i < rounds; ++i) {
    Application->ProcessMessages();
    Sleep(static_cast<std::uint32_t>(sleepMs));
  }
}

std::int64_t TForm1::CurrentSeconds() { return CurrentTimeSeconds(); }

}  // namespace velmora
