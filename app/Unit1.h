#pragma once
// The machine window: it owns the pictures, the timers and the sounds, runs the frame loop
// as the application's idle handler, takes the player's input and draws the machine face.
// The game itself lives in rules/ and reels/; this window is its face.

#include <array>
#include <memory>
#include <optional>

#include "analysis/SettingGuess.h"
#include "analysis/Statistics.h"
#include "app/AutoPlayRun.h"
#include "app/DiagnosticPanel.h"
#include "app/FaceLayout.h"
#include "app/FastForward.h"
#include "app/MachinePictures.h"
#include "app/MachineWindowState.h"
#include "app/PeriodHistory.h"
#include "app/PracticeSigns.h"
#include "app/WindowPlacement.h"
#include "machine/MachineState.h"
#include "menu/Members.h"
#include "menu/MenuOwner.h"
#include "platform/DeferredCall.h"
#include "menu/SettingsFile.h"
#include "platform/Form.h"
#include "platform/ImageList.h"
#include "platform/MenuItem.h"
#include "platform/PopupMenu.h"
#include "platform/ScrollBar.h"
#include "platform/Timer.h"
#include "players/HeadlessPlayer.h"
#include "reels/ReelMotion.h"
#include "rules/MachineFace.h"

namespace velmora {

class TDSBuffer;
class TForm4;
class TDataWindow;

// How a play period ends.
enum class EndWay { Escape, EndCommand, GameOver, Goal };

class TForm1 : public TForm, public MachineFace, public StopRoutines, public MenuOwner {
 public:
  // The settings file as the program read it at start, kept for the whole run.
  explicit TForm1(std::unique_ptr<SettingsAtStart> settings = std::make_unique<SettingsAtStart>(SettingsFilePath()));
  ~TForm1() override;

  // Start-up and shut-down.
  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);

  // The frame loop.
  void AppIdle(TObject* Sender, bool& Done);

  // Input.
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormKeyUp(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void FormMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

  // Repaint.
  void FormPaint(TObject* Sender);

  // One game.
  virtual void PullLever();
  virtual void JudgeResult();
  void Timer1Timer(TObject* Sender);

  // Lamps and counters.
  void ShowCounter(std::int32_t value, CounterKind kind) override;
  void BingoLineTimer(TObject* Sender);
  void RedLampTimer(TObject* Sender);
  void BCountTimer(TObject* Sender);
  void ShowHistory(std::int32_t games, BonusKindValue kind, std::int32_t coins, std::int32_t newRow) override;
  void PlotGraph() override;

  // Play periods: one for the player of a slot, or of the selected one.
  void StartPlay(int member);
  void StartPlay() { StartPlay(SelectedMember); }
  // A practice period for the player of a slot: the setting chosen (0 .. SettingCount - 1), or
  // none for one drawn as in a hall; it plays from a practice credit of StartingCoins with the
  // player's options and leaves the player's record (coins, rounds, plays, bonuses, totals,
  // last setting) as it was.
  struct PracticeChoice {
    std::optional<std::int32_t> Setting;
  };
  void StartPractice(int member, PracticeChoice choice);
  bool InPractice() const { return practice_.has_value(); }
  const std::optional<PracticeChoice>& Practice() const { return practice_; }
  // The practice period's caption word and face plate, shown from its start to the next period's.
  const PracticeSigns& Signs() const { return *practiceSigns_; }
  virtual void GameOver();
  void GoalReached() override;
  void ReturnToMenu(EndWay way);
  // An end the player asked for (ESC, the end command): at once, or, while a game's bet or
  // judgement is under way, right after it.
  void EndWhenTheGameAllows(EndWay way);
  // A close request from the window system or a signal.
  void CloseRequested();
  // The four looping sounds stopped, and the menu music (the chance music at 20000 Hz), unless
  // the player has switched it off.
  void StopLoops();
  // The looping music of the bonus that runs (after the sound is switched on, or games played
  // at once).
  void PlayRunningBonusMusic();
  void PlayMenuMusic() override;
  bool MenuMusicOn() const override { return menuMusicOn_; }
  // Fast-forward, in practice only (FastForward.h): asked during a game, it starts once the game
  // is judged; Esc stops it after the game it is playing.
  void FastForward(FastForwardGoal goal);
  bool FastForwarding() const { return fastForward_.Running; }
  const std::optional<FastForwardResult>& LastFastForward() const { return fastForward_.Last; }

  // Popup menu commands and the two scroll bars.
  void automodeClick(TObject* Sender);
  void assistClick(TObject* Sender);
  void keepcursorClick(TObject* Sender);
  void soundClick(TObject* Sender);
  // The menu music's switch, in this menu and the menu window's: applied at once in the menu,
  // during a play period at the return to it, and kept in the settings.
  void menumusicClick(TObject* Sender);
  void frontClick(TObject* Sender);
  void smallClick(TObject* Sender);
  void playhtmlClick(TObject* Sender);
  void endClick(TObject* Sender);
  void datashowClick(TObject* Sender);
  void fullscreenClick(TObject* Sender);
  void scaleClick(TObject* Sender, int factor);
  // The windows' scale the player chose (menu, Ctrl+Plus, Ctrl+Minus): applied to every
  // window when the screen allows it (DisplayScale.h), checked in the menu, and kept in the
  // settings with the windows' places once the player has stopped choosing. Not while the
  // machine is full screen: it comes back at the scale it left.
  void SetDisplayScale(int factor);
  // The machine full screen (F11, Alt+Enter, the menu item) or back in its window where it
  // was; its data window beside the picture where the display has room, else hidden until then.
  void ToggleFullScreen();
  void ScrollBar1Change(TObject* Sender);
  void ScrollBar2Change(TObject* Sender);
  // Practice only (greyed otherwise): the diagnostic panel right of the data panel, the window
  // widened to show it (P, the menu item), and the bonus announcement at the lever, a lamp on
  // the panel and a sound, off until switched on, kept for the program's run.
  void panelClick(TObject* Sender);
  void announceClick(TObject* Sender);
  void TogglePanel();
  bool PanelShown() const { return panelWanted_ && InPractice(); }
  bool AnnounceOn() const { return announceOn_; }
  const TDiagnosticPanel& Panel() const { return *panel_; }

  // What the menu window asks (MenuOwner), in the sounds and the pictures of this window.
  void PlayClick() override;
  void PlayRegistered() override;
  void SwitchMenuMusic() override;
  void StopPeriodMusic() override;
  void EndMenuMusic() override;
  void PlayStartChime() override;
  void EndStartChime() override;
  // Shows this window and starts the period.
  void StartPeriodFor(int member) override;
  void StartPracticeFor(int member, std::optional<std::int32_t> setting) override;
  void RegistrationDeleted(int member, const std::string& name) override;
  // Every period kept in the database beside the records; none before the window is created.
  const PeriodHistory* History() const { return history_.get(); }
  const TBitmap& MiddleReelStrip() const override;
  void EndProgram() override;

  // The help page beside the program, in the desktop's browser.
  void OpenHelpPage();

  // The data window beside this one, shown or hidden (the D key, the menu item); its menu
  // item is checked while it is shown. The window follows once the events waiting now are
  // handled: presses faster than the window system maps windows cost one change at most.
  void ShowDataWindow(bool show);
  void ToggleDataWindow();
  // The data window follows the machine (dragged, folded, scaled), unless the player moved it
  // away by itself: then it stays where they put it, until they put it back beside the machine.
  bool DataWindowFollows() const { return dataFollows_; }
  // Null until it is first opened.
  TDataWindow* DataWindow() const { return dataWindow_.get(); }
  // The period's figures, counted game by game as velmora-stats counts them.
  const GameTally& PeriodTally() const { return periodTally_; }
  // The player's options of this window, as the period has them now (V toggles the width).
  const MachineWindowOptions& WindowOptions() const { return windowOptions_; }
  // The setting guess along the period, game by game from the tally, from the player's prior.
  const GuessTrack& Guess() const { return guessTrack_; }
  // The setting mix the guess starts from, during a period: kept with the player's options at
  // its end, the whole period's guess made again from it now.
  void SetPrior(const PriorWeights& weights);

  MachinePictures Pictures;
  // The window's own state beside the game's (Machine).
  MachineWindowState State;
  TImageList ImageList1, ImageList2;
  TTimer BingoLine, RedLamp, BCount, Timer1;
  TScrollBar ScrollBar1, ScrollBar2;
  TPopupMenu PopupMenu1;
  TMenuItem automode, assist, keepcursor, sound, menumusic, front, small, playhtml, end, datashow, fullscreen;
  TMenuItem N1, N4, SPACE1, B1, N2, N3, V1, ESC1;  // the separator and the list of the keys
  // The windows' scale: a submenu of the factors, one checked.
  TMenuItem scale, scale1, scale2, scale3, scale4;
  // Auto play for a while: a submenu of the runs (AutoPlayRun::Lengths games, or until the
  // next bonus), the running one checked.
  TMenuItem autorun;
  std::array<TMenuItem, AutoPlayRun::Lengths.size()> autorunGames;
  TMenuItem autorunBonus;
  TMenuItem practice, panel, announce;  // practice's own commands, a submenu
  TMenuItem prior, priorEqual, priorRareHigh;  // the guess's prior, a submenu

  // Fast-forward: a submenu of the next bonus and the game counts, greyed outside practice.
  TMenuItem fastforward, fastforwardBonus;
  std::array<TMenuItem, FastForwardGameCounts.size()> fastforwardGames;
  // DSBuffer1..DSBuffer13.
  TDSBuffer& DSBuffer(int number);

  // The rest of the machine face, as the rules ask for it.
  void ShowLever(LeverPose pose) override;
  void ShowLeverHand(LeverHand hand) override;
  void ShowStopHand(int reel, StopHand hand) override;
  void LightLamp(Lamp lamp, bool lit) override;
  void LightFirstLamps(Lamp row, int count) override;
  void DrawBetFrame(int frame) override;
  void RestoreCoinSlot() override;
  void DrawTray(int level) override;
  void DrawPayoutFrame(int frame, int level) override;
  void RedrawReelsLit() override;
  void BlinkCells() override;
  void SetLampTimer(LampTimer timer, bool enabled) override;
  void SendCursorTo(Control control) override;
  void PlaySound(SoundId id) override;
  void StopSound(SoundId id) override;
  void SetSoundEnvironment(SoundId id, std::int32_t pan, std::int32_t volume, std::uint32_t frequency) override;
  void Pause(int rounds, int sleepMs) override;
  std::int64_t CurrentSeconds() override;

 private:
  class FrameHost;  // the shared frame step's host: what the window draws, its keys and its wait
  // A picture drawn at its place on the face.
  void DrawAt(const layout::Area& place, const TBitmap& picture);
  void ShowStopLamp(int reel, bool lit);
  void DrawSpinningReel(int reel);
  void DrawReelLit(int reel);
  void ComposeTray(int coinFrame, int level);
  void DrawStopLamps();
  void DrawAutoPlayHand();
  void PressStopKey(int reel);
  void ToggleWindowWidth();
  // Whether a key (or a pad's button) or the mouse asked: the pointer moves for a key only
  // while the player lets keys move it.
  enum class InputBy { Key, Mouse };
  void ToggleAutoPlay(InputBy by);
  void MovePointer(InputBy by, layout::Spot spot);
  void ToggleAssist();
  // A counter's digits, its place moved down by dy (a row of the history).
  void DrawDigits(TCanvas* canvas, const layout::CounterPlace& place, int dy, std::int32_t value);

  // The places of the menu, the machine and the data window, whether the data window is
  // open, and the scale the player chose in this run, kept in the settings file for the next.
  void SaveWindowPlaces();
  void CreateSounds();
  void SetUpSounds();
  void ReleaseSounds();
  void BuildPopupMenu();
  // The scale items: the current factor checked, those the screen cannot take disabled.
  void ShowScaleItems();
  void BlinkMiddleRow();
  // The lever may be pulled, and the period is not on its way back to the menu.
  bool CanPullLever() const;

  std::array<std::unique_ptr<TDSBuffer>, 13> DSBuffers;
  const std::unique_ptr<SettingsAtStart> settings_;
  bool menuMusicOn_ = true;
  // The scale the player chose in this run, saved a moment after the last step.
  std::optional<int> chosenScale_;
  TTimer scaleSave_;
  std::unique_ptr<TForm4> form4_;
  std::unique_ptr<TDataWindow> dataWindow_;
  // It opens by itself at the first period when it was open at the last run's end.
  bool reopenDataWindow_ = false;
  bool dataWanted_ = false;  // what the player last asked of the data window: shown or not
  bool dataFollows_ = true;
  // Where the player put a data window that does not follow, in screen pixels; kept from the
  // last run, and taken when a connected display still shows it there (else it follows).
  std::optional<TPoint> dataPlace_;
  TSide dataSide_ = TSide::Right;  // the machine's side it is on
  // Where the program last put it: the window system telling of that place again, however
  // late, is no move of the player's.
  TPoint dataPlacedAt_;
  // The data window is shown, hidden and placed once a pass of the message pump, however
  // often asked; the machine may move with it unless every request came from a drag.
  TDeferredCall dataWindowFollows_;
  bool pairMayMove_ = false;
  void FollowMachine(bool machineMayMove);
  void ArrangeDataWindow(bool machineMayMove);
  void PlaceDataBeside(bool machineMayMove);
  std::optional<TPairPlace> DataPlaceInFullScreen() const;
  // The player moved the data window: beside the machine it follows, elsewhere it stays.
  void DataWindowMoved();
  // The menu shown at a period's end leaves the data window uncovered.
  void KeepMenuClearOfDataWindow();
  void SetMachineFullScreen(bool on);
  // The counting of the period's games: the record around each lever and judgement, the
  // tally of them, and the player's totals before the period.
  GameRecorder recorder_;
  GameTally periodTally_;
  GuessTrack guessTrack_;
  std::unique_ptr<PeriodHistory> history_;
  // A box with what the history has to tell, if anything (not on the program's way out).
  void TellAboutHistory(const std::optional<std::string>& notice);
  PlayerTotals totalsAtStart_;
  // The slot the period was started for: its options, record and totals, from the start to
  // the save, whatever the menu is asked meanwhile.
  int periodMember_ = 0;
  // Set from a practice period's start to the next period's.
  std::optional<PracticeChoice> practice_;
  std::unique_ptr<PracticeSigns> practiceSigns_;
  void BeginPeriod(int member);
  // The practice period's end told: the record as it was, and a hidden setting named.
  void TellPracticeEnded();
  // Auto play for a while: started from the popup menu, counted at each judgement, forgotten
  // whenever auto play goes off.
  std::optional<AutoPlayRun> autoRun_;
  void BuildAutoPlayRunItems();
  void StartAutoPlayRun(AutoPlayRun run, TMenuItem& item);
  void ForgetAutoPlayRun();
  void CountAutoPlayRunGame(const GameRecord& game);
  MachineWindowOptions windowOptions_;
  void CountJudgedGame(const Judgement& lines);
  // The game on the reels when the period ends before its judgement: its bet in the data.
  void CountUnjudgedGame();
  void CountGame(const GameRecord& game);
  // The period's tally has taken a game: the guess follows it.
  void GuessAfterGame();
  void ShowPriorItems();
  void ShowData();
  // The bet is being taken, the judgement is running, or all reels stand for it: an end
  // asked for now would cut the coins in or out short.
  bool EndMustWait() const;
  // The end asked for while it had to wait, taken up once the bet or the judgement is done.
  void TakeUpAskedEnd();
  bool ending_ = false;  // a play period is on its way back to the menu
  std::optional<EndWay> endAsked_;  // an end waiting for the game's bet or judgement
  bool closeAsked_ = false;         // and the program's end after it

  // The diagnostic panel and the bonus announcement of practice periods.
  std::unique_ptr<TDiagnosticPanel> panel_;
  bool panelWanted_ = false;
  bool announceOn_ = false;
  // The window's width: the panel's when it shows, else as the window button left it.
  int MachineWidth() const;
  // The largest scale at which the window, at its width now, fits on the screen.
  int LargestScaleForThisWindow() const;
  void ShowPanel(bool wanted);
  void StartPanelPeriod();
  void ShowPracticeItems();
  void PanelLeverPulled(BonusFlags before);

  // Fast-forward (FastForward.cpp): its record of play handed to this window, its state, the
  // history row and the graph point drawn into their panels only, the box of its progress.
  class FastForwardRecord;
  FastForwardControl fastForward_;
  void WriteHistoryRow(std::int32_t games, BonusKindValue kind, std::int32_t coins, std::int32_t newRow);
  bool PlotGraphPoint(const MachineState& m);
  bool FastForwardDue() const;
  void RunFastForward();
  FastForwardResult PlayFastForward(FastForwardGoal goal);
  void ReturnFromFastForward(const MachineState& played, FastForwardRecord& record);
  void HoldAutoPlayForFastForward();
  bool FastForwardTakesKey(WORD key);
  void BuildFastForwardItems();
  void ShowFastForwardItems();
  void DrawFastForwardProgress(std::uint64_t games, std::uint64_t of);
};

extern TForm1* Form1;

}  // namespace velmora
