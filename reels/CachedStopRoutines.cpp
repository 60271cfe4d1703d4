#include "reels/CachedStopRoutines.h"

#include <memory>
#include <mutex>
#include <vector>

#include "reels/StopChoiceCache.h"

namespace velmora {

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
