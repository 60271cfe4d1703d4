#pragma once
// The ten hit numbers the 23 ms timer keeps re-drawing. Each lottery draw wins when it comes
// out equal to its hit number. The generator draws them itself when it pays owed timer runs,
// so they live beside it.

#include <cstdint>

#include "machine/MachineState.h"

namespace velmora {

inline constexpr int HitNumberDraws = 10;

// Chance mode draws a few results against fixed denominators instead of the table.
inline constexpr std::int32_t ChanceFruitDenominator = 7;
inline constexpr std::int32_t ChanceCherryDenominator = 100;
inline constexpr std::int32_t ChanceSingleDenominator = 4;

// The ten numbers from the current setting, one draw each.
void DrawHitNumbers(MachineState& m);

}  // namespace velmora
