#pragma once
// The six lottery flags of a game as the bits of one number, for tables kept by flags (auto
// play's stop table, the stop-choice cache).

#include "machine/MachineState.h"

namespace velmora {

inline constexpr int LotteryFlagCombinations = 1 << 6;

// Anything with the six flags (each 0 or 1): the machine, or what a stop decision reads of it.
template <class Flags>
int LotteryFlagBits(const Flags& f) {
  return f.FlagBig | f.FlagReg << 1 | f.FlagSingle << 2 | f.FlagCherry << 3 | f.FlagFruit << 4 | f.FlagJac << 5;
}

}  // namespace velmora
