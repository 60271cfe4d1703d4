#include "platform/SoftLimiter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace velmora {

SoftLimiter::SoftLimiter(std::uint32_t sampleRate) { Reset(sampleRate); }

void SoftLimiter::Reset(std::uint32_t sampleRate) {
  sampleRate_ = sampleRate;
  releaseStep_ = static_cast<float>(1.0 - std::exp(-1.0 / (std::max<std::uint32_t>(sampleRate, 1) * ReleaseSeconds)));
  needed_.fill(1);
  released_.fill(1);
  delayed_.fill(0);
  pos_ = delayPos_ = 0;
  release_ = gain_ = 1;
}

float SoftLimiter::Limited(float level) {
  if (level <= Knee) return level;
  constexpr float range = Ceiling - Knee;
  return Knee + range * std::tanh((level - Knee) / range);
}

void SoftLimiter::Process(float& left, float& right) {
  const float l = left * Headroom, r = right * Headroom;
  const float level = std::max(std::fabs(l), std::fabs(r));
  needed_[pos_] = level > Knee ? Limited(level) / level : 1.0f;
  // Every frame of the window may need its gain when it goes out, so the gain held is the
  // least of them; it drops at once and returns over the release time.
  const float held = *std::min_element(needed_.begin(), needed_.end());
  release_ = std::min(held, release_ + (1.0f - release_) * releaseStep_);
  // The last step home, which the float steps would never quite make.
  if (release_ > 1.0f - ReleaseSnap) release_ = held;
  released_[pos_] = release_;
  pos_ = (pos_ + 1) % Lookahead;
  // The average over the window: a ramp the length of the look-ahead instead of a step. The
  // frame going out is the window's oldest, and each gain averaged is at most what it needs.
  gain_ = std::accumulate(released_.begin(), released_.end(), 0.0f) / Lookahead;

  float* frame = &delayed_[static_cast<std::size_t>(2 * delayPos_)];
  // The gain keeps every frame within the ceiling; the clamp only catches float rounding.
  left = std::clamp(frame[0] * gain_, -Ceiling, Ceiling);
  right = std::clamp(frame[1] * gain_, -Ceiling, Ceiling);
  frame[0] = l;
  frame[1] = r;
  delayPos_ = (delayPos_ + 1) % Delay;
}

}  // namespace velmora
