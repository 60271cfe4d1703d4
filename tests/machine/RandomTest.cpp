/*
 * Pins the random draws of MachineState by known sequences, by range and by repetition after
 * reseeding, and checks the values a fresh MachineState holds.
 */
#include <gtest/gtest.h>

#include "machine/MachineState.h"

using velmora::MachineState;

// Values worked from seed = seed * 22695477 + 1 (mod 2^32), result = bits 16..30.
TEST(Random, KnownSequences) {
  struct Case {
    std::uint32_t seed;
    std::vector<std::int32_t> expected;
  };
  // Seed 1 becomes 22695478, and shifted right by 16 bits that is 346. Seed 0 becomes 1, which
  // gives 0.
  const Case cases[] = {
      {1, {346, 130, 10982, 1090}},  // 130 comes from a seed with bit 31 set, which must be dropped
      {0, {0}},
      {12345, {15301, 24996, 10921}},
  };
  for (const auto& c : cases) {
    MachineState m;
    m.SeedRandom(c.seed);
    for (std::size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_EQ(m.NextRandom(), c.expected[i]) << "seed " << c.seed << " draw " << i;
  }
}

TEST(Random, StaysInRangeAndReseedingRepeats) {
  MachineState m;
  m.SeedRandom(987654321);
  std::vector<std::int32_t> first;
  for (int i = 0; i < 1000; ++i) {
    const auto v = m.NextRandom();
    ASSERT_GE(v, 0);
    // Bits 16 to 30 are 15 bits, so the highest draw is 2^15 - 1.
    ASSERT_LE(v, 32767);
    first.push_back(v);
  }
  m.SeedRandom(987654321);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(m.NextRandom(), first[i]);
}

TEST(MachineStateTest, LoadValues) {
  const MachineState m;
  EXPECT_EQ(m.Playing, 0);
  EXPECT_EQ(m.Credit, 777);
  EXPECT_EQ(m.Setting, 3);
  EXPECT_EQ(m.ReelPos, (std::array<std::int32_t, 3>{1008, 1008, 1008}));
  EXPECT_EQ(m.FrameWait, 10);
  EXPECT_EQ(m.ReelStep, 24);
  EXPECT_EQ(m.ReelStepNext, 8);
  EXPECT_EQ(m.SlipCount, (std::array<std::int32_t, 3>{4, 4, 4}));
  EXPECT_EQ(m.ReelStopped, (std::array<velmora::Flag, 3>{1, 1, 1}));
  EXPECT_EQ(m.Judged, 1);
  EXPECT_EQ(m.BigGamesLeft, 99);
  EXPECT_EQ(m.JacGamesLeft, 99);
  EXPECT_EQ(m.SoundOn, 1);
  EXPECT_EQ(m.AssistOn, 1);
}

TEST(MachineStateTest, StepTableDividesSymbolHeight) {
  // Steps that divide 48 land on each symbol boundary: 24 gets there in 2 moves, while 10 would
  // pass from 40 to 50.
  for (auto step : velmora::StepTable) EXPECT_EQ(48 % step, 0) << step;
}
