/*
 * Builds a new PlayerTotals from the stored totals and a period's tally, passing each pair of
 * figures through one clipping addition; neither input is changed.
 */
#include "app/PeriodTotals.h"

#include <algorithm>

namespace velmora {

namespace {
std::int32_t AddHeld(std::int32_t total, std::uint64_t more) {
  // With a total 2 below the limit and 5 more to add, room is 2 and the sum stops at the limit.
  const std::uint64_t room = static_cast<std::uint64_t>(RecordNumberLimit - std::max(total, 0));
  return std::max(total, 0) + static_cast<std::int32_t>(std::min(more, room));
}
}  // namespace

PlayerTotals AddPeriod(const PlayerTotals& t, const GameTally& period) {
  PlayerTotals sum;
  sum.Games = AddHeld(t.Games, period.NormalGames);
  sum.Big = AddHeld(t.Big, period.Bigs);
  sum.Reg = AddHeld(t.Reg, period.Regs);
  sum.Single = AddHeld(t.Single, period.Singles);
  sum.Cherry = AddHeld(t.Cherry, period.CherryWins);
  sum.CoinsIn = AddHeld(t.CoinsIn, period.CoinsIn);
  sum.CoinsOut = AddHeld(t.CoinsOut, period.CoinsOut);
  return sum;
}

}  // namespace velmora
