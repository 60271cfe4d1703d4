// The mixer's last stage: one sound alone passes at the headroom untouched; sums of loud
// sounds are brought below the ceiling by a gain that moves smoothly and comes back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/SoftLimiter.h"

namespace velmora::test {
namespace {

constexpr std::uint32_t Rate = 22050;
constexpr std::size_t Delay = SoftLimiter::Lookahead - 1;

// A tone of the amplitude, one frame a sample.
std::vector<float> Tone(float amplitude, double seconds, double hz = 440) {
  std::vector<float> tone(static_cast<std::size_t>(seconds * Rate));
  for (std::size_t i = 0; i < tone.size(); ++i)
    tone[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * double(i) / Rate));
  return tone;
}

struct Limited {
  std::vector<float> Out;    // mono
  std::vector<float> Gains;  // the gain each frame out was given
};

// The signal through a fresh limiter, and then silence for the look-ahead to empty.
Limited Through(const std::vector<float>& in) {
  SoftLimiter limiter(Rate);
  Limited run;
  for (std::size_t i = 0; i < in.size() + Delay; ++i) {
    float left = i < in.size() ? in[i] : 0.0f, right = 0.0f;
    limiter.Process(left, right);
    run.Out.push_back(left);
    run.Gains.push_back(limiter.Gain());
  }
  return run;
}

float PeakOf(const std::vector<float>& v, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  float peak = 0;
  for (std::size_t i = from; i < std::min(to, v.size()); ++i) peak = std::max(peak, std::fabs(v[i]));
  return peak;
}

TEST(SoftLimiterTest, OneSoundAloneComesOutAtTheHeadroomWithItsGainNeverMoved) {
  // The loudest a sound file may be, -1 dBFS, rising from silence and falling back.
  std::vector<float> in = Tone(0.8912f, 0.5);
  for (std::size_t i = 0; i < in.size(); ++i) in[i] *= static_cast<float>(std::sin(std::numbers::pi * double(i) / double(in.size())));
  const Limited run = Through(in);
  for (std::size_t i = 0; i < in.size(); ++i) ASSERT_EQ(run.Out[i + Delay], in[i] * SoftLimiter::Headroom) << i;
  EXPECT_EQ(*std::min_element(run.Gains.begin(), run.Gains.end()), 1.0f);
}

TEST(SoftLimiterTest, LoudSumsStayBelowTheCeilingAndLouderStaysLouder) {
  // Two, three, four and sixteen loud sounds at once.
  float lastPeak = 0;
  for (const float level : {1.6f, 2.5f, 3.5f, 16.0f}) {
    SCOPED_TRACE(level);
    std::vector<float> in(Rate / 10, 0.0f);
    const std::vector<float> loud = Tone(level, 0.3);
    in.insert(in.end(), loud.begin(), loud.end());
    const Limited run = Through(in);
    const float peak = PeakOf(run.Out);
    EXPECT_LE(peak, SoftLimiter::Ceiling);
    EXPECT_GE(peak, lastPeak) << "a louder sum comes out no quieter";
    EXPECT_NEAR(PeakOf(run.Out, run.Out.size() / 2), SoftLimiter::Limited(level * SoftLimiter::Headroom), 0.01f)
        << "held where the knee puts its level";
    lastPeak = peak;
    // The gain glides down over the look-ahead: no frame's gain is more than a look-ahead's
    // share of the way from the last one's.
    for (std::size_t i = 1; i < run.Gains.size(); ++i)
      ASSERT_LE(std::fabs(run.Gains[i] - run.Gains[i - 1]), 1.0f / SoftLimiter::Lookahead + 1e-6f) << i;
  }
}

TEST(SoftLimiterTest, AfterALoudMomentTheGainComesBackWithinTheRelease) {
  std::vector<float> in = Tone(3.0f, 0.2);
  const std::vector<float> quiet = Tone(0.3f, 1.0);
  in.insert(in.end(), quiet.begin(), quiet.end());
  const Limited run = Through(in);
  const std::size_t loudEnd = Tone(3.0f, 0.2).size() + Delay;
  EXPECT_LT(run.Gains[loudEnd - 1], 0.5f);
  // An exponential return: most of the way in a few time constants, not at once.
  const auto framesAfter = [&](double seconds) { return loudEnd + static_cast<std::size_t>(seconds * Rate); };
  EXPECT_LT(run.Gains[framesAfter(SoftLimiter::ReleaseSeconds / 4)], 0.9f) << "no jump back";
  EXPECT_GT(run.Gains[framesAfter(5 * SoftLimiter::ReleaseSeconds)], 0.99f);
  EXPECT_NEAR(PeakOf(run.Out, framesAfter(0.8)), 0.3f * SoftLimiter::Headroom, 1e-4f);
}

}  // namespace
}  // namespace velmora::test
