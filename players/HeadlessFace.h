#pragma once
// A machine face that shows nothing, so the rules run headless at full speed. What it keeps
// is the machine window's time, because time changes the game: Timer1 re-draws the lottery's
// hit numbers every 23 ms wherever the window processes its messages (the frame's wait and
// every pause), and the schedule fills reseed the generator from the clock's whole seconds.
// Time moves only by the pauses' sleeps and the frame's waits, as on the virtual clock.

#include <cstdint>

#include "machine/MachineState.h"
#include "rules/MachineFace.h"

namespace velmora {

// Where simulated time starts.
struct SimulatedStart {
  std::uint32_t Milliseconds = 1000;     // the wrapping millisecond clock
  std::int64_t Seconds = 1'700'000'000;  // whole seconds now; they tick every 1000 ms from here
  std::uint32_t Timer1Due = 1000 + Timer1Interval;
};

// What the rules show of a period's record of play besides the machine state: the counters,
// the bonus history's rows, the coin graph's points and the lamp timers switched. A headless run
// of its own keeps none of it; one that continues a machine window's period hands it on to the
// window (its fast-forward), in the order the rules show it.
class PlayRecord {
 public:
  virtual ~PlayRecord() = default;
  virtual void ShowCounter(std::int32_t value, CounterKind kind) = 0;
  virtual void ShowHistory(std::int32_t games, BonusKindValue kind, std::int32_t coins, std::int32_t newRow) = 0;
  // The graph's point of the machine as the judgement leaves it.
  virtual void PlotGraph(const MachineState& m) = 0;
  virtual void SetLampTimer(LampTimer timer, bool enabled) = 0;
};

// When Timer1's runs are paid to the generator: at the end of every pause, as the window
// would have drawn them by then (the frame-by-frame reference), or only when the machine
// draws next (MachineState::TimerRunsOwed), which saves the re-draws nobody reads.
enum class TimerPayment { AtPauses, AtDraws };

class HeadlessFace final : public MachineFace {
 public:
  HeadlessFace(MachineState& machine, const SimulatedStart& start, TimerPayment paying = TimerPayment::AtPauses);

  void ShowLever(LeverPose) override {}
  void ShowLeverHand(LeverHand) override {}
  void ShowStopHand(int, StopHand) override {}
  void LightLamp(Lamp, bool) override {}
  void LightFirstLamps(Lamp, int) override {}
  void ShowCounter(std::int32_t value, CounterKind kind) override {
    if (record_ != nullptr) record_->ShowCounter(value, kind);
  }
  void ShowHistory(std::int32_t games, BonusKindValue kind, std::int32_t coins, std::int32_t newRow) override {
    if (record_ != nullptr) record_->ShowHistory(games, kind, coins, newRow);
  }
  void PlotGraph() override {
    if (record_ != nullptr) record_->PlotGraph(m_);
  }
  void DrawBetFrame(int) override {}
  void RestoreCoinSlot() override {}
  void DrawTray(int) override {}
  void DrawPayoutFrame(int, int) override {}
  void RedrawReelsLit() override {}
  void BlinkCells() override {}
  void SetLampTimer(LampTimer timer, bool enabled) override {
    if (record_ != nullptr) record_->SetLampTimer(timer, enabled);
  }
  void SendCursorTo(Control) override {}
  void PlaySound(SoundId) override {}
  void StopSound(SoundId) override {}
  void SetSoundEnvironment(SoundId, std::int32_t, std::int32_t, std::uint32_t) override {}

  void Pause(int rounds, int sleepMs) override;
  // Nothing is drawn: the frames' pauses are held as one.
  void AnimateBet(int frames, int rounds, int sleepMs) override { Pause(frames * rounds, sleepMs); }
  void AnimatePayout(int frames, int, int rounds, int sleepMs) override { Pause(frames * rounds, sleepMs); }
  std::int64_t CurrentSeconds() override;
  // The player keeps playing: a headless run ends when it has played its games. Counted only.
  void GoalReached() override { ++goals_; }

  // One pass of the message pump: Timer1 fires if it is due.
  void ProcessMessages();
  // The frame loop's wait: messages are processed until the clock reaches the deadline.
  void WaitUntil(std::uint32_t deadline);

  // Timer1's runs are owed to the machine as they fall due (MachineState::TimerRunsOwed):
  // a run overwrites every hit number, so only the last one before a draw matters, and the
  // generator's steps for the others are taken in one jump. This pays them now when they are
  // paid at pauses; paid at draws, the generator pays them itself.
  void CatchUpTimer();

  // Where the record of play goes from now on; none (nullptr) keeps nothing.
  void KeepRecordIn(PlayRecord* record) { record_ = record; }

  std::uint32_t Milliseconds() const { return now_; }
  // Timer1's next due time.
  std::uint32_t Timer1Due() const { return due_; }
  std::uint64_t TimerRuns() const { return runs_; }
  std::uint64_t GoalsReached() const { return goals_; }

 private:
  void Advance(std::uint64_t ms);
  // Timer1 ran this many times.
  void Ran(std::uint64_t runs);

  MachineState& m_;
  std::uint32_t now_;
  std::uint32_t due_;
  std::int64_t startSeconds_;
  std::uint64_t elapsed_ = 0;  // ms since the start, for the seconds
  std::uint64_t runs_ = 0;
  std::uint64_t goals_ = 0;
  TimerPayment paying_;
  PlayRecord* record_ = nullptr;
};

}  // namespace velmora
