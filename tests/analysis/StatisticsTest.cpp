// The statistics over many headless players: the same numbers from the same seed whatever the
// threads, any range of batches playing exactly those batches of the whole run, the lever
// pulls shared out over the batches, and the payout's interval from the batches' spread.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/Statistics.h"

namespace velmora {
namespace {

// Checks the batch statistics from played runs down to plain arithmetic. Runs on this small
// request, settings 0 and 5 with 20,000 pulls each, are compared batch by batch between thread
// counts and between a whole run and a part of it. The tests that follow need no games: they pin
// how pulls are split into batches and batches into shares, then how hand-filled tallies are
// summed, estimated and merged. The last test plays one long headless run and compares the coins
// seen per game with the limits for one pull.
StatsRequest Request(std::uint64_t seed, int threads) {
  StatsRequest r;
  r.Settings = {0, 5};
  r.Pulls = 20'000;
  r.Seed = seed;
  r.Threads = threads;
  return r;
}

TEST(Statistics, SameSeedGivesTheSameNumbersWhateverTheThreads) {
  std::atomic<std::uint64_t> progress{0};
  StatsRequest twoThreads = Request(7, 2);
  twoThreads.Progress = &progress;
  const auto first = RunStatistics(twoThreads);
  const auto again = RunStatistics(Request(7, 1));
  const auto other = RunStatistics(Request(8, 2));
  // Progress counts the pulls of both settings together, 2 x 20,000, and is complete once
  // RunStatistics has returned.
  EXPECT_EQ(progress.load(), 40'000u);
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(again.size(), 2u);
  for (std::size_t s = 0; s < first.size(); ++s) {
    EXPECT_EQ(first[s].Setting, twoThreads.Settings[s]);
    EXPECT_EQ(first[s].Total.LeverPulls, 20'000u);
    // 20,000 pulls make 32 batches of 625.
    ASSERT_EQ(first[s].Batches.size(), BatchCount(20'000));
    for (std::size_t b = 0; b < first[s].Batches.size(); ++b)
      EXPECT_TRUE(first[s].Batches[b] == again[s].Batches[b]) << "setting " << s << " batch " << b;
    // Exact equality, not a tolerance: the estimate may not depend on the order in which threads
    // finish, since even a different order of floating-point additions could change the last bits.
    EXPECT_EQ(first[s].Payout.Ratio, again[s].Payout.Ratio);
    EXPECT_EQ(first[s].Payout.Low, again[s].Payout.Low);
    EXPECT_FALSE(first[s].Total == other[s].Total) << "another seed, the same games";
  }
  // The batches are machines of their own: no two play the same games.
  EXPECT_FALSE(first[0].Batches[0] == first[0].Batches[1]);
}

TEST(Statistics, ARangeOfBatchesPlaysExactlyThoseBatchesOfTheWholeRun) {
  const StatsRequest whole = Request(11, 2);
  const auto all = RunStatistics(whole);
  const std::uint64_t batches = BatchCount(whole.Pulls);
  // Ranges include both ends: one batch, thirteen batches, and the last batch alone.
  for (const BatchRange range : {BatchRange{0, 0}, BatchRange{5, 17}, BatchRange{batches - 1, batches - 1}}) {
    std::atomic<std::uint64_t> progress{0};
    // One thread here against two for the whole run, so a match also shows that the split among
    // threads plays no part.
    StatsRequest part = Request(11, 1);
    part.Progress = &progress;
    // The result is indexed by setting, then by batch counted from range.First: for 5 to 17, batch
    // 5 is at index 0.
    const auto tallies = RunBatches(part, range);
    ASSERT_EQ(tallies.size(), 2u);
    for (std::size_t s = 0; s < tallies.size(); ++s) {
      ASSERT_EQ(tallies[s].size(), range.Count());
      for (std::uint64_t b = range.First; b <= range.Last; ++b)
        EXPECT_TRUE(tallies[s][b - range.First] == all[s].Batches[b]) << "setting " << s << " batch " << b;
    }
    // Only the range's own pulls are counted: batches 5 to 17 give 13 x 625 = 8,125 for each
    // setting, 16,250 in all.
    EXPECT_EQ(progress.load(), 2 * PullsOfBatches(whole.Pulls, range)) << range.First << "-" << range.Last;
  }
}

TEST(Statistics, RunBatchesRefusesRangesOutsideTheRun) {
  const StatsRequest r = Request(1, 1);
  const std::uint64_t batches = BatchCount(r.Pulls);
  // With 32 batches the last valid index is 31, so a Last of 32 is already one too far.
  EXPECT_THROW(RunBatches(r, {0, batches}), std::invalid_argument);
  EXPECT_THROW(RunBatches(r, {batches, batches}), std::invalid_argument);
  // A reversed range is refused, not taken as an empty one.
  EXPECT_THROW(RunBatches(r, {3, 2}), std::invalid_argument);
}

TEST(Statistics, LeverPullsAreSharedOutOverTheBatches) {
  struct Case {
    std::uint64_t Pulls, Batches, FirstBatchPulls, LastBatchPulls;
  };
  const Case cases[] = {
      {1, 1, 1, 1},                                // fewer pulls than 32: a batch per pull
      {31, 31, 1, 1},
      {100, 32, 4, 3},                             // 100 = 4 x 4 + 28 x 3
      {32'000'000, 32, 1'000'000, 1'000'000},      // the smallest run of a million per batch
      {100'000'001, 101, 990'100, 990'099},        // a million at most: one more batch
      {10'000'000'000, 10'000, 1'000'000, 1'000'000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BatchCount(c.Pulls), c.Batches) << c.Pulls;
    const BatchRange all = AllBatches(c.Pulls);
    EXPECT_EQ(all.Count(), c.Batches) << c.Pulls;
    // The earlier batches take the pulls left over, so the first and last batch show both sizes.
    // 100,000,001 pulls over 101 batches leave 2 over: two batches of 990,100 and 99 of 990,099.
    EXPECT_EQ(PullsOfBatch(c.Pulls, 0), c.FirstBatchPulls) << c.Pulls;
    EXPECT_EQ(PullsOfBatch(c.Pulls, all.Last), c.LastBatchPulls) << c.Pulls;
    EXPECT_EQ(PullsOfBatches(c.Pulls, all), c.Pulls) << c.Pulls;
    // The check below tries every pair of first and last; 10,000 batches would mean about 50
    // million ranges.
    if (c.Batches > 200) continue;
    // Every range holds the pulls of its batches, on either side of the batches with one more.
    std::vector<std::uint64_t> before{0};  // pulls of the batches before each batch
    // One entry more than there are batches, so before[last + 1] - before[first] sums a range with
    // both ends included. For 100 pulls, batches 3 to 4 give 19 - 12 = 7, one batch of 4 and one
    // of 3.
    for (std::uint64_t b = 0; b < c.Batches; ++b) before.push_back(before.back() + PullsOfBatch(c.Pulls, b));
    for (std::uint64_t first = 0; first < c.Batches; ++first)
      for (std::uint64_t last = first; last < c.Batches; ++last)
        ASSERT_EQ(PullsOfBatches(c.Pulls, {first, last}), before[last + 1] - before[first])
            << c.Pulls << ": " << first << "-" << last;
  }
}

TEST(Statistics, SharesOfARunCoverEveryBatchOnceInNearEqualParts) {
  struct Case {
    std::uint64_t Pulls, Parts;
  };
  const Case cases[] = {{20'000, 1}, {20'000, 5}, {20'000, 32}, {100'000'001, 7}, {10'000'000'000, 64}};
  for (const auto& c : cases) {
    const std::uint64_t batches = BatchCount(c.Pulls);
    // The smallest starts at the highest possible count and the largest at 0, so the first share
    // sets both.
    std::uint64_t next = 0, smallest = batches, largest = 0;
    for (std::uint64_t part = 0; part < c.Parts; ++part) {
      const BatchRange r = ShareOfBatches(c.Pulls, part, c.Parts);
      // Each share must start right where the previous one ended, which rules out gaps and
      // overlaps.
      ASSERT_EQ(r.First, next) << c.Pulls << " part " << part << " of " << c.Parts;
      ASSERT_LE(r.First, r.Last);
      smallest = std::min(smallest, r.Count());
      largest = std::max(largest, r.Count());
      next = r.Last + 1;
    }
    EXPECT_EQ(next, batches) << c.Pulls << " in " << c.Parts;
    // For example, 32 batches in 5 parts are two shares of 7 and three of 6.
    EXPECT_LE(largest - smallest, 1u) << c.Pulls << " in " << c.Parts;
  }
  // More parts than batches would leave a share empty, which an inclusive range cannot express.
  EXPECT_THROW(ShareOfBatches(20'000, 0, 33), std::invalid_argument);  // 32 batches
  // Parts count from 0, so the last of five is 4.
  EXPECT_THROW(ShareOfBatches(20'000, 5, 5), std::invalid_argument);
  EXPECT_THROW(ShareOfBatches(20'000, 0, 0), std::invalid_argument);
}

TEST(Statistics, SummarizeAddsTheBatchesAndEstimatesThePayoutFromThem) {
  std::vector<GameTally> batches(3);
  for (std::size_t i = 0; i < batches.size(); ++i) {
    batches[i].LeverPulls = 10 + i;
    batches[i].CoinsIn = 30 + i;
    batches[i].CoinsOut = 25 + 3 * i;
    batches[i].Bigs = i;
    // The cast keeps the addition signed; with the unsigned index, -5 would first turn into a huge
    // number.
    batches[i].BigNetCoins = -5 + static_cast<std::int64_t>(i);
  }
  const SettingStats stats = Summarize(4, batches);
  EXPECT_EQ(stats.Setting, 4);
  EXPECT_EQ(stats.Total.LeverPulls, 33u);
  EXPECT_EQ(stats.Total.CoinsIn, 93u);
  EXPECT_EQ(stats.Total.CoinsOut, 84u);
  EXPECT_EQ(stats.Total.Bigs, 3u);
  EXPECT_EQ(stats.Total.BigNetCoins, -12);
  EXPECT_EQ(stats.Batches.size(), 3u);
  EXPECT_EQ(stats.Payout.Ratio, EstimatePayout(batches).Ratio);
  EXPECT_EQ(stats.Payout.High, EstimatePayout(batches).High);
}

TEST(Statistics, PayoutIntervalComesFromTheSpreadOfTheBatches) {
  // Batches paying 1.0, 1.2, 0.8 and 1.0 per coin: ratio 1, residuals 0, 20, -20, 0 over 100 coins in.
  std::vector<GameTally> batches(4);
  const std::uint64_t out[] = {100, 120, 80, 100};
  for (std::size_t i = 0; i < batches.size(); ++i) {
    batches[i].CoinsIn = 100;
    batches[i].CoinsOut = out[i];
  }
  const PayoutEstimate e = EstimatePayout(batches);
  EXPECT_DOUBLE_EQ(e.Ratio, 1.0);
  // The squared residuals sum to 800; divided by n - 1 = 3 and by 4 batches, the root is about
  // 8.16, and over the mean of 100 coins in the error is about 0.082.
  EXPECT_NEAR(e.StandardError, std::sqrt(800.0 / 3.0 / 4.0) / 100.0, 1e-12);
  // The tolerance leaves room for an approximated t value but not for the normal distribution's
  // 1.96.
  EXPECT_NEAR(e.High - e.Ratio, 3.182 * e.StandardError, 0.05 * e.StandardError);  // t(3) at 97.5%
  EXPECT_NEAR(e.Ratio - e.Low, e.High - e.Ratio, 1e-12);
  EXPECT_EQ(e.Batches, 4u);
}

TEST(Statistics, MergeRefusesCountsThatAddUpBeyondTheirType) {
  struct Case {
    const char* Name;
    void (*Fill)(GameTally& a, GameTally& b);
  };
  const Case cases[] = {
      {"coins in", [](GameTally& a, GameTally& b) { a.CoinsIn = UINT64_MAX, b.CoinsIn = 1; }},
      {"BIGs", [](GameTally& a, GameTally& b) { a.Bigs = b.Bigs = UINT64_MAX / 2 + 1; }},
      {"BIG net coins", [](GameTally& a, GameTally& b) { a.BigNetCoins = INT64_MAX, b.BigNetCoins = 1; }},
      {"REG net coins", [](GameTally& a, GameTally& b) { a.RegNetCoins = INT64_MIN, b.RegNetCoins = -1; }},
  };
  for (const auto& c : cases) {
    GameTally a, b;
    // These add up without trouble, so a merge that wrote them before meeting the overflow would
    // differ from the copy taken below.
    a.LeverPulls = b.LeverPulls = 5;
    c.Fill(a, b);
    const GameTally before = a;
    try {
      a.Merge(b);
      ADD_FAILURE() << c.Name << ": no overflow found";
    } catch (const std::overflow_error& e) {
      // The message has to name the count that overflowed.
      EXPECT_NE(std::string(e.what()).find(c.Name), std::string::npos) << e.what();
    }
    EXPECT_TRUE(a == before) << c.Name << ": a merge that fails leaves the tally as it was";
  }
  // The extremes that do fit add up.
  GameTally a, b;
  // Opposite extremes sum to -1, so a large operand alone must not be refused.
  a.RegNetCoins = INT64_MIN;
  b.RegNetCoins = INT64_MAX;
  a.CoinsOut = UINT64_MAX - 1;
  b.CoinsOut = 1;
  a.Merge(b);
  EXPECT_EQ(a.RegNetCoins, -1);
  EXPECT_EQ(a.CoinsOut, UINT64_MAX);
}

// Every game of a run bets and pays within what a lever pull can move, and reaches its limits.
TEST(Statistics, ALeverPullMovesTheCoinsThatTalliesAreCheckedAgainst) {
  struct Extremes final : GameObserver {
    std::int64_t LeastBet = INT64_MAX, MostBet = 0, MostPaid = 0, LeastPaid = INT64_MAX;
    void GameJudged(const GameRecord& game, const MachineState&) override {
      LeastBet = std::min<std::int64_t>(LeastBet, game.Bet);
      MostBet = std::max<std::int64_t>(MostBet, game.Bet);
      LeastPaid = std::min<std::int64_t>(LeastPaid, game.Paid);
      MostPaid = std::max<std::int64_t>(MostPaid, game.Paid);
    }
  } seen;
  HeadlessPlayer player(FastRunOptions(5, StartOfSlot(3, 0, 200'000)));
  ASSERT_TRUE(player.Play(100'000, &seen));
  // Equality fails both when a game goes beyond a limit and when no game reaches it, so the run
  // must be long enough to meet each extreme.
  EXPECT_EQ(seen.LeastBet, LeastBetOfAPull);
  EXPECT_EQ(seen.MostBet, MostBetOfAPull);
  EXPECT_EQ(seen.LeastPaid, 0);
  EXPECT_EQ(seen.MostPaid, MostPaidOfAPull);
}

}  // namespace
}  // namespace velmora
