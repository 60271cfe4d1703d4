#pragma once
// The six lottery flags of a game as the bits of one number, for tables kept by flags (auto
// play's stop table, the stop-choice cache).

#include "machine/MachineState.h"

namespace velmora {

inline constexpr int LotteryFlagCombinations = 1 << 6;

// Anything with the six flags: the machine, or what a stop decision reads of it.
template <class Flags>
int LotteryFlagBits(const Flags& f) {
  const auto bit = [](Flag flag, int shift) { return (flag == 1 ? 1 : 0) << shift; };
  return bit(f.FlagBig, 0) | bit(f.FlagReg, 1) | bit(f.FlagSingle, 2) | bit(f.FlagCherry, 3) | bit(f.FlagFruit, 4) |
         bit(f.FlagJac, 5);
}

}  // namespace velmora
