#include "app/StopCaseTally.h"

#include "machine/ReelState.h"
#include "machine/ReelStrips.h"

namespace velmora {

int StopOrderCase(const MachineState& m, int reel) {
  // The other two reels in order from the left, each standing or not, as two bits.
  int others = 0, bit = 1;
  for (int r = 0; r < ReelCount; ++r) {
    if (r == reel) continue;
    if (Stands(m, r)) others |= bit;
    bit <<= 1;
  }
  // Per reel: none, the first other, the second other, both stand.
  return reel * 4 + others;
}

void StopCaseTally::Deciding(const MachineState& m) {
  for (int r = 0; r < ReelCount; ++r) {
    auto& pending = pending_[static_cast<std::size_t>(r)];
    pending.reset();
    if (StopPending(m, r)) pending = Pending{StopOrderCase(m, r), WindowStartAt(m.ReelPos[static_cast<std::size_t>(r)])};
  }
}

void StopCaseTally::Decided(const MachineState& m) {
  for (int r = 0; r < ReelCount; ++r) {
    const auto i = static_cast<std::size_t>(r);
    auto& pending = pending_[i];
    if (!pending || m.StopDone[i] != 1) continue;
    const std::int32_t slide = m.SlipCount[i];
    if (slide >= 0 && slide < SlideCount) ++counts_[static_cast<std::size_t>(pending->Case)][static_cast<std::size_t>(slide)];
    marks_[i] = StopMark{pending->PressStart, slide};
    pending.reset();
  }
}

}  // namespace velmora
