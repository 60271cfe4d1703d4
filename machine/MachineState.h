#pragma once
// The one record of the game's state, and of nothing else: what the machine window keeps for
// itself (its drag, its history rows, its graph) stays in the window. The program has exactly
// one (`Machine`); headless runs and tests make their own so that several can live side by side.

#include <array>
#include <cstdint>

#include "machine/BonusKind.h"
#include "machine/RandomJump.h"
#include "machine/RuleConstants.h"

namespace velmora {

using Flag = std::uint8_t;  // 0 or 1; always compared against 0 or 1

// A divisor with its reciprocal, for taking a quotient or remainder without a division: for
// 0 <= n with n * value below 2^32 the product of n and the reciprocal rounded up has the
// exact quotient in its top half. The lottery divides the generator's numbers (below 2^15) by
// denominators of a few thousand at most; the reels divide frame counts by a few dozen.
class Denominator {
 public:
  constexpr Denominator() : Denominator(1) {}
  constexpr explicit Denominator(std::int32_t value)
      : value_(value), reciprocal_((std::uint64_t{1} << 32) / static_cast<std::uint64_t>(value) + 1) {}
  constexpr std::int32_t Value() const { return value_; }
  constexpr std::int32_t Quotient(std::int32_t n) const {
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(n) * reciprocal_) >> 32);
  }
  constexpr std::int32_t Remainder(std::int32_t n) const { return n - Quotient(n) * value_; }

 private:
  std::int32_t value_;
  std::uint64_t reciprocal_;
};

// LotteryTable as denominators.
inline constexpr auto LotteryDenominators = [] {
  std::array<std::array<Denominator, LotteryColumnCount>, SettingCount> table{};
  for (std::size_t s = 0; s < table.size(); ++s)
    for (std::size_t c = 0; c < table[s].size(); ++c) table[s][c] = Denominator{LotteryTable[s][c]};
  return table;
}();

// Slots of HitNumber, one per lottery draw.
enum HitSlot {
  HitBig, HitReg, HitSingle, HitCherry, HitChanceEntry, HitChanceExit,
  HitFruit, HitChanceFruit, HitChanceSingle, HitChanceCherry
};

struct MachineState {
  // Play period and options
  Flag Playing = 0;
  Flag SoundOn = 1;
  Flag AssistOn = 1;
  Flag AutoPlay = 0;
  Flag LeverByKey = 0;
  std::int32_t StopStage = 0;

  // Reel motion and stop state
  std::array<std::int32_t, ReelCount> ReelPos = {StartReelPos, StartReelPos, StartReelPos};
  std::int32_t FrameWait = DefaultFrameWait;
  std::int32_t ReelStep = DefaultReelStep;
  std::int32_t ReelStepNext = DefaultReelStepNext;
  std::int32_t SpinFrames = 0;
  std::int32_t SpinSubCount = 0;
  std::array<std::int32_t, ReelCount> SlipCount = {MaxSlide, MaxSlide, MaxSlide};
  std::array<Flag, ReelCount> StopDone = {0, 0, 0};
  std::array<Flag, ReelCount> ReelStopped = {1, 1, 1};
  std::array<Flag, ReelCount> StopPressed = {0, 0, 0};

  // Game cycle
  Flag Judged = 1;
  Flag Judging = 0;
  Flag Betting = 0;

  // Lottery
  Flag FlagBig = 0, FlagReg = 0, FlagSingle = 0, FlagCherry = 0, FlagFruit = 0, FlagJac = 0;
  Flag ChanceMode = 0;
  std::int32_t ChanceCount = 0;
  std::int32_t Setting = SettingBeforeDraw;
  std::array<std::int32_t, HitNumberDraws> HitNumber = {};

  // Coins and counters
  std::int32_t Credit = StartingCoins;
  std::int32_t GameCount = 0;
  std::int32_t PlayCount = 0;
  std::int32_t PlayCountBefore = 0;
  std::int32_t BigCount = 0;
  std::int32_t RegCount = 0;
  std::int32_t Payout = 0;
  std::int32_t BonusCoins = 0;

  // Bonus progression
  BonusKindValue BonusKind = BonusNone;
  Flag BigGame = 0;
  Flag JacGame = 0;
  std::int32_t BigGamesLeft = NoBonusGames;
  std::int32_t JacGamesLeft = NoBonusGames;
  std::int32_t JacWinsLeft = 0;
  std::int32_t JacInsLeft = 0;
  std::int32_t BigJacsLeft = 0;
  std::array<Flag, JacGameLength> JacSchedule = {};
  std::int32_t JacIndex = 0;

  // The blinking cells
  std::array<Flag, 9> LineBlink = {};
  std::array<Flag, 9> LineBlinkDark = {};

  // Symbol windows: per reel the bottom, middle and top rows at the next boundary, then the next four.
  std::int32_t SymbolWindow[ReelCount][WindowLength] = {};
  std::int32_t JacWindow[ReelCount][WindowLength] = {};

  // The shared pseudo-random generator; the order of draws is part of the rules.
  std::uint32_t Seed = 0;

  // Runs of the 23 ms timer that fell due and are owed to the generator. Each run re-draws
  // the ten hit numbers, so only the last run's numbers are ever read and the runs before it
  // only move the generator on. A face that counts the runs instead of running them (as the
  // headless players do) leaves them here, and they are paid before the next draw or reseed,
  // exactly as if each had run on time. The window runs its timer on time: nothing is owed.
  std::uint32_t TimerRunsOwed = 0;
  void PayTimerRuns();

  // One step of the generator; the number of the new seed.
  std::int32_t NextRandom() {
    if (TimerRunsOwed != 0) PayTimerRuns();
    Seed = RandomStep.From(Seed);
    return RandomNumberOf(Seed);
  }
  // The next N draws at once, as N calls of NextRandom: each number comes from the seed before
  // them in one jump, so none waits for the one before it.
  template <std::size_t N>
  std::array<std::int32_t, N> NextRandoms() {
    static_assert(N < RandomJumps.size());
    if (TimerRunsOwed != 0) PayTimerRuns();
    const std::uint32_t seed = Seed;
    std::array<std::int32_t, N> numbers;
    for (std::size_t k = 0; k < N; ++k)
      numbers[k] = RandomNumberOf(RandomJumps[k + 1].From(seed));
    Seed = RandomJumps[N].From(seed);
    return numbers;
  }
  void SeedRandom(std::uint32_t value) {
    if (TimerRunsOwed != 0) PayTimerRuns();
    Seed = value;
  }

  // Field by field: two machines that compare equal play on alike.
  bool operator==(const MachineState&) const = default;
};

// Moves the generator as `steps` calls of NextRandom would, in a few multiplications.
void SkipRandom(MachineState& m, std::uint64_t steps);

// The program's machine.
extern MachineState Machine;

}  // namespace velmora
