// Small pictures that are not cut from the face: the LED digit sets and
// the history marks. The face paints its counter boxes with the blank
// digits, so an unlit box and a drawn blank are the same pixels.
#pragma once

#include <vector>

#include "Surface.h"

namespace art {

// The dark glass behind every LED digit and counter box.
constexpr Rgb kLedGlass = hex(0x0b0c10);

enum class DigitSet { White, Yellow, Small };

struct Pieces {
  std::vector<Surface> white;   // 15x19, digits 0..9 then the blank [10]
  std::vector<Surface> yellow;  // 15x19
  std::vector<Surface> small;   // 12x17
  std::vector<Surface> marks;   // 26x19: red B, blue R, blank

  const std::vector<Surface>& digits(DigitSet set) const;
};

Pieces makePieces();

}  // namespace art
