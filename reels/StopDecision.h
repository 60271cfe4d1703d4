#pragma once
// Everything a stop decision reads up to its draw, taken from the machine in one place: the
// lottery flags, the reel, which of the other two stand and what the reels taking part show.
// The stop controls decide from this alone, and the stop-choice cache keys on all of it, so a
// decision cannot depend on something the key leaves out.

#include <array>
#include <cstddef>
#include <cstdint>

#include "machine/LotteryFlags.h"
#include "machine/MachineState.h"
#include "machine/ReelState.h"
#include "machine/ReelStrips.h"

namespace velmora {

// The other two reels of a reel, the lower-numbered first.
struct OtherReels {
  int Lower, Upper;
};
constexpr OtherReels OtherReelsOf(int reel) { return {reel == 0 ? 1 : 0, reel == 2 ? 1 : 2}; }

struct StopDecisionInput {
  int Reel = 0;
  bool LowerStands = false, UpperStands = false;  // the other two reels (OtherReelsOf)
  // The window start of the reel stopped and of each standing reel; 0 for a spinning one,
  // which takes no part.
  std::array<std::int32_t, ReelCount> WindowStart{};
  Flag FlagBig = 0, FlagReg = 0, FlagSingle = 0, FlagCherry = 0, FlagFruit = 0, FlagJac = 0;

  bool operator==(const StopDecisionInput&) const = default;
};

// Built here only. Inline: the cache asks for it at every stop of a long headless run.
inline StopDecisionInput StopDecisionInputOf(const MachineState& m, int reel) {
  const OtherReels others = OtherReelsOf(reel);
  StopDecisionInput in;
  in.Reel = reel;
  in.LowerStands = Stands(m, others.Lower);
  in.UpperStands = Stands(m, others.Upper);
  for (int r = 0; r < ReelCount; ++r)
    if (r == reel || Stands(m, r))
      in.WindowStart[static_cast<std::size_t>(r)] = WindowStartAt(m.ReelPos[static_cast<std::size_t>(r)]);
  in.FlagBig = m.FlagBig;
  in.FlagReg = m.FlagReg;
  in.FlagSingle = m.FlagSingle;
  in.FlagCherry = m.FlagCherry;
  in.FlagFruit = m.FlagFruit;
  in.FlagJac = m.FlagJac;
  return in;
}

// The input as two numbers, each field in its own place: the flags with the reel and the
// others standing, and the window starts. Every field of the input has its place in them.
inline constexpr std::size_t ReelAndStandingCount = 3 * 4;
inline constexpr std::size_t StopContexts = LotteryFlagCombinations * ReelAndStandingCount;
inline constexpr std::size_t StopViews = StripLength * StripLength * StripLength;
// The reel and the others standing, 0 .. ReelAndStandingCount - 1.
constexpr std::size_t ReelAndStandingOf(const StopDecisionInput& in) {
  return static_cast<std::size_t>(in.Reel * 4 + (in.LowerStands ? 2 : 0) + (in.UpperStands ? 1 : 0));
}
inline std::size_t StopContextOf(const StopDecisionInput& in) {
  return static_cast<std::size_t>(LotteryFlagBits(in)) * ReelAndStandingCount + ReelAndStandingOf(in);
}
constexpr std::size_t StopViewOf(const StopDecisionInput& in) {
  std::size_t view = 0;
  for (const std::int32_t start : in.WindowStart) view = view * StripLength + static_cast<std::size_t>(start);
  return view;
}
// A tripwire: a new field needs its place in the keys above and a case in the cache's tests.
static_assert(sizeof(StopDecisionInput) == 28, "give the new field its place in the stop-choice keys");

}  // namespace velmora
