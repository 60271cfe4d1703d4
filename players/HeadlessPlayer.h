#pragma once
// Auto play without a window: the machine window's frame step (rules/FrameStep.h) with the
// same rules, on a HeadlessFace's simulated time, at one of two paces that play every game
// alike. Each judged game is handed to an observer as a GameRecord, so tests and statistics
// read one and the same stream.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "machine/GameKind.h"
#include "machine/MachineState.h"
#include "players/FastPace.h"
#include "players/HeadlessFace.h"
#include "reels/CachedStopRoutines.h"
#include "reels/ReelMotion.h"
#include "rules/Judgement.h"

namespace velmora {

// The credit is kept in play: below PurseLow coins the player adds PurseStep, above PurseHigh
// he takes PurseStep off, after every judgement. A game moves the credit by at most 3 down and
// 15 up, so neither game over nor the goal on coins can end a run; coins in and out are
// counted from the bets and payouts, never from the credit.
inline constexpr std::int32_t PurseLow = 100;
inline constexpr std::int32_t PurseHigh = 9000;
inline constexpr std::int32_t PurseStep = 5000;
void KeepCreditInPlay(MachineState& m);

// How the player gets through a game. Both play every game to the same stops, pay and bonus
// state.
// FrameByFrame is the reference: every frame that does more than move the reels runs step by
// step as the window's frame loop runs it, and waits for its deadline; only the runs of frames
// that just move the reels go at once (QuietFrames). Timer1's runs are paid to the generator
// at the end of each pause, as the window has drawn them by then.
// Fast is for long runs. It takes at once, besides those, the frames up to auto play's next
// press (RunToAutoPress, with the press found in AutoStopFinder's table), the frames of a
// reel's slide up to its halt while another reel spins (RunToHalt), and the frames where a
// sliding reel only counts its slide down (SteadyFrames). Its ordinary and small-role stop
// decisions are looked up (CachedStopRoutines) rather than worked out; a frame before the
// judgement leaves its wait to the frames after it; and Timer1's runs are paid only when the
// generator draws next.
enum class HeadlessPace { FrameByFrame, Fast };

struct HeadlessOptions {
  HeadlessPace Pace = HeadlessPace::FrameByFrame;
  std::int32_t Setting = -1;                  // 0..5; -1 keeps the one the period start draws
  std::int32_t Credit = 5000;                 // the coins at the start
  std::int32_t FrameWait = DefaultFrameWait;  // frame pace and reel speed: the player options' defaults
  std::int32_t ReelStepNext = DefaultReelStepNext;
  SimulatedStart Start;                       // the seconds here seed the generator, as at a period start
};

// One judged game.
struct GameRecord {
  std::uint64_t Number = 0;              // lever pulls so far, this game's included
  GameKind Kind = GameKind::Normal;      // as it was at the lever
  BonusKindValue BonusKind = BonusNone;  // the bonus the game was part of, at the lever
  std::int32_t Bet = 0;                  // coins taken by the bet
  std::int32_t Paid = 0;                 // coins paid by the judgement
  std::array<std::int32_t, ReelCount> Stops{};  // ReelPos of the three standing reels
  std::int32_t LineSymbol = NoLine;      // symbol of the winning line
  std::int32_t CherryCoins = 0;          // coins of the cherry rules, in games where lines pay
  bool LinesPaid = false;                // a normal game, or a small-role game without the JAC flag
  BonusKindValue Started = BonusNone;    // the bonus whose line started it in this judgement
  bool BonusEnded = false;               // the bonus of this game ended in its judgement
  std::uint32_t JudgedAt = 0;            // simulated milliseconds at the judgement
};

class GameObserver {
 public:
  virtual ~GameObserver() = default;
  // Right after the judgement (and KeepCreditInPlay); the machine as the judgement left it.
  virtual void GameJudged(const GameRecord& game, const MachineState& machine) = 0;
};

// Around a frame's stop decisions: the machine before them and after them. Apart from the
// game observer, so that a statistics run pays nothing for it.
class StopObserver {
 public:
  virtual ~StopObserver() = default;
  virtual void StopsDeciding(const MachineState& machine) = 0;
  virtual void StopsDecided(const MachineState& machine) = 0;
};

// The lever and the judgement of auto play's games, with the record of each game written
// around them; shared by the players. A face that runs the lever and the judgement itself
// (the machine window) writes the same record with the steps around them.
class GameRecorder {
 public:
  // Pulls the lever of the next game and notes what the game starts from.
  void PullLever(MachineState& m, HeadlessFace& face);
  // Judges the game (the frame has set Judging), keeps the credit in play unless told not to,
  // and completes the game's record.
  enum class Credit { KeptInPlay, AsPaid };
  const GameRecord& Judge(MachineState& m, HeadlessFace& face, Credit credit = Credit::KeptInPlay);

  // Right before and right after the lever of a game.
  void LeverPulling(const MachineState& m);
  void LeverPulled(const MachineState& m);
  // Right before the judgement, and right after it with what it found and the millisecond.
  void Judging(const MachineState& m);
  const GameRecord& Judged(const MachineState& m, const Judgement& lines, std::uint32_t at);
  // A game was started by its lever and its judgement has not begun.
  bool GameOnTheReels() const { return onTheReels_; }
  // That game, when the play period ends before its judgement: its bet, nothing paid.
  const GameRecord& Unjudged(const MachineState& m);

  std::uint64_t LeverPulls() const { return pulls_; }
  std::uint64_t GamesJudged() const { return judged_; }

 private:
  GameRecord current_;  // the game on the reels since its lever
  Flag jacFlagAtLever_ = 0;
  bool onTheReels_ = false;
  std::int32_t bigCountAtLever_ = 0, regCountAtLever_ = 0;
  std::int32_t creditAtLever_ = 0, creditAtJudgement_ = 0;
  std::uint64_t pulls_ = 0;
  std::uint64_t judged_ = 0;
};

// Plays auto play as the machine window's frame loop does: the message pump's pass, the reel
// steps, the stop decisions, the auto-play presses, the judgement, the wait to the frame's
// deadline and, after it, the pause and the next lever. Which runs of frames go at once, and
// how the stops are decided, is the pace's (HeadlessPace). The period never ends by itself:
// KeepCreditInPlay keeps the coins in play, and the goals are only counted by the face (from
// the 9999th normal game on, every judgement reaches the goal on plays), so a run lasts as
// long as asked.
class HeadlessPlayer {
 public:
  // Starts a play period as the period start does, with auto play on.
  explicit HeadlessPlayer(const HeadlessOptions& options = {});
  // Continues a play period under way from its machine state, at a moment of simulated time:
  // the machine window's fast-forward. The credit is the period's own, as paid (not kept in
  // play), so the game over and the goals come as they would in the window; auto play is as
  // the state has it.
  HeadlessPlayer(const MachineState& from, const SimulatedStart& at, HeadlessPace pace);
  HeadlessPlayer(const HeadlessPlayer&) = delete;
  HeadlessPlayer& operator=(const HeadlessPlayer&) = delete;

  // One pass of the application's message loop: its message pump, then the frame loop's frame.
  // At the Fast pace a pass takes every frame up to the next judgement and the lever after it
  // (or a run of steady frames as long as their limit).
  void Frame();
  // Frames until `games` more games are judged or the period ends; false if it ended. With a
  // frame limit, also false after that many passes without the games. An observer that stops
  // auto play as a game is judged ends it there too (false): no lever comes after that game.
  bool Play(std::uint64_t games, GameObserver* observer, std::uint64_t frameLimit = UINT64_MAX);
  // Play returns once the game being judged is: a window's period carried on ends its own way.
  void StopAfterThisGame() { EndPlayNow(); }
  // Tells the observer of every stop decision from now on (none: no one).
  void WatchStops(StopObserver* observer) { stopObserver_ = observer; }

  MachineState& Machine() { return m_; }
  const HeadlessFace& Face() const { return face_; }
  HeadlessFace& Face() { return face_; }
  std::uint64_t LeverPulls() const { return recorder_.LeverPulls(); }
  std::uint64_t GamesJudged() const { return recorder_.GamesJudged(); }
  // A continued period came to its game over: too few coins after a judgement.
  bool GameOverCame() const { return gameOverCame_; }

 private:
  // A pass of the Fast pace: the frames up to the next judgement (and the lever after it).
  void FastPass(std::uint32_t start);
  // A frame with work, every step of it as the frame loop runs it, starting at `start`. The
  // wait to its deadline may be left to the frames after it while the game is not judged;
  // true if it waited.
  enum class WaitAfterFrame { Always, WhenNeeded };
  bool BusyFrame(std::uint32_t start, WaitAfterFrame waitAfter);

  // The player is the shared frame step's host (rules/FrameStep.h): the face's clock and
  // waits, the recorder. (Its own members, not a separate host object: the face's empty
  // drawing calls then compile away.)
  template <class Host>
  friend bool RunFrame(MachineState& m, Host& host);
  void ReelsMoved(const std::array<bool, ReelCount>&) {}
  void DecideStops();
  void AutoPressStop(int reel) { PressStopByKey(m_, reel); }
  void Judge();
  void Judged() {}
  bool WaitForFrameEnd();
  void Pause(int rounds, int sleepMs) { face_.Pause(rounds, sleepMs); }
  void AutoPullLever();
  // Unreachable while KeepCreditInPlay runs after every judgement; kept as the frame loop has it.
  // A continued period is ended by its window, its own way: the player only stops there.
  void GameOver() {
    if (credit_ == GameRecorder::Credit::KeptInPlay)
      m_.Playing = 0;
    else {
      gameOverCame_ = true;
      EndPlayNow();
    }
  }
  void EndPlayNow() { playUntil_ = 0; }
  struct BusyFrameTimes {
    std::uint32_t Start = 0, Deadline = 0;
    WaitAfterFrame WaitAfter = WaitAfterFrame::Always;
  };
  BusyFrameTimes frame_;  // of the busy frame that runs

  MachineState m_;
  HeadlessFace face_;
  StopRoutines routines_;
  CachedStopRoutines cachedRoutines_;  // for the Fast pace
  GameRecorder recorder_;
  GameObserver* observer_ = nullptr;
  StopObserver* stopObserver_ = nullptr;
  bool nextFrameBusy_ = false;  // the last quiet frames ended before a frame with work
  HeadlessPace pace_;
  GameRecorder::Credit credit_ = GameRecorder::Credit::KeptInPlay;
  bool gameOverCame_ = false;
  std::uint64_t playUntil_ = 0;  // Play's last game, or 0 once its end is cut short
  AutoStopFinder stopFinder_;   // for the Fast pace
};

// The period start of a headless player: the window's (PeriodStartState) with the options and
// the coins, the setting drawn (or the one asked for, the draw made all the same), auto play on.
void StartHeadlessPeriod(MachineState& m, const HeadlessOptions& options, std::int64_t seconds);

}  // namespace velmora
