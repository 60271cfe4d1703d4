// The Fast pace of the headless player against the frame-by-frame reference, game by game,
// over every setting and the speeds a player can choose; and the divisions it does without.

#include <gtest/gtest.h>

#include <cstdint>

#include "machine/MachineState.h"
#include "players/PaceComparison.h"

namespace velmora {
namespace {

TEST(FastPace, JudgesEveryGameAsTheFrameByFramePlayerDoes) {
  struct Speed {
    std::int32_t ReelStepNext, FrameWait;
    std::uint64_t Games;
  };
  const Speed speeds[] = {
      {8, 10, 20'000},  // a new player's speed bars
      {10, 0, 5'000},   // both bars at their fastest: 48 pixels a frame, no wait
      {1, 0, 1'000},    // the slowest reels
      {5, 37, 3'000},   // a step of 6, a long frame
      {7, 3, 3'000},    // a step of 12
  };
  std::uint64_t bonuses = 0;
  for (std::int32_t setting = 0; setting < 6; ++setting)
    for (const Speed& speed : speeds) {
      HeadlessOptions options;
      options.Setting = setting;
      options.ReelStepNext = speed.ReelStepNext;
      options.FrameWait = speed.FrameWait;
      // Starts on both sides of the clock's wrap, Timer1 due at once or late in its period.
      options.Start = {setting % 2 == 0 ? 5000u : 0xFFFFF000u, 1'700'000'000 + setting * 7919, 0};
      options.Start.Timer1Due = options.Start.Milliseconds + static_cast<std::uint32_t>(setting * 4);
      const PaceComparison compared = ComparePaces(options, speed.Games);
      ASSERT_FALSE(compared.FirstDifference) << "setting " << setting + 1 << ", reel speed " << speed.ReelStepNext
                                             << ", frame wait " << speed.FrameWait << ": "
                                             << *compared.FirstDifference;
      EXPECT_EQ(compared.GamesCompared, speed.Games);
      bonuses += compared.BonusesStarted;
    }
  EXPECT_GT(bonuses, 1000u);  // the bonus games were compared too
}

TEST(Denominator, GivesTheQuotientAndRemainderOfADivision) {
  // The lottery's denominators over every number the generator draws, and the reels' frames
  // per symbol length over the longest runs of frames taken at once.
  for (const auto& row : LotteryTable)
    for (const std::int32_t value : row) {
      const Denominator d{value};
      for (std::int32_t n = 0; n < 32768; ++n) {
        ASSERT_EQ(d.Quotient(n), n / value) << n << " / " << value;
        ASSERT_EQ(d.Remainder(n), n % value) << n << " % " << value;
      }
    }
  for (const std::int32_t value : {1, 2, 3, 4, 6, 8, 12, 16, 24, 48}) {
    const Denominator d{value};
    for (std::int32_t n = 0; n <= 1 << 17; ++n) ASSERT_EQ(d.Quotient(n), n / value) << n << " / " << value;
  }
}

}  // namespace
}  // namespace velmora
