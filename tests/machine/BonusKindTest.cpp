#include <gtest/gtest.h>

#include "machine/BonusKind.h"

using namespace velmora;

// The history draws HistoryMark[0] (B) for a BIG and HistoryMark[1] (R) for a REG; the other
// kinds write no row and show no mark.
TEST(BonusKind, HistoryRowsAndMarks) {
  const struct {
    BonusKindValue kind;
    bool row;
    std::int32_t mark;
  } cases[] = {
      {BonusNone, false, -1}, {BonusSingle, false, -1}, {BonusReg, true, 1}, {BonusBig, true, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(HasHistoryRow(c.kind), c.row) << c.kind;
    EXPECT_EQ(HistoryMarkOf(c.kind), c.mark) << c.kind;
  }
}
