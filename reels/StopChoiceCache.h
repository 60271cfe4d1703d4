#pragma once
// Stop decisions looked up rather than worked out, for long headless runs.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "machine/MachineState.h"
#include "reels/StopDecision.h"
#include "reels/StopTerms.h"

namespace velmora {

// The ordinary and small-role stops with each decision worked out once and looked up after.
// A decision up to its draw is a function of its StopDecisionInput, and the tables are kept by
// all of it (its context and its view); auto play meets the same few thousand inputs every few
// seconds. The draw itself is taken at every stop, as the routine takes it.
// The symbol windows are left as they were, where the routine would have refreshed them from
// ReelPos (SymbolWindow for an ordinary stop, both for a small-role one). Nothing reads them
// before filling them again: the stop routines and the judgement each fill them first.
class StopChoiceCache {
 public:
  void StopNormal(MachineState& m, int reel);
  void StopBig(MachineState& m, int reel);

 private:
  // A view's entry is its choice's number in choices_ plus one, 0 while not worked out; the
  // choices are few, and small entries keep the tables in the nearest cache.
  using ChoiceNumber = std::uint16_t;

  enum Routine { Normal, Big };
  template <class Decide>
  void Stop(MachineState& m, Routine routine, int reel, Decide decide);
  // The number of a choice, added to the choices if new; 0 if there are too many to number.
  ChoiceNumber NumberOf(const SlideChoice& choice);

  std::array<std::unique_ptr<ChoiceNumber[]>, 2 * StopContexts> tables_;  // by routine and context
  std::vector<SlideChoice> choices_;
};

}  // namespace velmora
