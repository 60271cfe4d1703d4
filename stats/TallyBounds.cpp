#include "stats/TallyBounds.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "machine/RuleConstants.h"
#include "rules/Judgement.h"

namespace velmora::stats {

namespace {

using Count = std::uint64_t;
constexpr Count CountOf(std::int32_t number) { return static_cast<Count>(number); }

// --- What the bonus rules bind ---

// The bet of a JAC game is this much less than every other game's.
constexpr Count BetGap = CountOf(GameBet - JacGameBet);

// A BIG's first game is a small-role game.
constexpr Count FewestSmallRoleGamesOfABig = 1;
// A BIG ends after its small-role games, after a JAC game that ran out of games, or after its
// last JAC game was won out: the shortest is a JAC-in in its first game and a JAC game without
// its wins.
constexpr Count FewestGamesOfABig =
    std::min({CountOf(BigSmallRoleGames), FewestSmallRoleGamesOfABig + CountOf(JacGameLength),
              CountOf(BigJacIns) * (FewestSmallRoleGamesOfABig + CountOf(JacGameWins))});
// A REG ends at its last win or after its last game; a single bonus after its one game.
constexpr Count FewestGamesOfAReg = std::min(CountOf(JacGameWins), CountOf(JacGameLength));
constexpr Count GamesOfASingle = CountOf(SingleBonusGames);

// The most games of a bonus, ended or running on.
constexpr Count MostSmallRoleGamesOfABig = CountOf(BigSmallRoleGames);
constexpr Count MostJacGamesOfABig = CountOf(BigJacIns) * CountOf(JacGameLength);
constexpr Count MostJacGamesOfAReg = CountOf(JacGameLength);
// A JAC game ends at its last win; a single bonus's one win ends it.
constexpr Count MostWinsOfABig = CountOf(BigJacIns) * CountOf(JacGameWins);
constexpr Count MostWinsOfAReg = CountOf(JacGameWins);
constexpr Count MostWinsOfASingle = CountOf(SingleBonusGames);

// What an ended bonus nets over its own games: at least every game of its longest losing its
// bet; at most every small-role game paying the payout's cap and every JAC win netting its
// coins less the bet (a JAC game pays nothing else).
constexpr std::int64_t Coins(Count coins) { return static_cast<std::int64_t>(coins); }
constexpr std::int64_t LeastNetOfABig =
    -Coins(CountOf(GameBet) * MostSmallRoleGamesOfABig + CountOf(JacGameBet) * MostJacGamesOfABig);
constexpr std::int64_t MostNetOfABig = Coins(MostSmallRoleGamesOfABig * CountOf(PayoutCap - GameBet) +
                                             MostWinsOfABig * CountOf(JacWinCoins - JacGameBet));
constexpr std::int64_t LeastNetOfAReg = -Coins(CountOf(JacGameBet) * MostJacGamesOfAReg);
constexpr std::int64_t MostNetOfAReg = Coins(MostWinsOfAReg * CountOf(JacWinCoins - JacGameBet));

// --- The tally's games ---

Count BonusGames(const GameTally& t) { return t.LeverPulls - t.NormalGames; }
Count BonusesRunning(const GameTally& t) { return t.Bigs - t.BigsEnded + t.Regs - t.RegsEnded; }
// A single bonus runs on at the batch's end only when its line came in the last game, so
// never beside a BIG or a REG.
Count SinglesSurelyEnded(const GameTally& t) {
  return t.Singles > 0 && BonusesRunning(t) == 0 ? t.Singles - 1 : t.Singles;
}

// The coins the lever pulls bet: a normal game's bet and every other game's at least.
Count MostCoinsIn(const GameTally& t) { return CountOf(GameBet) * t.LeverPulls; }
Count LeastCoinsIn(const GameTally& t) {
  return CountOf(GameBet) * t.NormalGames + CountOf(JacGameBet) * BonusGames(t);
}
bool CoinsInFitTheBets(const GameTally& t) {
  return t.CoinsIn >= LeastCoinsIn(t) && t.CoinsIn <= MostCoinsIn(t) && (MostCoinsIn(t) - t.CoinsIn) % BetGap == 0;
}
// Once the coins in fit the bets, they tell the JAC games; the other bonus games are the BIG's
// small-role games.
Count JacGames(const GameTally& t) { return (MostCoinsIn(t) - t.CoinsIn) / BetGap; }
Count SmallRoleGames(const GameTally& t) { return BonusGames(t) - JacGames(t); }

Count FewestBonusGames(const GameTally& t) {
  return FewestGamesOfABig * t.BigsEnded + FewestGamesOfAReg * t.RegsEnded + GamesOfASingle * SinglesSurelyEnded(t);
}
Count FewestJacGames(const GameTally& t) {
  return FewestGamesOfAReg * t.RegsEnded + GamesOfASingle * SinglesSurelyEnded(t);
}
Count MostJacGames(const GameTally& t) {
  return MostJacGamesOfABig * t.Bigs + MostJacGamesOfAReg * t.Regs + GamesOfASingle * t.Singles;
}
Count FewestSmallRoleGames(const GameTally& t) { return FewestSmallRoleGamesOfABig * t.BigsEnded; }
Count MostSmallRoleGames(const GameTally& t) { return MostSmallRoleGamesOfABig * t.Bigs; }

// Every game pays the payout's cap at most, a JAC game only its JAC win.
Count MostJacWins(const GameTally& t) {
  return MostWinsOfABig * t.Bigs + MostWinsOfAReg * t.Regs + MostWinsOfASingle * t.Singles;
}
Count MostCoinsOut(const GameTally& t) {
  return CountOf(PayoutCap) * (t.NormalGames + SmallRoleGames(t)) +
         CountOf(JacWinCoins) * std::min(JacGames(t), MostJacWins(t));
}

// --- The rules, each naming the counts it finds at fault ---

using Fault = std::optional<std::string>;

// "\"name\" value", as a message names a count of the file.
template <class Value>
std::string Field(const char* name, Value value) {
  return std::string("\"") + name + "\" " + std::to_string(value);
}
std::string Text(Count n) { return std::to_string(n); }
std::string OfPulls(const GameTally& t) { return Text(t.LeverPulls) + " lever pulls"; }

Fault PullsOfABatch(const GameTally& t) {
  if (t.LeverPulls >= 1 && t.LeverPulls <= MaxPullsPerSetting) return {};
  return Field("lever_pulls", t.LeverPulls) + " is not what a batch plays (1 to " + Text(MaxPullsPerSetting) + ")";
}

Fault NormalGamesAmongThePulls(const GameTally& t) {
  if (t.NormalGames > t.LeverPulls) return Field("normal_games", t.NormalGames) + " is more than its " + OfPulls(t);
  if (t.NormalGames == 0) return Field("normal_games", 0) + ": a batch begins with a normal game";
  return {};
}

// A lever pull starts one bonus at most.
Fault OneStartAPullAtMost(const GameTally& t) {
  const Count pulls = t.LeverPulls;
  if (t.Bigs <= pulls && t.Regs <= pulls - t.Bigs && t.Singles <= pulls - t.Bigs - t.Regs) return {};
  return "\"bigs\", \"regs\" and \"singles\" add up to more than its " + OfPulls(t);
}

// A batch starts without a bonus, and at its end one at most runs on.
Fault BonusesEndAfterTheyStart(const GameTally& t) {
  if (t.BigsEnded > t.Bigs) return Field("bigs_ended", t.BigsEnded) + " is more than its " + Field("bigs", t.Bigs);
  if (t.RegsEnded > t.Regs) return Field("regs_ended", t.RegsEnded) + " is more than its " + Field("regs", t.Regs);
  if (BonusesRunning(t) <= 1) return {};
  return "\"bigs_ended\" and \"regs_ended\" leave " + Text(BonusesRunning(t)) +
         " bonuses running at the batch's end; one at most runs on";
}

Fault CoinsInAreTheBets(const GameTally& t) {
  if (CoinsInFitTheBets(t)) return {};
  return Field("coins_in", t.CoinsIn) + " is not what " + OfPulls(t) + " bet, " + Text(t.NormalGames) +
         " of them normal games (" + Text(CountOf(GameBet)) + " coins a game, " + Text(CountOf(JacGameBet)) +
         " a JAC game: " + Text(LeastCoinsIn(t)) + " to " + Text(MostCoinsIn(t)) + " in steps of " + Text(BetGap) + ")";
}

std::string SinglesMayRunOn() { return "a single bonus " + Text(GamesOfASingle) + ", but one may run on)"; }

// The games of a bonus are no normal games.
Fault EndedBonusesHadTheirGames(const GameTally& t) {
  if (BonusGames(t) >= FewestBonusGames(t)) return {};
  return Field("normal_games", t.NormalGames) + " leaves " + Text(BonusGames(t)) + " of its " + OfPulls(t) +
         " to bonus games, fewer than the " + Text(FewestBonusGames(t)) + " that " + Field("bigs_ended", t.BigsEnded) +
         ", " + Field("regs_ended", t.RegsEnded) + " and " + Field("singles", t.Singles) + " take (a BIG " +
         Text(FewestGamesOfABig) + " at least, a REG " + Text(FewestGamesOfAReg) + ", " + SinglesMayRunOn();
}

Fault JacGamesOfTheBonuses(const GameTally& t) {
  const std::string games = Field("coins_in", t.CoinsIn) + " leaves " + Text(JacGames(t)) + " JAC games, ";
  if (JacGames(t) < FewestJacGames(t))
    return games + "fewer than the " + Text(FewestJacGames(t)) + " that " + Field("regs_ended", t.RegsEnded) +
           " and " + Field("singles", t.Singles) + " take (a REG " + Text(FewestGamesOfAReg) + " at least, " +
           SinglesMayRunOn();
  if (JacGames(t) > MostJacGames(t))
    return games + "more than the " + Text(MostJacGames(t)) + " that " + Field("bigs", t.Bigs) + ", " +
           Field("regs", t.Regs) + " and " + Field("singles", t.Singles) + " can play (a BIG " +
           Text(MostJacGamesOfABig) + " at most, a REG " + Text(MostJacGamesOfAReg) + ", a single bonus " +
           Text(GamesOfASingle) + ")";
  return {};
}

Fault SmallRoleGamesOfTheBigs(const GameTally& t) {
  const std::string games = Field("normal_games", t.NormalGames) + " and " + Field("coins_in", t.CoinsIn) +
                            " leave " + Text(SmallRoleGames(t)) + " small-role games, ";
  if (SmallRoleGames(t) < FewestSmallRoleGames(t))
    return games + "fewer than " + Field("bigs_ended", t.BigsEnded) + " (a BIG plays " +
           Text(FewestSmallRoleGamesOfABig) + " at least)";
  if (SmallRoleGames(t) > MostSmallRoleGames(t))
    return games + "more than the " + Text(MostSmallRoleGames(t)) + " that " + Field("bigs", t.Bigs) +
           " can play (" + Text(MostSmallRoleGamesOfABig) + " a BIG)";
  return {};
}

Fault CoinsOutWithinThePay(const GameTally& t) {
  if (t.CoinsOut <= MostCoinsOut(t)) return {};
  return Field("coins_out", t.CoinsOut) + " is more than its games pay (" + Text(MostCoinsOut(t)) + " at most: " +
         Text(CountOf(PayoutCap)) + " a game, but a JAC game only its win, at most " + Text(MostWinsOfAReg) +
         " in a JAC game and " + Text(MostWinsOfASingle) + " in a single bonus)";
}

// Cherries and lines of fruit are counted in normal games only, once a game at most.
Fault WinsOfNormalGames(const GameTally& t) {
  for (const auto& [name, count] : {std::pair{"cherry_wins", t.CherryWins}, std::pair{"fruit_wins", t.FruitWins}})
    if (count > t.NormalGames) return Field(name, count) + " is more than its " + Text(t.NormalGames) + " normal games";
  return {};
}

// The net coins of one kind of bonus: `ended` of them, each netting `least` to `most`.
struct BonusNet {
  const char *NetName, *EndedName, *Bonus;
  std::int64_t Net;
  Count Ended;
  std::int64_t Least, Most;
};
Fault NetOfEndedBonuses(const BonusNet& b) {
  const auto bonuses = static_cast<std::int64_t>(b.Ended);
  if (b.Net >= b.Least * bonuses && b.Net <= b.Most * bonuses) return {};
  return Field(b.NetName, b.Net) + " is not what its " + Field(b.EndedName, b.Ended) + " can net (" +
         std::to_string(b.Least * bonuses) + " to " + std::to_string(b.Most * bonuses) + ": a " + b.Bonus + " " +
         std::to_string(b.Least) + " to " + std::to_string(b.Most) + ")";
}

Fault NetsOfTheEndedBonuses(const GameTally& t) {
  if (Fault big = NetOfEndedBonuses(
          {"big_net_coins", "bigs_ended", "BIG", t.BigNetCoins, t.BigsEnded, LeastNetOfABig, MostNetOfABig}))
    return big;
  return NetOfEndedBonuses(
      {"reg_net_coins", "regs_ended", "REG", t.RegNetCoins, t.RegsEnded, LeastNetOfAReg, MostNetOfAReg});
}

}  // namespace

std::optional<std::string> ImpossibleCounts(const GameTally& t) {
  // In this order: the first four keep every count within what the lever pulls can make, so
  // no bound after them overflows, and the bets tell the games of each kind to the rest.
  for (const auto rule : {PullsOfABatch, NormalGamesAmongThePulls, OneStartAPullAtMost, BonusesEndAfterTheyStart,
                          CoinsInAreTheBets, EndedBonusesHadTheirGames, JacGamesOfTheBonuses, SmallRoleGamesOfTheBigs,
                          CoinsOutWithinThePay, WinsOfNormalGames, NetsOfTheEndedBonuses})
    if (Fault fault = rule(t)) return fault;
  return std::nullopt;
}

}  // namespace velmora::stats
