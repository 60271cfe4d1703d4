#pragma once
// The statistics over many headless players: GameTally counts what players ask about,
// EstimatePayout gives the payout ratio with its confidence interval, and RunStatistics runs
// independent machines on worker threads. RunBatches plays any range of a run's batches, so a
// run can be spread over many computers and its batches summarized together afterwards.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "players/HeadlessPlayer.h"
#include "rules/Judgement.h"

namespace velmora {

// What one lever pull can move, to check tallies made elsewhere against: the bet of a JAC game
// or of any other, and at most the payout's cap.
inline constexpr std::int64_t LeastBetOfAPull = JacGameBet;
inline constexpr std::int64_t MostBetOfAPull = GameBet;
inline constexpr std::int64_t MostPaidOfAPull = PayoutCap;

// The longest run velmora-stats plays: lever pulls per setting.
inline constexpr std::uint64_t MaxPullsPerSetting = 1'000'000'000'000;

// What players ask about, counted over judged games.
struct GameTally final : GameObserver {
  std::uint64_t LeverPulls = 0;
  std::uint64_t NormalGames = 0;
  std::uint64_t CoinsIn = 0;
  std::uint64_t CoinsOut = 0;
  std::uint64_t Bigs = 0, Regs = 0, Singles = 0;  // bonuses started
  std::uint64_t CherryWins = 0;                   // normal games paid by cherries
  std::uint64_t FruitWins = 0;                    // normal games with a line of chests or ships
  // Finished bonuses and their net coins (paid minus bet over their games, as the history shows).
  std::uint64_t BigsEnded = 0, RegsEnded = 0;
  std::int64_t BigNetCoins = 0, RegNetCoins = 0;

  void GameJudged(const GameRecord& game, const MachineState& machine) override;
  // Adds the counts of another tally; the other's running bonus is not carried over. Throws
  // std::overflow_error naming the count, and changes nothing, when a sum does not fit.
  void Merge(const GameTally& other);
  // Compares the counts above, which are all that a report reads.
  bool operator==(const GameTally& other) const;

 private:
  // The net coins of the bonus running now. A bonus still running at the end of a batch ends
  // in no batch (each batch is a machine of its own, never continued), so this never reaches
  // a count: Merge, the report and the batch files leave it out, and a merge of batch files
  // is exact without it.
  std::int64_t openBonusNet_ = 0;
};

// The payout ratio (coins out per coin in) with a 95% confidence interval from batch means:
// each batch is an independent machine, its coins in and out are sums over many games (and
// many bonuses), so the ratio's standard error comes from the spread of the batches.
struct PayoutEstimate {
  double Ratio = 0;
  double StandardError = 0;
  double Low = 0, High = 0;
  std::size_t Batches = 0;
};
PayoutEstimate EstimatePayout(const std::vector<GameTally>& batches);

// A statistics run: for each setting, Pulls lever pulls split into BatchCount(Pulls) batches
// numbered from 0, each batch its own machine, generator and simulated clock, started from the
// seed, the setting and the batch number alone. The worker threads take batches as they come;
// the result does not depend on their number, nor on which batches run where.
struct StatsRequest {
  std::vector<std::int32_t> Settings;  // 0..5
  std::uint64_t Pulls = 0;             // per setting
  std::uint64_t Seed = 1;
  int Threads = 1;
  std::atomic<std::uint64_t>* Progress = nullptr;  // lever pulls judged so far, all settings
};

struct SettingStats {
  std::int32_t Setting = 0;
  GameTally Total;
  std::vector<GameTally> Batches;
  PayoutEstimate Payout;
};

// Batches per setting for a number of lever pulls: about a million pulls each, at least 32.
std::uint64_t BatchCount(std::uint64_t pulls);

// The batches First..Last, both included, of each setting of a run.
struct BatchRange {
  std::uint64_t First = 0;
  std::uint64_t Last = 0;
  std::uint64_t Count() const { return Last - First + 1; }
  bool operator==(const BatchRange&) const = default;
};
BatchRange AllBatches(std::uint64_t pulls);
// Part `part` (from 0) of `parts` near-equal parts of a run's batches, for spreading a run over
// that many computers; the parts cover every batch once, in order. 1 <= parts <= BatchCount.
BatchRange ShareOfBatches(std::uint64_t pulls, std::uint64_t part, std::uint64_t parts);
// The lever pulls of one batch of a run of `pulls` per setting: shared out evenly, the first
// batches one more.
std::uint64_t PullsOfBatch(std::uint64_t pulls, std::uint64_t batch);
// The lever pulls of a range of batches, per setting.
std::uint64_t PullsOfBatches(std::uint64_t pulls, BatchRange range);

// Where the simulated clock of a run's machine number `slot` starts, from the seed and the slot
// alone; each slot's clock gets room for slotPulls lever pulls, so the seconds the generator is
// seeded from never repeat between slots.
SimulatedStart StartOfSlot(std::uint64_t seed, std::uint64_t slot, std::uint64_t slotPulls);

// A machine of a long run: the setting (0..5), started at `start`, played at the fast pace.
HeadlessOptions FastRunOptions(std::int32_t setting, const SimulatedStart& start);

// Plays a range of the request's batches (within AllBatches(request.Pulls)): for each of its
// settings, in its order, the tallies of the range in batch order.
std::vector<std::vector<GameTally>> RunBatches(const StatsRequest& request, BatchRange range);
// A setting's numbers from the tallies of all its batches, in batch order (the payout's
// interval sums them in that order).
SettingStats Summarize(std::int32_t setting, std::vector<GameTally> batches);
// Every batch of the request, summarized.
std::vector<SettingStats> RunStatistics(const StatsRequest& request);

}  // namespace velmora
