#pragma once
// What the game rules ask of the machine face while a routine runs: drawing, sound cues,
// pauses that let the window breathe, and the end of a period at the goal. The machine
// window implements it; HeadlessFace does nothing but keep simulated time, so the same
// rules run under test and in the statistics tool. The rules call it in exactly the order
// the machine does things; which calls they make never depends on the face attached.

#include <cstdint>

#include "machine/BonusKind.h"
#include "machine/CounterKind.h"

namespace velmora {

// The pictures the rules draw, as named on the picture sheet.
enum class Picture {
  LeverKnob, WindowButton, StopButton, SideLamp, CenterLamp, JacInLamp, JacWinLamp,
  AutoLeverHand, AutoLeverPush, LeverFace,
  HandOnLeftDark, HandOnLeftLit, LeftStopFace,
  HandOnMiddleDark, HandOnMiddleLit, MiddleStopFace,
  HandOnRightDark, HandOnRightLit, RightStopFace,
};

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

  // Drawing on the window.
  virtual void DrawPicture(Picture picture, int index, int x, int y) = 0;
  // Copies the area (0,0)-(width,height) of a picture to (x,y): a lamp row lit up to a width.
  virtual void DrawPicturePart(Picture picture, int index, int width, int height, int x, int y) = 0;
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
  // Moves the mouse pointer to a point of the machine window.
  virtual void MoveCursor(int x, int y) = 0;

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
