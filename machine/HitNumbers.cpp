/*
 * Refreshes all ten hit numbers from one batch of ten generator draws, each reduced below its
 * lottery's denominator; Setting indexes the table and must be 0..5.
 */
#include "machine/HitNumbers.h"

namespace velmora {

void DrawHitNumbers(MachineState& m) {
  const auto& d = LotteryDenominators[static_cast<std::size_t>(m.Setting)];
  // In this order, one draw each.
  const auto drawn = m.NextRandoms<HitNumberDraws>();
  m.HitNumber[HitBig] = d[LotBig].Remainder(drawn[0]);
  m.HitNumber[HitReg] = d[LotReg].Remainder(drawn[1]);
  m.HitNumber[HitSingle] = d[LotSingle].Remainder(drawn[2]);
  m.HitNumber[HitCherry] = d[LotCherry].Remainder(drawn[3]);
  // Fruit takes the fifth draw though HitSlot lists it later; sorting these by slot would pair
  // draws with other lotteries.
  m.HitNumber[HitFruit] = d[LotFruit].Remainder(drawn[4]);
  m.HitNumber[HitChanceEntry] = d[LotChanceEntry].Remainder(drawn[5]);
  m.HitNumber[HitChanceExit] = d[LotChanceExit].Remainder(drawn[6]);
  m.HitNumber[HitChanceFruit] = drawn[7] % ChanceFruitDenominator;
  m.HitNumber[HitChanceCherry] = drawn[8] % ChanceCherryDenominator;
  m.HitNumber[HitChanceSingle] = drawn[9] % ChanceSingleDenominator;
}

}  // namespace velmora
