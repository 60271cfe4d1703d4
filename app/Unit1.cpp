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
constexpr int StopButtonX[3] = {82, 141, 197};
// A reel's window: its three rows, with a shaded edge of 6 pixels above and below them.
constexpr int ReelWindowTop = 103, ReelEdge = 6, ReelRowsTop = ReelWindowTop + ReelEdge;
constexpr int ReelRowsBottom = ReelRowsTop + 3 * SymbolHeight, ReelWindowBottom = ReelRowsBottom + ReelEdge;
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
    : TForm(nullptr, FaceWidth, FaceHeight, TBorderStyle::bsNone),
      BingoLine(this, BingoLineInterval, false),
      RedLamp(this, RedLampInterval, false),
      BCount(this, BCountInterval, false),
      Timer1(this, Timer1Interval, true),
      ScrollBar1(this, 332, 380, 106, 19),
      ScrollBar2(this, 333, 418, 106, 19),
      PopupMenu1(this),
      settings_(std::move(settings)),
      menuMusicOn_(ReadMenuMusic(settings_->File())),
      scaleSave_(this, ScaleSaveDelayMs, false),
      dataWindowFollows_(this) {
  Form1 = this;
  SetCaption("ぱちすろ \"ベルモラ\" Ver 1.0");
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
  form4_ = std::make_unique<TForm4>(this, *this, settings_->File());
  // The pad plays the machine while a period runs, and works the menu between periods.
  Application->PadForm = [this]() -> TForm* { return Machine.Playing == 1 ? static_cast<TForm*>(this) : form4_.get(); };
  form4_->Show();
  Application->ProcessMessages();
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
  FrameHost(TForm1& form, std::uint32_t deadline) : f_(form), m_(Machine), deadline_(deadline) {}

  void ReelsMoved(const std::array<bool, 3>& moved) {
    for (int r = 0; r < 3; ++r)
      if (moved[static_cast<std::size_t>(r)]) f_.DrawSpinningReel(r);
    if (m_.AutoPlay == 0 && StopsTakePresses(m_)) f_.DrawStopLamps();
    if (m_.AutoPlay == 1 && StopsTakePresses(m_)) f_.DrawAutoPlayHand();
  }
  void DecideStops() { DecidePressedStops(m_, f_); }
  void AutoPressStop(int reel) {
    static constexpr WORD StopKeys[3] = {'B', 'N', 'M'};
    WORD key = StopKeys[reel];
    f_.FormKeyDown(&f_, key, 0);
  }
  void Judge() {
    if (m_.AutoPlay == 1) {
      f_.Canvas()->Draw(13, 277, f_.Pictures.AutoLeverHand);
      f_.Canvas()->Draw(198, 282, f_.Pictures.RightStopFace);
    } else {
      f_.Canvas()->Draw(13, 282, f_.Pictures.LeverKnob[0]);
    }
    f_.JudgeResult();
  }
  void Judged() { f_.TakeUpAskedEnd(); }
  bool WaitForFrameEnd() {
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
  FrameHost host(*this, FrameDeadline(m, timeGetTime()));
  Done = false;
  RunFrame(m, host);
}

void TForm1::DrawSpinningReel(int r) {
  const MachineState& m = Machine;
  const int x0 = 25 + 96 * r, x1 = x0 + 80, p = m.ReelPos[r];
  const TCanvas& lit = *Pictures.StripPicture[r][0].Canvas();
  const TCanvas& shaded = *Pictures.StripPicture[r][1].Canvas();
  if (m.JacGame == 0) {
    DrawReelLit(r);
    return;
  }
  // JAC games light only the middle row.
  constexpr int Middle = ReelRowsTop + SymbolHeight, Below = Middle + SymbolHeight;
  Canvas()->CopyRect(Rect(x0, Middle, x1, Below), lit, Rect(0, p + SymbolHeight, 80, p + 2 * SymbolHeight));
  Canvas()->CopyRect(Rect(x0, ReelWindowTop, x1, Middle), shaded, Rect(0, p - ReelEdge, 80, p + SymbolHeight));
  Canvas()->CopyRect(Rect(x0, Below, x1, ReelWindowBottom), shaded,
                     Rect(0, p + 2 * SymbolHeight, 80, p + 3 * SymbolHeight + ReelEdge));
}

void TForm1::DrawReelLit(int r) {
  const MachineState& m = Machine;
  const int x0 = 25 + 96 * r, x1 = x0 + 80, p = m.ReelPos[r];
  const TCanvas& lit = *Pictures.StripPicture[r][0].Canvas();
  const TCanvas& shaded = *Pictures.StripPicture[r][1].Canvas();
  Canvas()->CopyRect(Rect(x0, ReelRowsTop, x1, ReelRowsBottom), lit, Rect(0, p, 80, p + 3 * SymbolHeight));
  Canvas()->CopyRect(Rect(x0, ReelWindowTop, x1, ReelRowsTop), shaded, Rect(0, p - ReelEdge, 80, p));
  Canvas()->CopyRect(Rect(x0, ReelRowsBottom, x1, ReelWindowBottom), shaded,
                     Rect(0, p + 3 * SymbolHeight, 80, p + 3 * SymbolHeight + ReelEdge));
}

void TForm1::DrawStopLamps() {
  const MachineState& m = Machine;
  for (int r = 0; r < 3; ++r)
    if (Spinning(m, r) && m.StopPressed[r] == 0) Canvas()->Draw(StopButtonX[r], 282, Pictures.StopButton[0]);
}

void TForm1::DrawAutoPlayHand() {
  const MachinePictures& p = Pictures;
  TCanvas* c = Canvas();
  switch (Machine.StopStage) {
    case StageLeverPulled:
      c->Draw(83, 282, p.HandOnLeftLit);
      c->Draw(141, 282, p.StopButton[0]);
      c->Draw(197, 282, p.StopButton[0]);
      break;
    case StageLeftStopped:
      c->Draw(83, 282, p.LeftStopFace);
      c->Draw(142, 282, p.HandOnMiddleLit);
      c->Draw(197, 282, p.StopButton[0]);
      break;
    case StageMiddleStopped:
      c->Draw(83, 282, p.LeftStopFace);
      c->Draw(142, 282, p.MiddleStopFace);
      c->Draw(198, 282, p.HandOnRightLit);
      break;
    case StageRightStopped:
      c->Draw(83, 282, p.LeftStopFace);
      c->Draw(142, 282, p.MiddleStopFace);
      c->Draw(198, 282, p.RightStopFace);
      c->Draw(13, 277, p.AutoLeverHand);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------
// Input

namespace {
bool InArea(int x, int y, int left, int top, int right, int bottom) {
  return x >= left && x <= right && y >= top && y <= bottom;
}
bool OnLever(int x, int y) { return InArea(x, y, 13, 282, 53, 322); }
bool OnWindowButton(int x, int y) { return InArea(x, y, 267, 286, 302, 316); }
bool OnCoinSlot(int x, int y) { return InArea(x, y, 269, 263, 299, 278); }
// Where the cursor goes onto each stop button.
constexpr int StopCursorX[3] = {102, 161, 217};
int StopButtonAt(int x, int y) {
  if (InArea(x, y, 82, 282, 123, 319)) return 0;
  if (InArea(x, y, 141, 282, 182, 319)) return 1;
  if (InArea(x, y, 197, 282, 238, 319)) return 2;
  return -1;
}
}  // namespace

void TForm1::FormKeyDown(TObject*, WORD& Key, TShiftState Shift) {
  MachineState& m = Machine;
  if (m.Playing != 1) return;
  if (Key == VK_F1) OpenHelpPage();
  if (Key == VK_ESCAPE && !ending_ && !endAsked_) {
    PlaySound(SoundWindow);
    if (Application->MessageBox("メニューへ戻ります。よろしいですか？", "確認", MB_YESNO | MB_ICONQUESTION) == IDYES)
      EndWhenTheGameAllows(EndWay::Escape);
  }
  if (Key == 'V' && m.WindowKeyUp == 1) {
    if (m.SoundOn == 1) PlaySound(SoundWindow);
    Canvas()->Draw(267, 286, Pictures.WindowButton[1]);
    MovePointer(InputBy::Key, 285, 302);
    m.WindowKeyUp = 0;
    ToggleWindowWidth();
  }
  if (Key == 'B') PressStopKey(0);
  if (Key == 'N') PressStopKey(1);
  if (Key == 'M') PressStopKey(2);
  if (Key == VK_SPACE && CanPullLever()) {
    if (m.AutoPlay == 0)
      MovePointer(InputBy::Key, 33, 288);
    else
      Canvas()->Draw(13, 277, Pictures.AutoLeverHand);
    m.LeverByKey = 1;
    PullLever();
  }
  if (Key == 'S') ToggleAssist();
  if (Key == 'A') ToggleAutoPlay(InputBy::Key);
  if (Key == 'D') ToggleDataWindow();
  if (Key == VK_F11 || (Key == VK_RETURN && (Shift & ssAlt) != 0)) ToggleFullScreen();
}

void TForm1::PressStopKey(int reel) {
  MachineState& m = Machine;
  if (!PressStopByKey(m, reel)) return;
  // The press and its stage are already counted; the sound and pictures follow them.
  if (m.SoundOn == 1) PlaySound(SoundStop);
  if (m.AutoPlay == 0) {
    MovePointer(InputBy::Key, StopCursorX[reel], 300);
    for (int x : StopButtonX) Canvas()->Draw(x, 282, Pictures.StopButton[1]);
  } else if (reel == 0) {
    Canvas()->Draw(83, 282, Pictures.LeftStopFace);
    Canvas()->Draw(142, 282, Pictures.HandOnMiddleDark);
    Canvas()->Draw(198, 282, Pictures.RightStopFace);
  } else if (reel == 1) {
    Canvas()->Draw(83, 282, Pictures.LeftStopFace);
    Canvas()->Draw(142, 282, Pictures.MiddleStopFace);
    Canvas()->Draw(198, 282, Pictures.HandOnRightDark);
  }
}

void TForm1::ToggleWindowWidth() {
  MachineState& m = Machine;
  if (m.WindowOpen == 0) {
    SetWidth(FaceWidth);
    m.WindowOpen = 1;
  } else {
    SetWidth(NarrowWidth);
    m.WindowOpen = 0;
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
  if (m.SoundOn == 1) PlaySound(SoundAuto);
  TCanvas* c = Canvas();
  c->Draw(83, 282, Pictures.LeftStopFace);
  c->Draw(142, 282, Pictures.MiddleStopFace);
  c->Draw(198, 282, Pictures.RightStopFace);
  if (m.StopStage == StageAtLever || m.StopStage == StageRightStopped) {
    MovePointer(by, 33, 288);
    c->Draw(13, 277, Pictures.LeverFace);
    c->Draw(13, 282, Pictures.LeverKnob[0]);
  } else if (m.StopStage >= StageLeverPulled && m.StopStage <= StageMiddleStopped) {
    MovePointer(by, StopCursorX[m.StopStage - StageLeverPulled], 300);
    c->Draw(13, 277, Pictures.LeverFace);
    c->Draw(13, 282, Pictures.LeverKnob[1]);
  }
}

void TForm1::FormKeyUp(TObject*, WORD& Key, TShiftState) {
  MachineState& m = Machine;
  if (m.Playing != 1 || Key != 'V' || m.WindowKeyUp != 0) return;
  Canvas()->Draw(267, 286, Pictures.WindowButton[0]);
  m.WindowKeyUp = 1;
}

void TForm1::FormMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  MachineState& m = Machine;
  if (m.Playing != 1 || Button != TMouseButton::mbLeft) return;
  if (OnWindowButton(X, Y) && m.WindowKeyUp == 1) {
    if (m.SoundOn == 1) PlaySound(SoundWindow);
    Canvas()->Draw(267, 286, Pictures.WindowButton[1]);
    m.WindowKeyUp = 0;
    ToggleWindowWidth();
    return;
  }
  if (const int reel = StopButtonAt(X, Y); reel >= 0 && PressStop(m, reel)) {
    if (m.SoundOn == 1) PlaySound(SoundStop);
    for (int x : StopButtonX) Canvas()->Draw(x, 282, Pictures.StopButton[1]);
    if (m.AssistOn == 1) {
      static constexpr TPoint Next[3] = {{161, 300}, {217, 300}, {33, 288}};
      MovePointer(InputBy::Mouse, Next[reel].X, Next[reel].Y);
    }
    return;
  }
  if (OnLever(X, Y) && CanPullLever()) {
    m.LeverByKey = 0;
    PullLever();
    return;
  }
  m.Dragging = 1;
  m.DragX = X;
  m.DragY = Y;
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
  if (m.Dragging == 1 && !FullScreen()) {
    SetBounds(Left() + X - m.DragX, Top() + Y - m.DragY);
    FollowMachine(false);
  }
}

void TForm1::FormMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  MachineState& m = Machine;
  if (m.Playing != 1) return;
  if (m.WindowKeyUp == 0) {
    Canvas()->Draw(267, 286, Pictures.WindowButton[0]);
    m.WindowKeyUp = 1;
  }
  if (m.Dragging == 1) FollowMachine(true);
  m.Dragging = 0;
}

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
  recorder_.LeverPulling(Machine);
  velmora::PullLever(Machine, *this);
  recorder_.LeverPulled(Machine);
  TakeUpAskedEnd();
}

void TForm1::JudgeResult() {
  recorder_.Judging(Machine);
  const Judgement lines = velmora::JudgeResult(Machine, *this);
  CountJudgedGame(lines);
}

void TForm1::CountJudgedGame(const Judgement& lines) { CountGame(recorder_.Judged(Machine, lines, timeGetTime())); }

void TForm1::CountUnjudgedGame() { CountGame(recorder_.Unjudged(Machine)); }

void TForm1::CountGame(const GameRecord& game) {
  periodTally_.GameJudged(game, Machine);
  Members[static_cast<std::size_t>(periodMember_)].Totals = AddPeriod(totalsAtStart_, periodTally_);
  ShowData();
}

void TForm1::Timer1Timer(TObject*) { RedrawHitNumbers(Machine); }

// ---------------------------------------------------------------------------------------
// The machine face as the rules ask for it

const TBitmap& TForm1::PictureOf(Picture picture, int index) const {
  const MachinePictures& p = Pictures;
  const auto i = static_cast<std::size_t>(index);
  switch (picture) {
    case Picture::LeverKnob: return p.LeverKnob.at(i);
    case Picture::WindowButton: return p.WindowButton.at(i);
    case Picture::StopButton: return p.StopButton.at(i);
    case Picture::SideLamp: return p.SideLamp.at(i);
    case Picture::CenterLamp: return p.CenterLamp.at(i);
    case Picture::JacInLamp: return p.JacInLamp.at(i);
    case Picture::JacWinLamp: return p.JacWinLamp.at(i);
    case Picture::AutoLeverHand: return p.AutoLeverHand;
    case Picture::AutoLeverPush: return p.AutoLeverPush;
    case Picture::LeverFace: return p.LeverFace;
    case Picture::HandOnLeftDark: return p.HandOnLeftDark;
    case Picture::HandOnLeftLit: return p.HandOnLeftLit;
    case Picture::LeftStopFace: return p.LeftStopFace;
    case Picture::HandOnMiddleDark: return p.HandOnMiddleDark;
    case Picture::HandOnMiddleLit: return p.HandOnMiddleLit;
    case Picture::MiddleStopFace: return p.MiddleStopFace;
    case Picture::HandOnRightDark: return p.HandOnRightDark;
    case Picture::HandOnRightLit: return p.HandOnRightLit;
    case Picture::RightStopFace: return p.RightStopFace;
  }
  return p.FacePicture;
}

void TForm1::DrawPicture(Picture picture, int index, int x, int y) { Canvas()->Draw(x, y, PictureOf(picture, index)); }

void TForm1::DrawPicturePart(Picture picture, int index, int width, int height, int x, int y) {
  if (width <= 0 || height <= 0) return;
  Canvas()->CopyRect(Rect(x, y, x + width, y + height), *PictureOf(picture, index).Canvas(), Rect(0, 0, width, height));
}

void TForm1::DrawBetFrame(int frame) {
  if (ImageList1.Count() == 0) {
    ImageList1.Width = 30;
    ImageList1.Height = 32;
    ImageList1.AddMasked(Pictures.CoinHand, clWhite);
  }
  TCanvas* work = Pictures.SlotWork.Canvas();
  work->Draw(0, 0, Pictures.SlotBackground);
  work->Draw(0, 3, Pictures.CoinSlot[static_cast<std::size_t>(frame)]);
  ImageList1.Draw(work, 7, 0, 0);
  Canvas()->Draw(269, 260, Pictures.SlotWork);
}

void TForm1::RestoreCoinSlot() { Canvas()->Draw(269, 260, Pictures.SlotBackground); }

void TForm1::DrawTray(int level) {
  if (level <= 0) {
    Canvas()->Draw(1, 399, Pictures.TrayPicture[0]);
    return;
  }
  ComposeTray(-1, level);
}

void TForm1::DrawPayoutFrame(int frame, int level) { ComposeTray(frame, level); }

void TForm1::ComposeTray(int coinFrame, int level) {
  // The empty tray, the falling coin if any, then the heap laid over them through its blue mask.
  TCanvas* work = Pictures.TrayWork.Canvas();
  work->Draw(0, 0, Pictures.TrayPicture[0]);
  if (coinFrame >= 0) work->Draw(143, 5, Pictures.PayoutCoin[static_cast<std::size_t>(coinFrame)]);
  ImageList2.Clear();
  ImageList2.Width = 319;
  ImageList2.Height = 27;
  ImageList2.AddMasked(Pictures.TrayPicture[static_cast<std::size_t>(level)], clBlue);
  ImageList2.Draw(work, 0, 0, 0);
  Canvas()->Draw(1, 399, Pictures.TrayWork);
}

void TForm1::RedrawReelsLit() {
  for (int r = 0; r < 3; ++r) DrawReelLit(r);
}

void TForm1::BlinkCells() { BingoLineTimer(this); }

void TForm1::SetLampTimer(LampTimer timer, bool enabled) {
  switch (timer) {
    case LampTimer::BingoLine: BingoLine.SetEnabled(enabled); break;
    case LampTimer::RedLamp: RedLamp.SetEnabled(enabled); break;
    case LampTimer::BCount: BCount.SetEnabled(enabled); break;
  }
}

// The rules move the pointer only while the lever is pulled: a move of the lever's key, or of
// the click on it.
void TForm1::MoveCursor(int x, int y) { MovePointer(Machine.LeverByKey == 1 ? InputBy::Key : InputBy::Mouse, x, y); }

void TForm1::MovePointer(InputBy by, int x, int y) {
  if (by == InputBy::Key && windowOptions_.KeysKeepCursor) return;
  MoveCursorTo(x, y);
}

void TForm1::Pause(int rounds, int sleepMs) {
  for (int i = 0; i < rounds; ++i) {
    Application->ProcessMessages();
    Sleep(static_cast<std::uint32_t>(sleepMs));
  }
}

std::int64_t TForm1::CurrentSeconds() { return CurrentTimeSeconds(); }

}  // namespace velmora
