/*
 * Both stops share one path: the input picks a table by routine and context and an entry by view,
 * a zero entry is worked out and numbered, and the slide is then taken from the stored choice.
 */
#include "reels/StopChoiceCache.h"

#include <algorithm>
#include <memory>

#include "reels/StopControl.h"

namespace velmora {

StopChoiceCache::ChoiceNumber StopChoiceCache::NumberOf(const SlideChoice& choice) {
  const auto known = std::find(choices_.begin(), choices_.end(), choice);
  if (known != choices_.end()) return static_cast<ChoiceNumber>(known - choices_.begin() + 1);
  // Numbers end at 65535, so a full list gives 0.
  if (choices_.size() >= UINT16_MAX) return 0;
  choices_.push_back(choice);
  return static_cast<ChoiceNumber>(choices_.size());
}

template <class Decide>
void StopChoiceCache::Stop(MachineState& m, Routine routine, int reel, Decide decide) {
  const StopDecisionInput in = StopDecisionInputOf(m, reel);
  std::unique_ptr<ChoiceNumber[]>& table = tables_[routine * StopContexts + StopContextOf(in)];
  // The new entries are zeroed, which marks them as not worked out.
  if (!table) table = std::make_unique<ChoiceNumber[]>(StopViews);
  ChoiceNumber& number = table[StopViewOf(in)];
  if (number == 0) {
    const SlideChoice choice = decide(in);
    number = NumberOf(choice);
    // An unnumbered choice is used directly and worked out again next time.
    if (number == 0) {
      SettleStop(m, in.Reel, choice.Take(m));
      return;
    }
  }
  SettleStop(m, in.Reel, choices_[number - 1u].Take(m));
}

void StopChoiceCache::StopNormal(MachineState& m, int reel) {
  Stop(m, Normal, reel, NormalStopChoice);
}

void StopChoiceCache::StopBig(MachineState& m, int reel) {
  Stop(m, Big, reel, BigStopChoice);
}

}  // namespace velmora
