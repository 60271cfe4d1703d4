// The calibration of the setting guess on a few periods (velmora-guess-calibration runs
// thousands): periods are counted as a player counts them, the guess's stated probabilities
// come true about as often as stated, and the check finds a guess that reads the wrong table.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/GuessCalibration.h"
#include "analysis/Statistics.h"

using namespace velmora;

namespace {

CalibrationRequest SmallRequest() {
  CalibrationRequest request;
  request.Periods = 40;
  request.PeriodGames = {3000};
  request.Seed = 7;
  request.Threads = 2;
  return request;
}

// Loose bounds for a few hundred periods, still far tighter than a guess that is wrong.
const CalibrationBounds Loose{100, 0.15, 0.08};

std::string Lines(const std::vector<std::string>& faults) {
  std::string text;
  for (const auto& f : faults) text += f + "\n";
  return text;
}

}  // namespace

TEST(GuessCalibration, APeriodCountsItsNormalGamesAndWhatCameInThem) {
  const SimulatedStart start = StartOfSlot(3, 0, 3000);
  const PeriodCounts a = PlayCountedPeriod(2, 1000, start);
  EXPECT_EQ(a.NormalGames, 1000);
  EXPECT_TRUE(a.HasCherry);
  EXPECT_GT(a.Single, 0) << "a thousand games without a single bonus";
  EXPECT_LE(a.Big + a.Reg + a.Single + a.Cherry, a.NormalGames);
  // The same machine plays the same period; another start plays another.
  const PeriodCounts b = PlayCountedPeriod(2, 1000, start);
  EXPECT_EQ(std::tie(a.Big, a.Reg, a.Single, a.Cherry), std::tie(b.Big, b.Reg, b.Single, b.Cherry));
  const PeriodCounts other = PlayCountedPeriod(2, 1000, StartOfSlot(3, 1, 3000));
  EXPECT_NE(std::tie(a.Big, a.Reg, a.Single, a.Cherry), std::tie(other.Big, other.Reg, other.Single, other.Cherry));
}

TEST(GuessCalibration, StatedProbabilitiesComeTrueAsOftenAsStated) {
  const CalibrationResult r = RunCalibration(SmallRequest(), MeasuredSettingRates());
  EXPECT_EQ(r.All.Periods, 240u);
  std::uint64_t pairs = 0, trues = 0;
  for (const auto& bin : r.Bins) {
    pairs += bin.Count;
    trues += bin.True;
  }
  EXPECT_EQ(pairs, 6 * 240u);
  EXPECT_EQ(trues, 240u);
  EXPECT_EQ(Lines(CalibrationFaults(r, Loose)), "");
  // Better than a blind guess, which is right one time in six.
  EXPECT_GT(r.All.TopHitRate(), 0.2);
}

TEST(GuessCalibration, TheThreadsDoNotChangeTheResult) {
  CalibrationRequest request = SmallRequest();
  request.Periods = 10;
  request.PeriodGames = {1000, 2000};
  request.Threads = 1;
  const CalibrationResult one = RunCalibration(request, MeasuredSettingRates());
  request.Threads = 3;
  const CalibrationResult three = RunCalibration(request, MeasuredSettingRates());
  for (std::size_t b = 0; b < one.Bins.size(); ++b) {
    EXPECT_EQ(one.Bins[b].Count, three.Bins[b].Count) << "tenth " << b;
    EXPECT_EQ(one.Bins[b].True, three.Bins[b].True) << "tenth " << b;
    EXPECT_EQ(one.Bins[b].StatedSum, three.Bins[b].StatedSum) << "tenth " << b;
  }
  ASSERT_EQ(one.ByLength.size(), 2u);
  ASSERT_EQ(three.ByLength.size(), 2u);
  for (std::size_t l = 0; l < 2; ++l) {
    EXPECT_EQ(one.ByLength[l].TopHits, three.ByLength[l].TopHits) << request.PeriodGames[l];
    EXPECT_EQ(one.ByLength[l].StatedTrueSum, three.ByLength[l].StatedTrueSum) << request.PeriodGames[l];
    EXPECT_EQ(one.Spreads[l].Spread, three.Spreads[l].Spread) << request.PeriodGames[l];
  }
}

TEST(GuessCalibration, TheCheckFindsAGuessThatReadsTheSettingsBackwards) {
  SettingRatesTable backwards = MeasuredSettingRates();
  std::reverse(backwards.Settings.begin(), backwards.Settings.end());
  const CalibrationResult r = RunCalibration(SmallRequest(), backwards);
  EXPECT_NE(Lines(CalibrationFaults(r, Loose)), "");
}
