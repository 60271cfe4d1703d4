// The popup menu's commands and the two speed scroll bars.
#include <array>
#include <string>
#include <vector>

#include "app/DataWindow.h"
#include "app/DisplayScale.h"
#include "app/Unit1.h"
#include "menu/Unit4.h"
#include "platform/Application.h"
#include "platform/Display.h"

namespace velmora {

void TForm1::BuildPopupMenu() {
  struct Entry {
    TMenuItem& item;
    const char* caption;
    bool checked;
    void (TForm1::*handler)(TObject*);
  };
  // Entries go into the menu in this order. A null handler marks a line without a click action of
  // its own, such as the submenu heads scale, prior and practice, filled further down, and the key
  // legend.
  const Entry entries[] = {
      {automode, "自動実行(A)", false, &TForm1::automodeClick},
      {autorun, "しばらく自動実行", false, nullptr},
      {assist, "マウスの順押し補助 (S)", true, &TForm1::assistClick},
      {keepcursor, "キー操作でカーソルを動かさない", false, &TForm1::keepcursorClick},
      {sound, "サウンドを鳴らす", true, &TForm1::soundClick},
      {menumusic, "メニューの音楽を鳴らす", menuMusicOn_, &TForm1::menumusicClick},
      {front, "常に手前表示", false, &TForm1::frontClick},
      {small, "最小化", false, &TForm1::smallClick},
      {scale, "表示倍率 (Ctrl+ / Ctrl-)", false, nullptr},
      {fullscreen, "全画面表示 (F11)", false, &TForm1::fullscreenClick},
      {playhtml, "ゲーム解説を見る (F1)", false, &TForm1::playhtmlClick},
      {end, "ゲーム終了 (ESC)", false, &TForm1::endClick},
      {datashow, "データ表示 (D)", false, &TForm1::datashowClick},
      {prior, "設定の見込み", false, nullptr},
      {practice, "練習", false, nullptr},
      {N1, "-", false, nullptr},
      {N4, "*****キーの説明*****", false, nullptr},
      {SPACE1, "回転スタート (SPACE)", false, nullptr},
      {B1, "左ストップ (B)", false, nullptr},
      {N2, "中ストップ (N)", false, nullptr},
      {N3, "右ストップ (M)", false, nullptr},
      {V1, "ウィンドウ開閉 (V)", false, nullptr},
      {ESC1, "ゲーム終了 (ESC)", false, nullptr},
  };
  for (const Entry& e : entries) {
    e.item.Caption = e.caption;
    e.item.Checked = e.checked;
    // The handler is copied into the lambda because the table is local and gone by the time an
    // item is clicked.
    if (e.handler) e.item.OnClick = [this, h = e.handler](TObject* s) { (this->*h)(s); };
    PopupMenu1.Add(&e.item);
  }
  // The array takes its size from MaxScale, so a larger MaxScale needs more items here: entries
  // left out would be null and the loop below dereferences each one.
  const std::array<TMenuItem*, TApplication::MaxScale> factors = {&scale1, &scale2, &scale3, &scale4};
  for (int factor = 1; factor <= TApplication::MaxScale; ++factor) {
    TMenuItem& item = *factors[static_cast<std::size_t>(factor - 1)];
    item.Caption = std::to_string(factor) + "倍";
    item.OnClick = [this, factor](TObject* s) { scaleClick(s, factor); };
    scale.Add(&item);
  }
  BuildAutoPlayRunItems();
  // Practice's own commands in one submenu, greyed item by item outside practice.
  panel.Caption = "診断パネル (P)";
  panel.OnClick = [this](TObject* s) { panelClick(s); };
  announce.Caption = "ボーナス告知";
  announce.OnClick = [this](TObject* s) { announceClick(s); };
  fastforward.Caption = "早送り";
  for (TMenuItem* item : {&panel, &announce, &fastforward}) practice.Add(item);
  // The guess's prior: every setting alike, or a hall that rarely sets 5 and 6.
  priorEqual.Caption = PriorName(EqualPriorWeights);
  priorEqual.OnClick = [this](TObject*) { SetPrior(EqualPriorWeights); };
  priorRareHigh.Caption = PriorName(RareHighPriorWeights);
  priorRareHigh.OnClick = [this](TObject*) { SetPrior(RareHighPriorWeights); };
  for (TMenuItem* item : {&priorEqual, &priorRareHigh}) prior.Add(item);
  ShowScaleItems();
  BuildFastForwardItems();
  // The screen may have changed since (another display, another resolution).
  PopupMenu1.OnPopup = [this](TObject*) {
    ShowScaleItems();
    ShowPracticeItems();
    ShowFastForwardItems();
    ShowPriorItems();
  };
  PopupMenu = &PopupMenu1;
  // A run of steps is first reduced to one target factor, so SetDisplayScale is called once for
  // the run and does nothing if the target is the present scale.
  Application->OnScaleSteps = [this](const std::vector<int>& steps) {
    SetDisplayScale(ScaleAfterSteps(Application->Scale(), steps, LargestScaleForThisWindow()));
  };
}

// The factor is counted along scale.Items, so the items must stay in ascending order from 1 with
// nothing else among them. At scale 2 the second item gets the mark. In full screen all of them
// are greyed.
void TForm1::ShowScaleItems() {
  const int largest = LargestScaleForThisWindow();
  int factor = 1;
  for (TMenuItem* item : scale.Items) {
    item->Checked = factor == Application->Scale();
    item->Enabled = !FullScreen() && ScaleAllowed(factor, Application->Scale(), largest);
    ++factor;
  }
}

void TForm1::scaleClick(TObject*, int factor) { SetDisplayScale(factor); }

// Menu clicks, scale steps and ShowPanel all change the scale through here, so the checks are
// repeated even though the menu greys what is not allowed. A refused factor leaves the scale, the
// marks and the pending save as they were.
void TForm1::SetDisplayScale(int factor) {
  if (FullScreen() || factor == Application->Scale() ||
      !ScaleAllowed(factor, Application->Scale(), LargestScaleForThisWindow()))
    return;
  Application->SetScale(factor);
  ShowScaleItems();
  FollowMachine(true);
  chosenScale_ = factor;
  // Saved once the steps stop: a run of them is one save.
  scaleSave_.SetEnabled(false);
  // Switching the timer off and on starts its wait over, which is what joins several quick steps
  // into one save.
  scaleSave_.SetEnabled(true);
}

void TForm1::automodeClick(TObject*) { ToggleAutoPlay(InputBy::Mouse); }

void TForm1::assistClick(TObject*) {
  MachineState& m = Machine;
  if (m.Playing != 1) return;
  m.AssistOn = m.AssistOn == 1 ? 0 : 1;
  assist.Checked = m.AssistOn == 1;
  if (m.SoundOn == 1) PlaySound(SoundAuto);
}

// The choice is kept in windowOptions_, which ReturnToMenu hands to the menu form's
// SaveAndShowMenu when the period ends.
void TForm1::keepcursorClick(TObject*) {
  MachineState& m = Machine;
  if (m.Playing != 1) return;
  windowOptions_.KeysKeepCursor = !windowOptions_.KeysKeepCursor;
  keepcursor.Checked = windowOptions_.KeysKeepCursor;
  if (m.SoundOn == 1) PlaySound(SoundAuto);
}

void TForm1::soundClick(TObject*) {
  MachineState& m = Machine;
  if (m.Playing != 1) return;
  if (m.SoundOn == 1) {
    // This relies on the SoundId values running without a gap from SoundBig1 to SoundAuto; a sound
    // numbered outside that range would play on after the switch.
    for (int n = SoundBig1; n <= SoundAuto; ++n) StopSound(static_cast<SoundId>(n));
    m.SoundOn = 0;
    sound.Checked = false;
    return;
  }
  m.SoundOn = 1;
  sound.Checked = true;
  PlayRunningBonusMusic();
}

// Restarts the music that fits the bonus under way when the sound comes back on. A BonusReg with
// JacGame at 0 starts nothing, while a BonusBig takes SoundJacGame or SoundBig2 according to which
// of its game flags is 1.
void TForm1::PlayRunningBonusMusic() {
  // The chance music waits for its next cue.
  const MachineState& m = Machine;
  if (m.BonusKind == BonusSingle) PlaySound(SoundSingle);
  if (m.BonusKind == BonusReg && m.JacGame == 1) PlaySound(SoundJacGame);
  if (m.BonusKind == BonusBig && m.JacGame == 1) PlaySound(SoundJacGame);
  if (m.BonusKind == BonusBig && m.BigGame == 1) PlaySound(SoundBig2);
}

// Unlike the period's options this one can be changed while no period runs, and it is saved at
// once. The menu form has its own mark for the same choice, kept in step here if that form exists.
void TForm1::menumusicClick(TObject*) {
  menuMusicOn_ = !menuMusicOn_;
  menumusic.Checked = menuMusicOn_;
  if (form4_) form4_->music.Checked = menuMusicOn_;
  // SoundChance also serves as music within a period, so during play only the choice changes and
  // the running sound is left alone.
  if (Machine.Playing == 0) {
    if (menuMusicOn_)
      PlayMenuMusic();
    else
      StopSound(SoundChance);
  }
  SaveMenuMusic(SettingsFilePath(), menuMusicOn_);
}

void TForm1::frontClick(TObject*) {
  if (Machine.Playing != 1) return;
  const bool onTop = FormStyle() == TFormStyle::fsStayOnTop;
  SetFormStyle(onTop ? TFormStyle::fsNormal : TFormStyle::fsStayOnTop);
  // onTop holds the style from before the switch, hence the negation.
  front.Checked = !onTop;
}

void TForm1::smallClick(TObject*) {
  if (Machine.Playing != 1) return;
  SetWindowState(WindowState() == TWindowState::wsMinimized ? TWindowState::wsNormal : TWindowState::wsMinimized);
}

void TForm1::playhtmlClick(TObject*) { OpenHelpPage(); }

void TForm1::endClick(TObject*) {
  // A return already running or an end already asked for must not bring up the question a second
  // time. After a yes, EndWhenTheGameAllows may still put the end off until the bet or judgement
  // is done.
  if (Machine.Playing != 1 || ending_ || endAsked_) return;
  PlaySound(SoundWindow);
  if (Application->MessageBox("メニューへ戻ります。よろしいですか？", "確認", MB_YESNO | MB_ICONQUESTION) == IDYES)
    EndWhenTheGameAllows(EndWay::EndCommand);
}

void TForm1::datashowClick(TObject*) { ToggleDataWindow(); }

void TForm1::fullscreenClick(TObject*) { ToggleFullScreen(); }

// Flips the player's wish, not the visibility: in full screen the window can be wanted and yet
// hidden for lack of room.
void TForm1::ToggleDataWindow() { ShowDataWindow(!dataWanted_); }

void TForm1::ShowDataWindow(bool show) {
  dataWanted_ = show;
  datashow.Checked = show;
  FollowMachine(true);
}

// Requests add up: once one caller has allowed the machine to move, a later call with false does
// not take that back.
void TForm1::FollowMachine(bool machineMayMove) {
  pairMayMove_ = pairMayMove_ || machineMayMove;
  dataWindowFollows_.Request();
}

// Brings the data window in line with dataWanted_, the full-screen state and dataFollows_. The
// window is created at first need and afterwards only hidden. It stands beside the machine while
// dataFollows_ is true, and otherwise at the player's own place in dataPlace_.
void TForm1::ArrangeDataWindow(bool machineMayMove) {
  if (!dataWanted_) {
    if (dataWindow_) dataWindow_->Hide();
    return;
  }
  if (!dataWindow_) {
    dataWindow_ = std::make_unique<TDataWindow>(this);
    dataWindow_->OnMoved = [this](TObject*) { DataWindowMoved(); };
  }
  TDataWindow& data = *dataWindow_;
  // Taken before anything is shown, since both the restoring of the place and the showing below
  // depend on it.
  const bool opening = !data.Visible();
  if (FullScreen()) {
    const std::optional<TPairPlace> place = DataPlaceInFullScreen();
    if (!place) {
      data.Hide();  // until the machine is back in its window
      return;
    }
    data.SetOwnerForm(this);  // above the full-screen machine
    data.SetBounds(place->Data.X, place->Data.Y);
  } else if (opening && !dataFollows_) {
    // The player's own place, unless no connected display shows it any more.
    dataFollows_ = !data.RestorePlace(dataPlace_);
  } else if (!dataFollows_) {
    dataPlace_ = data.ScreenPosition();  // as a scale step left it
  }
  // A separate test, not another else: a failed RestorePlace has just set dataFollows_, and the
  // window then has to be placed here.
  if (dataFollows_ && !FullScreen()) PlaceDataBeside(machineMayMove);
  if (opening) {
    data.Show();
    // The window system tells the size of the frame it gave the window once it shows it.
    if (dataFollows_ && !FullScreen()) PlaceDataBeside(machineMayMove);
    // ShowData returns at once for a hidden window, so the figures can be filled in only after
    // Show.
    ShowData();
  }
  // Remembered so that DataWindowMoved can tell this placing from a move by the player.
  dataPlacedAt_ = data.ScreenPosition();
}

// Places the pair within the usable area of the screen. The machine is moved only if the result
// differs from where it stands, and the side actually used is kept as the starting wish for the
// next placing.
void TForm1::PlaceDataBeside(bool machineMayMove) {
  const TWindowBox machine = BoxOf(*this);
  const TRect usable = UsableAreaInUnits({machine.Client.Left, machine.Client.Top}, CurrentScale());
  const TPairPlace place =
      DataWindowBeside(machine, BoxOf(*dataWindow_), usable, dataSide_, machineMayMove, NarrowWidth);
  if (place.Machine != TPoint{Left(), Top()}) SetBounds(place.Machine.X, place.Machine.Y);
  dataWindow_->SetBounds(place.Data.X, place.Data.Y);
  dataSide_ = place.Side;
}

// Empty when no place is found, upon which ArrangeDataWindow hides the window. The data window
// must already exist, as it is dereferenced without a check.
std::optional<TPairPlace> TForm1::DataPlaceInFullScreen() const {
  const int units = CurrentScale();
  return DataWindowBesideFullScreen(UnitsCovering(ClientOnScreen(), units), BoxOf(*dataWindow_),
                                    UnitsWithin(WindowOnScreen(), units), TSide::Right);
}

// Decides after a move whether the data window follows the machine or stays on its own. Near one
// of the two places beside the machine it follows again; anywhere else the new position becomes
// the player's own place.
void TForm1::DataWindowMoved() {
  if (!dataWindow_ || !dataWindow_->Visible() || FullScreen() || dataWindow_->ScreenPosition() == dataPlacedAt_)
    return;
  const TWindowBox machine = BoxOf(*this), data = BoxOf(*dataWindow_);
  const TRect usable = UsableAreaInUnits({machine.Client.Left, machine.Client.Top}, CurrentScale());
  const TPoint at{data.Client.Left, data.Client.Top};
  for (const TSide side : {TSide::Right, TSide::Left}) {
    // The machine is not allowed to move in this trial, so the drop is measured against where it
    // stands now. The side is taken from the result, which may differ from the one asked for.
    const TPairPlace beside = DataWindowBeside(machine, data, usable, side, false, NarrowWidth);
    if (NearTheMachine(at, beside.Data)) {
      dataFollows_ = true;
      dataSide_ = beside.Side;
      return;
    }
  }
  dataFollows_ = false;
  dataPlace_ = dataWindow_->ScreenPosition();
}

// ReturnToMenu calls this before showing the menu, so the menu comes up already clear of the data
// window.
void TForm1::KeepMenuClearOfDataWindow() {
  if (!dataWindow_ || !dataWindow_->Visible() || !form4_) return;
  const TWindowBox menu = BoxOf(*form4_), data = BoxOf(*dataWindow_);
  const TPoint at =
      MenuClearOf(menu, data, UsableAreaInUnits({data.Client.Left, data.Client.Top}, CurrentScale()));
  if (at != TPoint{menu.Client.Left, menu.Client.Top}) form4_->SetBounds(at.X, at.Y);
}

void TForm1::ToggleFullScreen() { SetMachineFullScreen(!FullScreen()); }

void TForm1::SetMachineFullScreen(bool on) {
  // A refused switch leaves the marks and the data window untouched.
  if (on == FullScreen() || !SetFullScreen(on)) return;
  fullscreen.Checked = on;
  ShowScaleItems();
  if (!dataWindow_) return;
  if (on) {
    // The player's own place has to be noted before ArrangeDataWindow moves the window for full
    // screen.
    if (!dataFollows_) dataPlace_ = dataWindow_->ScreenPosition();
  } else {
    dataWindow_->SetOwnerForm(nullptr);
    // Put back before the call below: a window that is still visible would otherwise have its
    // full-screen position stored as the player's own place.
    if (!dataFollows_ && dataPlace_) dataWindow_->SetScreenPosition(*dataPlace_);
  }
  ArrangeDataWindow(false);
}

void TForm1::ShowData() {
  if (!dataWindow_ || !dataWindow_->Visible()) return;
  const MachineState& m = Machine;
  // While the period runs, -1 is passed in place of the setting, so the true one is handed over
  // only after play has ended.
  dataWindow_->ShowFigures(periodTally_, Members[static_cast<std::size_t>(periodMember_)].Totals,
                           m.Playing == 1 ? -1 : m.Setting, guessTrack_);
}

// The track receives the counts of the whole period so far, so a game must already be in
// periodTally_ to have an effect.
void TForm1::GuessAfterGame() { guessTrack_.Add(CountsOf(periodTally_)); }

// Replaces the prior in the running track without restarting it, as BeginPeriod does for a new
// period.
void TForm1::SetPrior(const PriorWeights& weights) {
  if (Machine.Playing != 1) return;
  windowOptions_.Prior = weights;
  guessTrack_.SetPrior(PriorOf(weights));
  ShowPriorItems();
  ShowData();
}

// Weights equal to neither of the two choices leave both items unmarked.
void TForm1::ShowPriorItems() {
  const bool playing = Machine.Playing == 1;
  priorEqual.Checked = windowOptions_.Prior == EqualPriorWeights;
  priorRareHigh.Checked = windowOptions_.Prior == RareHighPriorWeights;
  for (TMenuItem* item : {&priorEqual, &priorRareHigh}) item->Enabled = playing;
}

// Changes outside a period are dropped; BeginPeriod reads the bar's position itself when it sets
// up the machine.
void TForm1::ScrollBar1Change(TObject*) {
  MachineState& m = Machine;
  if (m.Playing != 1) return;
  m.FrameWait = ScrollBar1.Position();
  ShowCounter(m.FrameWait, CounterSpeed);
}

void TForm1::ScrollBar2Change(TObject*) {
  MachineState& m = Machine;
  if (m.Playing != 1) return;
  m.ReelStepNext = ScrollBar2.Position();
  ShowCounter(m.ReelStepNext, CounterReelStep);
}

}  // namespace velmora
