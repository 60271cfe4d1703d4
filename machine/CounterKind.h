#pragma once
// The digit counters of the machine face, by the value each shows.

#include <cstdint>

namespace velmora {

enum CounterKind : std::int32_t {
  CounterCredit,          // Credit
  CounterGames,           // GameCount
  CounterPlays,           // PlayCount, with the plays of earlier periods added
  CounterPayout,          // the coins paid in this game
  CounterBonusGamesLeft,  // BigGamesLeft or JacGamesLeft
  CounterBig,             // BigCount
  CounterReg,             // RegCount
  CounterSpeed,           // FrameWait
  CounterReelStep,        // ReelStepNext
};
inline constexpr int CounterKindCount = CounterReelStep + 1;

}  // namespace velmora
