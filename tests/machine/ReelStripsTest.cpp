/*
 * Checks how a reel position is turned into the seven symbols and JAC marks around it, and that
 * the strip tables agree with one another. The position picks a start index, and the fill
 * functions copy seven entries from there into the MachineState, where the helpers below read them
 * back.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "machine/ReelStrips.h"

using namespace velmora;

namespace {

using Window = std::array<std::int32_t, 7>;

// Copies one reel's row into an array, so that a single comparison covers and prints all seven
// entries.
Window SymbolsOf(const MachineState& m, int reel) {
  Window w{};
  for (int k = 0; k < 7; ++k) w[k] = m.SymbolWindow[reel][k];
  return w;
}

Window JacsOf(const MachineState& m, int reel) {
  Window w{};
  for (int k = 0; k < 7; ++k) w[k] = m.JacWindow[reel][k];
  return w;
}

}  // namespace

TEST(ReelStrips, WindowStartAtBoundariesAndBetween) {
  const struct {
    // These starts fit pos / 48 + 1, taken modulo 21: 95 gives 2, 960 gives 21 and so 0, and 1008
    // gives 22 and so 1.
    std::int32_t pos, start;
  } cases[] = {{1008, 1}, {1009, 1}, {1055, 1}, {48, 2}, {95, 2}, {96, 3}, {528, 12}, {1007, 0}, {960, 0}};
  for (const auto& c : cases) EXPECT_EQ(WindowStart(c.pos), c.start) << "ReelPos " << c.pos;
}

TEST(ReelStrips, SymbolAndJacWindows) {
  const struct {
    std::int32_t pos;
    Window left, middle, right;
  } cases[] = {
      {1008, {3, 0, 5, 1, 0, 6, 4}, {5, 0, 4, 3, 6, 5, 4}, {6, 0, 4, 5, 3, 6, 4}},  // red 7 on the middle row
      {1009, {3, 0, 5, 1, 0, 6, 4}, {5, 0, 4, 3, 6, 5, 4}, {6, 0, 4, 5, 3, 6, 4}},
      {1055, {3, 0, 5, 1, 0, 6, 4}, {5, 0, 4, 3, 6, 5, 4}, {6, 0, 4, 5, 3, 6, 4}},
      {528, {1, 2, 0, 6, 4, 1, 5}, {1, 2, 6, 5, 4, 3, 6}, {1, 5, 2, 6, 4, 5, 3}},  // BAR on the bottom line
  };
  for (const auto& c : cases) {
    MachineState m;
    m.ReelPos = {c.pos, c.pos, c.pos};
    FillSymbolWindows(m);
    EXPECT_EQ(SymbolsOf(m, 0), c.left) << c.pos;
    EXPECT_EQ(SymbolsOf(m, 1), c.middle) << c.pos;
    EXPECT_EQ(SymbolsOf(m, 2), c.right) << c.pos;
  }

  MachineState m;
  m.ReelPos = {1008, 1008, 1008};
  FillAllWindows(m);
  // The window runs down the strip from the start index and wraps below 0. Start 1 covers indices
  // 1, 0, 20, 19, 18, 17 and 16, so the marks at 20 and 17 land on entries 2 and 5.
  EXPECT_EQ(JacsOf(m, 0), (Window{0, 0, 1, 0, 0, 1, 0}));  // JAC chest at 20, JAC ship at 17
  EXPECT_EQ(JacsOf(m, 1), (Window{0, 0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(JacsOf(m, 2), (Window{0, 0, 0, 1, 0, 0, 0}));
  m.ReelPos = {96, 96, 96};
  FillJacWindows(m);
  // Start is now 3, which moves index 20 to entry 4 and brings the mark at index 2 in at entry 1.
  EXPECT_EQ(JacsOf(m, 0), (Window{0, 1, 0, 0, 1, 0, 0}));
}

TEST(ReelStrips, StripTablesAgree) {
  const std::map<std::int32_t, int> leftCounts = {{0, 5}, {1, 5}, {2, 2}, {3, 1}, {4, 2}, {5, 3}, {6, 3}};
  const std::map<std::int32_t, int> otherCounts = {{0, 1}, {1, 1}, {2, 1}, {3, 4}, {4, 4}, {5, 5}, {6, 5}};
  for (int r = 0; r < 3; ++r) {
    std::map<std::int32_t, int> counts;
    for (int i = 0; i < StripLength; ++i) {
      const auto code = ReelStrip[r][i];
      ++counts[code];
      const auto picture = PictureStrip[r][i];
      // Pictures 7 and 8 are the JAC-marked forms of symbols 5 and 6 and count as those symbols.
      EXPECT_EQ(picture == 7 ? 5 : picture == 8 ? 6 : picture, code) << r << "," << i;
      EXPECT_EQ(JacStrip[r][i], picture >= 7 ? 1 : 0) << r << "," << i;
      // No symbol stands next to itself, also across the join.
      EXPECT_NE(code, ReelStrip[r][(i + 1) % StripLength]) << r << "," << i;
      // Marks are never neighbours, and any five consecutive indices hold one.
      EXPECT_FALSE(JacStrip[r][i] && JacStrip[r][(i + 1) % StripLength]) << r << "," << i;
      int marks = 0;
      for (int k = 0; k < 5; ++k) marks += JacStrip[r][(i + k) % StripLength];
      EXPECT_GE(marks, 1) << r << "," << i;
    }
    // Each expected table adds up to 21, and a code outside 0 to 6 would add a key and fail.
    EXPECT_EQ(counts, r == 0 ? leftCounts : otherCounts) << "reel " << r;
  }
}
