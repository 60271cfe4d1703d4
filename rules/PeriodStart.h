#pragma once
// What a play period's start does to the machine, once the window or the headless player has
// reset what it resets and chosen the player's options: the options taken, the coins, the middle
// row flashing for the first lever, the generator seeded from the clock's seconds and the
// setting drawn. Both start their periods here, so a period starts the same way in either.

#include <cstdint>

#include "machine/MachineState.h"

namespace velmora {

struct PeriodOptions {
  std::int32_t FrameWait = DefaultFrameWait;     // ms
  std::int32_t ReelStepNext = DefaultReelStepNext;  // the reel speed, 1..SpeedCount
  std::int32_t Credit = 0;                        // the coins the period starts with
};

// The middle row flashes while the machine waits for its first lever.
void SetMiddleRowBlinking(MachineState& m);

void StartPeriod(MachineState& m, const PeriodOptions& options, std::uint32_t seconds);

}  // namespace velmora
