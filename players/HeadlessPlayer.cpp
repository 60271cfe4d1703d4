#include "players/HeadlessPlayer.h"

#include <stdexcept>

#include "rules/Judgement.h"
#include "rules/FrameStep.h"
#include "rules/Lever.h"
#include "rules/PeriodStart.h"

namespace velmora {

namespace {

constexpr int MaxQuietFrames = 1 << 16;

}  // namespace

void KeepCreditInPlay(MachineState& m) {
  if (m.Credit < PurseLow) m.Credit += PurseStep;
  if (m.Credit > PurseHigh) m.Credit -= PurseStep;
}

// ---------------------------------------------------------------------------------------
// The player

void StartHeadlessPeriod(MachineState& m, const HeadlessOptions& options, std::int64_t seconds) {
  if (options.Setting >= SettingCount || options.ReelStepNext < 1 || options.ReelStepNext > SpeedCount ||
      options.FrameWait < 0)
    throw std::invalid_argument("headless player: setting 0..5, reel speed 1..10 and a frame wait of 0 or more");
  m.Playing = 1;
  m = PeriodStartState(m, {options.FrameWait, options.ReelStepNext}, {options.Credit}, static_cast<std::uint32_t>(seconds));
  if (options.Setting >= 0) m.Setting = options.Setting;
  m.AutoPlay = 1;
}

namespace {

TimerPayment PaymentFor(HeadlessPace pace) {
  return pace == HeadlessPace::Fast ? TimerPayment::AtDraws : TimerPayment::AtPauses;
}

}  // namespace

HeadlessPlayer::HeadlessPlayer(const HeadlessOptions& options)
    : face_(m_, options.Start, PaymentFor(options.Pace)), pace_(options.Pace) {
  StartHeadlessPeriod(m_, options, face_.CurrentSeconds());
}

HeadlessPlayer::HeadlessPlayer(const MachineState& from, const SimulatedStart& at, HeadlessPace pace)
    : m_(from), face_(m_, at, PaymentFor(pace)), pace_(pace), credit_(GameRecorder::Credit::AsPaid) {}

void HeadlessPlayer::Frame() {
  MachineState& m = m_;
  face_.ProcessMessages();  // the message loop's pass before it calls the idle handler
  if (m.Playing != 1) return;
  const std::uint32_t start = face_.Milliseconds();
  if (pace_ == HeadlessPace::Fast) {
    FastPass(start);
    return;
  }

  // Most frames only move the reels and count their travel. Those run at once, and their waits
  // back to back are one wait to the last deadline: each frame starts on the deadline before,
  // where the wait has just processed the messages. They draw no random number, so the timer's
  // runs wait too. A run of them that stopped short of its limit stopped before a busy frame.
  if (!nextFrameBusy_) {
    if (const int quiet = RunQuietFrames(m, MaxQuietFrames); quiet > 0) {
      face_.WaitUntil(start + static_cast<std::uint32_t>(quiet) * (FrameDeadline(m, start) - start));
      nextFrameBusy_ = quiet < MaxQuietFrames;
      return;
    }
  }
  nextFrameBusy_ = false;
  BusyFrame(start, WaitAfterFrame::Always);
}

void HeadlessPlayer::FastPass(std::uint32_t start) {
  MachineState& m = m_;
  const std::uint32_t period = FrameDeadline(m, start) - start;
  // One pass runs every frame up to the next judgement, or to a run of steady frames as long
  // as the limit. Only the frames that may draw or read the clock wait first; the waits of
  // all the frames in between are one, as each frame starts where the one before waited to.
  for (;;) {
    // The frames up to auto play's next press go at once, and the busy frame after them,
    // where the stop control decides. Or the frames of a reel's slide up to its halt, when a
    // reel still spins after it. Otherwise the steady frames, and the busy frame they stopped
    // before.
    if (const int frames = RunToAutoPress(m, stopFinder_); frames > 0) {
      start += static_cast<std::uint32_t>(frames) * period;
    } else if (const int halted = RunToHalt(m); halted > 0) {
      start += static_cast<std::uint32_t>(halted) * period;
      continue;
    } else {
      const int steady = RunSteadyFrames(m, MaxQuietFrames, stopFinder_);
      start += static_cast<std::uint32_t>(steady) * period;
      if (steady == MaxQuietFrames) {
        face_.WaitUntil(start);
        return;
      }
    }
    if (BusyFrame(start, WaitAfterFrame::WhenNeeded)) return;
    start += period;
  }
}

bool HeadlessPlayer::BusyFrame(std::uint32_t start, WaitAfterFrame waitAfter) {
  frame_ = {start, FrameDeadline(m_, start), waitAfter};
  return RunFrame(m_, *this);
}

// Frames run at once before a busy frame may not have waited yet. Their wait ends at this
// frame's start, before the stop control or the judgement may draw or read the clock;
// otherwise it is one with this frame's own wait.
void HeadlessPlayer::DecideStops() {
  face_.WaitUntil(frame_.Start);
  face_.CatchUpTimer();  // the stop control may draw
  if (stopObserver_ != nullptr) stopObserver_->StopsDeciding(m_);
  if (pace_ == HeadlessPace::Fast)
    DecidePressedStops(m_, cachedRoutines_);
  else
    DecidePressedStops(m_, routines_);
  if (stopObserver_ != nullptr) stopObserver_->StopsDecided(m_);
}

void HeadlessPlayer::Judge() {
  face_.WaitUntil(frame_.Start);
  face_.CatchUpTimer();
  const GameRecord& game = recorder_.Judge(m_, face_, credit_);
  if (observer_ != nullptr) observer_->GameJudged(game, m_);
}

bool HeadlessPlayer::WaitForFrameEnd() {
  // Before a judgement nothing follows the wait that reads the clock or draws.
  if (frame_.WaitAfter == WaitAfterFrame::WhenNeeded && m_.Judged == 0) return false;
  face_.WaitUntil(frame_.Deadline);
  return true;
}

void HeadlessPlayer::AutoPullLever() {
  if (!LeverReady(m_)) return;
  face_.CatchUpTimer();
  recorder_.PullLever(m_, face_);
}

bool HeadlessPlayer::Play(std::uint64_t games, GameObserver* observer, std::uint64_t frameLimit) {
  observer_ = observer;
  const std::uint64_t target = recorder_.GamesJudged() + games;
  playUntil_ = target;
  for (std::uint64_t frames = 0; recorder_.GamesJudged() < playUntil_ && m_.Playing == 1 && frames < frameLimit; ++frames)
    Frame();
  observer_ = nullptr;
  return m_.Playing == 1 && recorder_.GamesJudged() >= target;
}

// ---------------------------------------------------------------------------------------
// The record

void GameRecorder::PullLever(MachineState& m, HeadlessFace& face) {
  LeverPulling(m);
  m.LeverByKey = 1;
  velmora::PullLever(m, face);
  LeverPulled(m);
}

const GameRecord& GameRecorder::Judge(MachineState& m, HeadlessFace& face, Credit credit) {
  Judging(m);
  const Judgement lines = JudgeResult(m, face);
  const GameRecord& game = Judged(m, lines, face.Milliseconds());
  if (credit == Credit::KeptInPlay) KeepCreditInPlay(m);
  return game;
}

void GameRecorder::LeverPulling(const MachineState& m) {
  current_ = GameRecord{};
  current_.Number = ++pulls_;
  current_.Kind = KindOf(m);
  current_.BonusKind = m.BonusKind;
  bigCountAtLever_ = m.BigCount;
  regCountAtLever_ = m.RegCount;
  creditAtLever_ = m.Credit;
}

void GameRecorder::LeverPulled(const MachineState& m) {
  current_.Bet = creditAtLever_ - m.Credit;
  jacFlagAtLever_ = m.FlagJac;
  onTheReels_ = m.Judged == 0;  // the reels were released
}

void GameRecorder::Judging(const MachineState& m) {
  creditAtJudgement_ = m.Credit;
  onTheReels_ = false;
}

const GameRecord& GameRecorder::Unjudged(const MachineState& m) {
  onTheReels_ = false;
  current_.Paid = 0;
  current_.Stops = m.ReelPos;
  return current_;
}

const GameRecord& GameRecorder::Judged(const MachineState& m, const Judgement& lines, std::uint32_t at) {
  GameRecord& game = current_;
  game.Paid = m.Credit - creditAtJudgement_;
  ++judged_;

  game.Stops = m.ReelPos;
  game.JudgedAt = at;
  game.LineSymbol = lines.LineSymbol;
  game.LinesPaid = LinesPayIn(game.Kind, jacFlagAtLever_);
  if (game.LinesPaid && game.Paid > 0) game.CherryCoins = lines.CherryCoins;
  if (m.BigCount != bigCountAtLever_) game.Started = BonusBig;
  if (m.RegCount != regCountAtLever_) game.Started = BonusReg;
  if (m.BonusKind == BonusSingle) game.Started = BonusSingle;  // it lasts one game: it began just now
  game.BonusEnded = game.BonusKind != BonusNone && (m.BonusKind == BonusNone || game.Started != BonusNone);
  return game;
}

}  // namespace velmora
