#pragma once
// The three reel strips and how a reel position maps to the symbols in view.

#include <array>
#include <cstdint>

#include "machine/MachineState.h"

namespace velmora {

enum SymbolCode : std::int32_t { Seven = 0, Bar = 1, Cherry = 2, Skull = 3, Viking = 4, Chest = 5, Ship = 6 };

// Symbol code at each strip index, per reel (left, middle, right).
inline constexpr std::int32_t ReelStrip[ReelCount][StripLength] = {
    {0, 3, 6, 1, 2, 0, 5, 1, 4, 6, 0, 2, 1, 5, 0, 1, 4, 6, 0, 1, 5},
    {0, 5, 6, 3, 4, 5, 6, 3, 4, 5, 6, 2, 1, 5, 6, 3, 4, 5, 6, 3, 4},
    {0, 6, 3, 5, 4, 6, 3, 5, 4, 6, 2, 5, 1, 6, 3, 5, 4, 6, 3, 5, 4},
};

// Picture index at each strip index: 7 and 8 are the chest and ship with the JAC lettering.
inline constexpr std::int32_t PictureStrip[3][StripLength] = {
    {0, 3, 8, 1, 2, 0, 7, 1, 4, 8, 0, 2, 1, 7, 0, 1, 4, 8, 0, 1, 7},
    {0, 5, 8, 3, 4, 5, 8, 3, 4, 5, 8, 2, 1, 5, 8, 3, 4, 5, 8, 3, 4},
    {0, 6, 3, 7, 4, 6, 3, 7, 4, 6, 2, 7, 1, 6, 3, 7, 4, 6, 3, 7, 4},
};

// 1 where the strip carries a JAC-lettered symbol.
inline constexpr std::int32_t JacStrip[ReelCount][StripLength] = {
    {0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1},
    {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0},
    {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0},
};

// Strip index in the bottom row at the next symbol boundary the reel reaches.
constexpr std::int32_t WindowStart(std::int32_t reelPos) {
  return ((reelPos - FirstReelPos) / SymbolHeight + 2) % StripLength;
}

using Window = std::array<std::int32_t, WindowLength>;
// The seven cells in view for each window start, per reel: down the strip from the start,
// wrapping from index 0 to 20. Worked out once, as the reels stop thousands of times a second.
using WindowTable = std::array<std::array<Window, StripLength>, ReelCount>;

constexpr WindowTable WindowsOf(const std::int32_t (&strips)[ReelCount][StripLength]) {
  WindowTable table{};
  for (int r = 0; r < ReelCount; ++r)
    for (int start = 0; start < StripLength; ++start) {
      int index = start;
      for (auto& cell : table[static_cast<std::size_t>(r)][static_cast<std::size_t>(start)]) {
        cell = strips[r][index];
        index = index == 0 ? StripLength - 1 : index - 1;
      }
    }
  return table;
}

// Symbol codes and JAC marks in view, by reel and window start.
inline constexpr WindowTable SymbolWindows = WindowsOf(ReelStrip);
inline constexpr WindowTable JacWindows = WindowsOf(JacStrip);

// WindowStart, looked up for the positions a reel takes.
std::int32_t WindowStartAt(std::int32_t reelPos);

// Refreshes SymbolWindow of all three reels from ReelPos.
void FillSymbolWindows(MachineState& m);
// Refreshes JacWindow of all three reels from ReelPos.
void FillJacWindows(MachineState& m);
// Refreshes both windows.
void FillAllWindows(MachineState& m);

}  // namespace velmora
