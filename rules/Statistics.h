#pragma once
// The statistics over many headless players: GameTally counts what players ask about,
// EstimatePayout gives the payout ratio with its confidence interval, and RunStatistics runs
// independent machines on worker threads.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rules/HeadlessPlayer.h"

namespace velmora {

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
  void Merge(const GameTally& other);
  bool operator==(const GameTally& other) const;

 private:
  std::int64_t openBonusNet_ = 0;  // the running bonus so far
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

// A statistics run: for each setting, Pulls lever pulls split into batches, each batch its own
// machine, generator and simulated clock, started from the seed, the setting and the batch
// number alone. The worker threads take batches as they come; the result does not depend on
// their number.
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
std::vector<SettingStats> RunStatistics(const StatsRequest& request);

}  // namespace velmora
