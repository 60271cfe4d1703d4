#pragma once
// The stop routines with the ordinary and small-role decisions looked up (StopChoiceCache).

#include <memory>

#include "machine/MachineState.h"
#include "reels/ReelMotion.h"

namespace velmora {

class StopChoiceCache;

// For long headless runs.
class CachedStopRoutines final : public StopRoutines {
 public:
  CachedStopRoutines();
  ~CachedStopRoutines() override;
  CachedStopRoutines(const CachedStopRoutines&) = delete;
  CachedStopRoutines& operator=(const CachedStopRoutines&) = delete;
  void StopNormal(MachineState& m, int reel) override;
  void StopBig(MachineState& m, int reel) override;

 private:
  std::unique_ptr<StopChoiceCache> cache_;  // lent by the caches' pool while these routines live
};

}  // namespace velmora
