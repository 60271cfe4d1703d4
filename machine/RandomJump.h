#pragma once
// The generator's step as a map of the seed, seed -> Multiplier * seed + Increment (mod 2^32).
// Maps of this kind compose into one of the same kind, so any run of steps is one jump: a run
// of draws is taken at once, and the draws nobody reads are skipped in a few multiplications.

#include <array>
#include <cstddef>
#include <cstdint>

#include "machine/RuleConstants.h"

namespace velmora {

struct RandomJump {
  std::uint32_t Multiplier = 1;  // the identity by default: no step
  std::uint32_t Increment = 0;
  constexpr std::uint32_t From(std::uint32_t seed) const { return Multiplier * seed + Increment; }
  // This jump, then `next`.
  constexpr RandomJump Then(RandomJump next) const {
    return {next.Multiplier * Multiplier, next.Multiplier * Increment + next.Increment};
  }
};

// One step of the generator.
inline constexpr RandomJump RandomStep{RandomMultiplier, RandomIncrement};

// The number a seed gives, RandomNumberMask of its bits from RandomNumberShift up: 0..32767.
constexpr std::int32_t RandomNumberOf(std::uint32_t seed) {
  return static_cast<std::int32_t>((seed >> RandomNumberShift) & RandomNumberMask);
}

// `jump` taken k times, for k = 0 .. Count - 1.
template <std::size_t Count>
constexpr std::array<RandomJump, Count> RepeatedJumps(RandomJump jump) {
  std::array<RandomJump, Count> jumps{};
  for (std::size_t k = 1; k < Count; ++k) jumps[k] = jumps[k - 1].Then(jump);
  return jumps;
}

// The generator's step taken k times, for k = 0 .. 16: the draws of one lottery at once.
inline constexpr auto RandomJumps = RepeatedJumps<17>(RandomStep);

}  // namespace velmora
