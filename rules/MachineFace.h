#pragma once
// What the game rules ask of the machine face while a routine runs: what the machine shows
// (the lever's pose, auto play's hand, a lamp lit, the counters, the coins going in and out),
// where the cursor goes, sound cues, pauses that let the window breathe, and the end of a
// period at the goal. Said in the game's terms: where each part is drawn is the window's
// business, not the rules'. The machine window implements it; HeadlessFace does nothing but keep simulated time, so the same
// rules run under test and in the statistics tool. The rules call it in exactly the order
// the machine does things; which calls they make never depends on the face attached.

#include <cstdint>

#include "machine/BonusKind.h"
#include "machine/CounterKind.h"

namespace velmora {

// The lever's knob: up (a game may start), down (a game is running), pulled.
enum class LeverPose { Up, Down, Pulled };

// Auto play's hand at the lever: away (the face shows without it), resting on the knob, pulling.
enum class LeverHand { Away, Resting, Pulling };
// Auto play's hand at a stop button: away, or on the button while its lamp is dark or lit.
enum class StopHand { Away, OnDark, OnLit };

// The lamps of the face: the two top side lamps, the top centre lamp, and the rows of JAC-win
// lamps (eight) and JAC-in lamps (three), which light from the left.
enum class Lamp { LeftSide, RightSide, Center, JacWins, JacIns };

// The controls the cursor is sent to; the lever also as it is pulled down.
enum class Control { Lever, PulledLever, LeftStop, MiddleStop, RightStop, WindowButton };

// The lamp timers that the rules switch on and off.
enum class LampTimer { BingoLine, RedLamp, BCount };

// The thirteen sounds, numbered as the machine's sound buffers DSBuffer1..DSBuffer13.
enum SoundId {
  SoundBig1 = 1, SoundBig2, SoundChance, SoundJacGame, SoundReg, SoundSingle, SoundPayout,
  SoundSin, SoundWindow, SoundStop, SoundStart, SoundBet, SoundAuto
};

class MachineFace {
 public:
  virtual ~MachineFace() = default;

  // The machine's parts as they show.
  virtual void ShowLever(LeverPose pose) = 0;
  virtual void ShowLeverHand(LeverHand hand) = 0;
  // At the stop button of a reel: 0 left, 1 middle, 2 right.
  virtual void ShowStopHand(int reel, StopHand hand) = 0;
  // A lamp, or a whole JAC row, lit or dark.
  virtual void LightLamp(Lamp lamp, bool lit) = 0;
  // The first `count` lamps of a JAC row lit; the others stay as they show.
  virtual void LightFirstLamps(Lamp row, int count) = 0;
  virtual void ShowCounter(std::int32_t value, CounterKind kind) = 0;
  // A row of the bonus history for a BIG or REG; coins of 9999 or below 0 show blank.
  virtual void ShowHistory(std::int32_t games, BonusKindValue kind, std::int32_t coins, std::int32_t newRow) = 0;
  virtual void PlotGraph() = 0;
  // One frame of the bet: the coin slot frame with the coin hand over it.
  virtual void DrawBetFrame(int frame) = 0;
  // The face under the coin slot, after the bet.
  virtual void RestoreCoinSlot() = 0;
  // The coin tray at a fill level (0 empty, 1..5).
  virtual void DrawTray(int level) = 0;
  // One frame of a paid coin falling into the tray at a fill level.
  virtual void DrawPayoutFrame(int frame, int level) = 0;
  // The three reel windows with all rows lit.
  virtual void RedrawReelsLit() = 0;
  // One run of the winning-cell blinker, as its timer would.
  virtual void BlinkCells() = 0;
  virtual void SetLampTimer(LampTimer timer, bool enabled) = 0;
  // Sends the mouse pointer to a control of the machine.
  virtual void SendCursorTo(Control control) = 0;

  // Sound cues; the rules apply the sound option themselves.
  virtual void PlaySound(SoundId sound) = 0;
  virtual void StopSound(SoundId sound) = 0;
  virtual void SetSoundEnvironment(SoundId sound, std::int32_t pan, std::int32_t volume, std::uint32_t frequency) = 0;

  // rounds x { let the application process its pending messages; sleep sleepMs }.
  virtual void Pause(int rounds, int sleepMs) = 0;

  // The animations: `frames` frames, each drawn and then held for a pause of `rounds` rounds of
  // sleepMs; the bet's coin going into the slot, and a paid coin falling into the tray at a
  // fill level. A face that draws nothing may hold them as one pause of all the rounds, which
  // is what the pauses back to back are.
  virtual void AnimateBet(int frames, int rounds, int sleepMs) {
    for (int frame = 0; frame < frames; ++frame) {
      DrawBetFrame(frame);
      Pause(rounds, sleepMs);
    }
  }
  virtual void AnimatePayout(int frames, int level, int rounds, int sleepMs) {
    for (int frame = 0; frame < frames; ++frame) {
      DrawPayoutFrame(frame, level);
      Pause(rounds, sleepMs);
    }
  }
  // The current time in whole seconds, for reseeding the generator.
  virtual std::int64_t CurrentSeconds() = 0;
  // A payout took the credit past 9999: the play period ends with the goal message.
  virtual void GoalReached() = 0;
};

}  // namespace velmora
