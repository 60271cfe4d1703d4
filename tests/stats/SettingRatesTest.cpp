// The rates table the setting guess reads: the committed file is what velmora-stats --format
// rates writes for it, measured over at least 100M lever pulls per setting, and a fresh, shorter
// run of the machine agrees with every figure in it within that run's error.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/SettingRates.h"
#include "stats/StatsReport.h"

using namespace velmora;
using namespace velmora::stats;

namespace {

std::string CommittedTable() {
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/analysis/SettingRates.inc", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

GameTally Batch(std::uint64_t games, std::uint64_t bigs) {
  GameTally t;
  t.NormalGames = games;
  t.Bigs = bigs;
  return t;
}

}  // namespace

TEST(SettingRates, RateAndSpreadComeFromTheBatches) {
  struct Case {
    std::vector<GameTally> Batches;
    double Rate, Spread;
  };
  const Case cases[] = {
      // Rate 10/400; expected 2.5 a batch, residuals -1.5, 2.5, -2.5, 1.5: 17/3 over 2.5.
      {{Batch(100, 1), Batch(100, 5), Batch(100, 0), Batch(100, 4)}, 0.025, 17.0 / 3 / 2.5},
      // Batches of unequal length: each measured against its own expectation (rate 0.01, 1 and 2).
      {{Batch(100, 1), Batch(200, 2)}, 0.01, 0},
      {{Batch(100, 0), Batch(100, 0)}, 0, 1},  // nothing counted: no spread to measure
      {{Batch(1000, 7)}, 0.007, 1},            // one batch: no spread to measure
  };
  for (const auto& c : cases) {
    const CountRate r = RateOfCount(c.Batches, &GameTally::Bigs);
    EXPECT_DOUBLE_EQ(r.PerGame, c.Rate) << c.Batches.size() << " batches";
    EXPECT_NEAR(r.Spread, c.Spread, 1e-12) << c.Batches.size() << " batches, rate " << c.Rate;
  }
}

TEST(SettingRates, TheCommittedTableIsWhatTheToolWritesForIt) {
  const SettingRatesTable& table = MeasuredSettingRates();
  EXPECT_GE(table.PullsPerSetting, 100'000'000u);
  for (std::size_t s = 0; s < table.Settings.size(); ++s) EXPECT_EQ(table.Settings[s].Setting, static_cast<int>(s + 1));
  std::ostringstream written;
  WriteRatesTable(written, table);
  EXPECT_EQ(written.str(), CommittedTable()) << "analysis/SettingRates.inc was edited by hand or in another format";
}

TEST(SettingRates, AShorterRunAgreesWithTheCommittedTable) {
  StatsRequest request;
  request.Settings = {0, 1, 2, 3, 4, 5};
  request.Pulls = 1'000'000;
  request.Seed = 20;  // not the committed run's seed: an independent measurement
  request.Threads = 2;
  const auto results = RunStatistics(request);
  StatsOptions options;
  options.Pulls = request.Pulls;
  options.Seed = request.Seed;
  const SettingRatesTable fresh = RatesTableOf(options, results);
  const SettingRatesTable& committed = MeasuredSettingRates();

  constexpr double Errors = 5;  // standard errors of the shorter run
  for (std::size_t s = 0; s < 6; ++s) {
    const SettingRates& f = fresh.Settings[s];
    const SettingRates& c = committed.Settings[s];
    const auto games = static_cast<double>(f.NormalGames);
    const std::pair<const char*, std::pair<CountRate, CountRate>> counts[] = {
        {"BIG", {f.Big, c.Big}}, {"REG", {f.Reg, c.Reg}}, {"single", {f.Single, c.Single}},
        {"cherry", {f.Cherry, c.Cherry}}};
    for (const auto& [name, rates] : counts) {
      const auto& [mine, theirs] = rates;
      // A count over n games has a variance of spread * rate * n.
      const double error = std::sqrt(theirs.Spread * theirs.PerGame * games) / games;
      EXPECT_NEAR(mine.PerGame, theirs.PerGame, Errors * error) << "setting " << s + 1 << " " << name;
      // The spread of 32 batches is known to a factor of about 1.5 at most.
      EXPECT_GT(mine.Spread, theirs.Spread / 2.5) << "setting " << s + 1 << " " << name;
      EXPECT_LT(mine.Spread, theirs.Spread * 2.5) << "setting " << s + 1 << " " << name;
    }
    EXPECT_NEAR(f.Payout, c.Payout, Errors * results[s].Payout.StandardError) << "setting " << s + 1;
  }
}
