#pragma once
// What the stop control did in a practice period, as the diagnostic panel shows it: how often
// each slide was chosen in each of the twelve stop-order cases, and each reel's last stop (the
// window start its decision saw, and the slide). Read from the machine state around each
// decision; it draws nothing and changes nothing of the game.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "machine/MachineState.h"

namespace velmora {

// The stop-order cases: the reel being stopped and which of the other two stand, named by one
// letter per reel from the left, P the reel being stopped, s a standing reel, x a spinning one.
inline constexpr int StopOrderCaseCount = 12;
inline constexpr std::array<const char*, StopOrderCaseCount> StopOrderCaseNames = {
    "Pxx", "Psx", "Pxs", "Pss", "xPx", "sPx", "xPs", "sPs", "xxP", "sxP", "xsP", "ssP"};

// The case of a reel about to be decided: four per reel, by which others stand.
int StopOrderCase(const MachineState& m, int reel);

// A reel's stop: the strip index in the bottom row when its decision was made, and the slide.
struct StopMark {
  std::int32_t PressStart = 0;
  std::int32_t Slide = 0;
  bool operator==(const StopMark&) const = default;
};

class StopCaseTally {
 public:
  static constexpr int SlideCount = MaxSlide + 1;
  using Counts = std::array<std::array<std::int32_t, SlideCount>, StopOrderCaseCount>;

  // Before the frame's stop decisions: the pending reels, their cases and window starts.
  void Deciding(const MachineState& m);
  // After them: each noted reel's slide counted in its case.
  void Decided(const MachineState& m);
  // A new game: no reel has stopped in it yet.
  void LeverPulled() { marks_ = {}; }
  // A new period: nothing counted.
  void Clear() { *this = StopCaseTally{}; }

  const Counts& CaseCounts() const { return counts_; }
  const std::optional<StopMark>& Mark(int reel) const { return marks_.at(static_cast<std::size_t>(reel)); }

 private:
  struct Pending {
    int Case = 0;
    std::int32_t PressStart = 0;
  };
  std::array<std::optional<Pending>, ReelCount> pending_;
  std::array<std::optional<StopMark>, ReelCount> marks_;
  Counts counts_{};
};

}  // namespace velmora
