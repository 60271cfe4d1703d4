#pragma once
// A play period's first state, for the machine window and the headless player alike: a machine
// as the program loads it, with the player's options and what the player's record carries in,
// the middle row flashing for the first lever, the generator seeded from the clock's seconds and
// the setting drawn. Every start value is the machine's load value, so it is written once, in
// MachineState.

#include <cstdint>
#include <optional>

#include "machine/MachineState.h"

namespace velmora {

// The player's options the period starts with.
struct PeriodOptions {
  std::int32_t FrameWait = DefaultFrameWait;        // ms
  std::int32_t ReelStepNext = DefaultReelStepNext;  // the reel speed, 1..SpeedCount
  Flag AssistOn = 1;
  Flag SoundOn = 1;
};

// What the player's record carries into the period: the coins, and the plays, BIGs and REGs
// of the periods before.
struct PeriodRecord {
  std::int32_t Credit = 0;
  std::int32_t PlayCountBefore = 0;
  std::int32_t BigCount = 0;
  std::int32_t RegCount = 0;
};

// The middle row flashes while the machine waits for its first lever.
void SetMiddleRowBlinking(MachineState& m);

// The period's first state. Of the machine before it keeps only what a period start leaves
// alone: Playing, which the start command has set, and the generator with its last hit numbers
// (reseeded here, after any runs of Timer1 still owed to it; Timer1 draws the numbers again).
// A practice period may choose its setting (0 .. SettingCount - 1): the machine still draws
// one, so the generator runs on exactly as in a period whose draw gave the chosen setting.
MachineState PeriodStartState(const MachineState& before, const PeriodOptions& options, const PeriodRecord& record,
                              std::uint32_t seconds, std::optional<std::int32_t> chosenSetting = std::nullopt);

}  // namespace velmora
