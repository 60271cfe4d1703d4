#pragma once
// The mixer's last stage, between the sum of the sounds and the output samples. The sum is
// taken down by a fixed headroom, so one sound alone, and most meetings of two, pass with
// their level untouched. Only where several loud sounds meet does a gain below 1 come in: it
// depends on the level through a soft knee, falls smoothly over a short look-ahead before the
// peak that needs it (the output is delayed by that much) and rises again over a release time.
// No output sample goes above the ceiling, below full scale, so nothing is ever clipped; and
// a single cue never pumps: its gain stays 1.
//
// Not thread-safe by itself: the mixer calls it under its lock.

#include <array>
#include <cstdint>

namespace velmora {

class SoftLimiter {
 public:
  // Levels as fractions of full scale.
  // -4 dB: the sum is mixed this far below the sounds' own level.
  static constexpr float Headroom = 0.63096f;
  // The sound files peak below -1 dBFS (0.89125), so after the headroom one sound alone stays
  // at or below this level, where the gain is 1.
  static constexpr float Knee = Headroom * 0.89125f;
  // -1 dBFS: no output sample goes above it, which leaves a margin for the peaks between the
  // samples when the system resamples the output for its device.
  static constexpr float Ceiling = 0.89125f;
  // Frames the gain looks ahead, and by which the output is delayed (1.5 ms at 22050 Hz).
  static constexpr int Lookahead = 32;
  // The time constant of the gain's return to 1 after a peak.
  static constexpr double ReleaseSeconds = 0.08;

  explicit SoftLimiter(std::uint32_t sampleRate = 22050);
  // Silence, gain 1, and the release timed for this rate.
  void Reset(std::uint32_t sampleRate);
  std::uint32_t SampleRate() const { return sampleRate_; }

  // Takes the next frame of the sum (the right side 0 for a mono output) and gives back the
  // frame from Lookahead - 1 frames before, with the headroom and the gain applied.
  void Process(float& left, float& right);
  // The gain the last frame out was given, on top of the headroom.
  float Gain() const { return gain_; }

  // What the knee lets through of a level after the headroom: the level itself up to the
  // knee, then a smooth curve that bends over towards the ceiling (and, in float, ends on it).
  static float Limited(float level);

 private:
  static constexpr int Delay = Lookahead - 1;
  // A release this near 1 (a thousandth of a decibel) is 1.
  static constexpr float ReleaseSnap = 1e-4f;
  std::uint32_t sampleRate_ = 0;
  float releaseStep_ = 0;
  // The gain each frame of the window needs, oldest first from pos_; the gain after the
  // release, for the smoothing; the frames waiting to go out.
  std::array<float, Lookahead> needed_{}, released_{};
  std::array<float, 2 * Delay> delayed_{};
  int pos_ = 0, delayPos_ = 0;
  float release_ = 1;
  float gain_ = 1;
};

}  // namespace velmora
