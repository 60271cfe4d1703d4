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
  void ShowCounter(std::int32_t, CounterKind) override {}
  void ShowHistory(std::int32_t, BonusKindValue, std::int32_t, std::int32_t) override {}
  void PlotGraph() override {}
  void DrawBetFrame(int) override {}
  void RestoreCoinSlot() override {}
  void DrawTray(int) override {}
  void DrawPayoutFrame(int, int) override {}
  void RedrawReelsLit() override {}
  void BlinkCells() override {}
  void SetLampTimer(LampTimer, bool) override {}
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

  std::uint32_t Milliseconds() const { return now_; }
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
};

}  // namespace velmora
