#include "reels/StopChoiceCache.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "reels/ReelMotion.h"
#include "reels/StopControl.h"

namespace velmora {

namespace {


// The reel and which of the other two stand (the lower-numbered one first), 0 .. 11.
std::size_t ReelAndStanding(const MachineState& m, int reel) {
  const int lower = reel == 0 ? 1 : 0;
  const int upper = reel == 2 ? 1 : 2;
  return static_cast<std::size_t>(reel * 4 + (Stands(m, lower) ? 2 : 0) + (Stands(m, upper) ? 1 : 0));
}

// The window starts of the reels that take part; a spinning reel's counts as 0.
std::size_t ViewOf(const MachineState& m, int reel) {
  std::size_t view = 0;
  for (int r = 0; r < 3; ++r) {
    const bool takesPart = r == reel || Stands(m, r);
    view = view * StripLength + (takesPart ? static_cast<std::size_t>(WindowStartAt(m.ReelPos[r])) : 0);
  }
  return view;
}

std::size_t Bit(Flag flag, int shift) { return static_cast<std::size_t>(flag == 1 ? 1 : 0) << shift; }

}  // namespace

StopChoiceCache::ChoiceNumber StopChoiceCache::NumberOf(const SlideChoice& choice) {
  const auto known = std::find(choices_.begin(), choices_.end(), choice);
  if (known != choices_.end()) return static_cast<ChoiceNumber>(known - choices_.begin() + 1);
  if (choices_.size() >= UINT16_MAX) return 0;
  choices_.push_back(choice);
  return static_cast<ChoiceNumber>(choices_.size());
}

template <class Decide>
void StopChoiceCache::Stop(MachineState& m, int reel, std::size_t context, Decide decide) {
  std::unique_ptr<ChoiceNumber[]>& table = tables_[context];
  if (!table) table = std::make_unique<ChoiceNumber[]>(Views);
  ChoiceNumber& number = table[ViewOf(m, reel)];
  if (number == 0) {
    const SlideChoice choice = decide();
    number = NumberOf(choice);
    if (number == 0) {
      SettleStop(m, reel, choice.Take(m));
      return;
    }
  }
  SettleStop(m, reel, choices_[number - 1u].Take(m));
}

void StopChoiceCache::StopNormal(MachineState& m, int reel) {
  const std::size_t flags = Bit(m.FlagBig, 4) | Bit(m.FlagReg, 3) | Bit(m.FlagSingle, 2) | Bit(m.FlagCherry, 1) |
                            Bit(m.FlagFruit, 0);
  Stop(m, reel, flags * 12 + ReelAndStanding(m, reel), [&] {
    FillSymbolWindows(m);
    return NormalStopChoice(m, StopView(m, reel));
  });
}

void StopChoiceCache::StopBig(MachineState& m, int reel) {
  const std::size_t flags = Bit(m.FlagFruit, 1) | Bit(m.FlagJac, 0);
  Stop(m, reel, NormalContexts + flags * 12 + ReelAndStanding(m, reel), [&] {
    FillAllWindows(m);
    return BigStopChoice(m, StopView(m, reel));
  });
}

// ---------------------------------------------------------------------------------------
// The routines that use it

// The choices depend on the rules alone, so a player may look up what an earlier one worked
// out: a statistics run plays many short batches one after another, on threads that come and
// go. The caches are lent out of one pool rather than kept one per thread, because MinGW frees
// a thread's own objects before their destructors run when the thread ends.
namespace {

class CachePool {
 public:
  std::unique_ptr<StopChoiceCache> Lend() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (!returned_.empty()) {
        std::unique_ptr<StopChoiceCache> cache = std::move(returned_.back());
        returned_.pop_back();
        return cache;
      }
    }
    return std::make_unique<StopChoiceCache>();
  }
  void TakeBack(std::unique_ptr<StopChoiceCache> cache) {
    const std::lock_guard<std::mutex> lock(mutex_);
    returned_.push_back(std::move(cache));
  }

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<StopChoiceCache>> returned_;
};

CachePool& Pool() {
  static CachePool pool;
  return pool;
}

}  // namespace

CachedStopRoutines::CachedStopRoutines() : cache_(Pool().Lend()) {}
CachedStopRoutines::~CachedStopRoutines() { Pool().TakeBack(std::move(cache_)); }
void CachedStopRoutines::StopNormal(MachineState& m, int reel) { cache_->StopNormal(m, reel); }
void CachedStopRoutines::StopBig(MachineState& m, int reel) { cache_->StopBig(m, reel); }

}  // namespace velmora
