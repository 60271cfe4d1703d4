/*
 * Copies what a stop decision may read of the machine into one comparable value.
 */
#include "reels/StopDecision.h"

#include "machine/ReelState.h"

namespace velmora {

StopDecisionInput StopDecisionInputOf(const MachineState& m, int reel) {
  const OtherReels others = OtherReelsOf(reel);
  StopDecisionInput in;
  in.Reel = reel;
  in.LowerStands = Stands(m, others.Lower);
  in.UpperStands = Stands(m, others.Upper);
  // Another reel that still spins keeps start 0, so inputs differing just in its position compare
  // equal.
  for (int r = 0; r < 3; ++r)
    if (r == reel || Stands(m, r)) in.WindowStart[static_cast<std::size_t>(r)] = WindowStartAt(m.ReelPos[static_cast<std::size_t>(r)]);
  in.FlagBig = m.FlagBig;
  in.FlagReg = m.FlagReg;
  in.FlagSingle = m.FlagSingle;
  in.FlagCherry = m.FlagCherry;
  in.FlagFruit = m.FlagFruit;
  in.FlagJac = m.FlagJac;
  return in;
}

}  // namespace velmora
