#pragma once
// The Fast pace of the headless player against the frame-by-frame reference: both players
// from the same start, game for game in step, must judge every game at the same millisecond to
// the same stops, pay and bonus state, with the generator and the hit numbers where the rules
// would read them next.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "players/HeadlessPlayer.h"

namespace velmora {

// What the rules have decided by the end of a judgement, as the machine shows it: at a
// millisecond, the reels, the pay, the flags, the bonus state, the counters. The generator and
// the hit numbers are taken with Timer1's owed runs paid, as the next draw would see them.
struct JudgedMachine {
  std::uint32_t Ms = 0;
  std::array<std::int32_t, ReelCount> ReelPos{}, SlipCount{};
  std::int32_t SpinFrames = 0, SpinSubCount = 0, StopStage = 0, ReelStep = 0;
  std::int32_t Payout = 0, Credit = 0, BonusCoins = 0;
  std::uint32_t Seed = 0;
  std::array<std::int32_t, 10> HitNumber{};
  std::array<Flag, 7> Flags{};  // BIG, REG, single, cherry, fruit, JAC, chance mode
  std::int32_t ChanceCount = 0, BonusKind = 0;
  Flag BigGame = 0, JacGame = 0;
  std::int32_t BigGamesLeft = 0, JacGamesLeft = 0, JacWinsLeft = 0, JacInsLeft = 0, BigJacsLeft = 0;
  std::array<Flag, 12> JacSchedule{};
  std::int32_t JacIndex = 0, GameCount = 0, PlayCount = 0, BigCount = 0, RegCount = 0;

  bool operator==(const JudgedMachine&) const = default;
};
JudgedMachine JudgedMachineOf(const MachineState& machine, std::uint32_t ms);
std::string Describe(const JudgedMachine& machine);

// A judged game as the headless player records it, with the machine after it.
struct JudgedState {
  std::int32_t Bet = 0, Paid = 0, LineSymbol = 0, CherryCoins = 0, Started = 0;
  bool BonusEnded = false;
  JudgedMachine Machine;

  bool operator==(const JudgedState&) const = default;
};
JudgedState JudgedStateOf(const GameRecord& game, const MachineState& machine);
std::string Describe(const JudgedState& state);

struct PaceComparison {
  std::uint64_t GamesCompared = 0;
  std::uint64_t BonusesStarted = 0;
  // The first game where the paces differ, both sides described; none if all agreed.
  std::optional<std::string> FirstDifference;
};

// Plays `games` games with both paces from `options` (whose Pace is ignored).
PaceComparison ComparePaces(HeadlessOptions options, std::uint64_t games);

}  // namespace velmora
