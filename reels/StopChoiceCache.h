#pragma once
// Stop decisions looked up rather than worked out, for long headless runs.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "machine/MachineState.h"
#include "machine/ReelStrips.h"
#include "reels/StopTerms.h"

namespace velmora {

// The ordinary and small-role stops with each decision worked out once and looked up after.
// A decision up to its draw depends only on the flags its routine reads, the reel, which of
// the others stand and the window start of every reel that takes part (the reel stopped and
// the standing ones); auto play meets the same few thousand of those every few seconds. The
// draw itself is taken at every stop, as the routine takes it.
// The symbol windows are filled only when a decision is worked out (SymbolWindow for an
// ordinary stop, both for a small-role one); a looked-up stop leaves them as they were, where
// the routine would have refreshed them. Nothing reads them before filling them again from
// ReelPos: the stop routines and the judgement each fill them first.
class StopChoiceCache {
 public:
  void StopNormal(MachineState& m, int reel);
  void StopBig(MachineState& m, int reel);

 private:
  static constexpr int NormalContexts = 32 * 3 * 4;  // the five flags, the reel, the others standing
  static constexpr int BigContexts = 4 * 3 * 4;      // the fruit and JAC flags, the reel, the others standing
  static constexpr int Views = StripLength * StripLength * StripLength;  // a window start per reel
  // A view's entry is its choice's number in choices_ plus one, 0 while not worked out; the
  // choices are few, and small entries keep the tables in the nearest cache.
  using ChoiceNumber = std::uint16_t;

  template <class Decide>
  void Stop(MachineState& m, int reel, std::size_t context, Decide decide);
  // The number of a choice, added to the choices if new; 0 if there are too many to number.
  ChoiceNumber NumberOf(const SlideChoice& choice);

  std::array<std::unique_ptr<ChoiceNumber[]>, NormalContexts + BigContexts> tables_;
  std::vector<SlideChoice> choices_;
};

}  // namespace velmora
