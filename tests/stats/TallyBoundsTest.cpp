// The bounds the bet and the bonus rules put on one batch's tally: every tally the machine's
// games make keeps them, after any number of games, and each bound refuses the count one past
// it, naming the counts.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "analysis/Statistics.h"
#include "players/HeadlessPlayer.h"
#include "stats/TallyBounds.h"

namespace velmora::stats {
namespace {

// Every prefix of a machine's games is a batch of that length, so the tally must keep the
// bounds after every game, in the middle of a bonus too.
TEST(TallyBounds, EveryGameOfTheMachineLeavesATallyWithinThem) {
  struct EachGame final : GameObserver {
    GameTally Tally;
    std::uint64_t InABonus = 0;  // games after which a bonus runs on
    std::string FirstFault;
    void GameJudged(const GameRecord& game, const MachineState& machine) override {
      Tally.GameJudged(game, machine);
      if (machine.BonusKind != BonusNone) ++InABonus;
      const auto fault = ImpossibleCounts(Tally);
      if (fault && FirstFault.empty()) FirstFault = "after " + std::to_string(Tally.LeverPulls) + " games: " + *fault;
    }
  };
  for (std::int32_t setting = 0; setting < SettingCount; ++setting) {
    EachGame each;
    HeadlessPlayer player(FastRunOptions(setting, StartOfSlot(11, static_cast<std::uint64_t>(setting), 100'000)));
    ASSERT_TRUE(player.Play(40'000, &each));
    EXPECT_EQ(each.FirstFault, "") << "setting " << setting + 1;
    EXPECT_GT(each.InABonus, 4'000u) << "setting " << setting + 1;
    EXPECT_GT(each.Tally.BigsEnded, 50u) << "setting " << setting + 1;
  }
}

// 200 lever pulls: 150 normal games, 5 small-role games and 45 JAC games (coins in 3 x 155 +
// 45). One BIG and one REG, both ended, and three single bonuses, one of which may run on.
// So at least 13 + 8 + 2 bonus games, 8 + 2 of them JAC games and 1 a small-role game; at
// most 36 + 12 + 3 JAC games and 30 small-role games; at most 8 x (1 + 3) + 3 JAC wins.
GameTally Fixture() {
  GameTally t;
  t.LeverPulls = 200;
  t.NormalGames = 150;
  t.CoinsIn = 510;
  t.CoinsOut = 600;
  t.Bigs = t.BigsEnded = 1;
  t.Regs = t.RegsEnded = 1;
  t.Singles = 3;
  t.CherryWins = 2;
  t.FruitWins = 20;
  t.BigNetCoins = 300;
  t.RegNetCoins = 100;
  return t;
}

// The fixture with so many normal games, `small` small-role games and the other pulls JAC games.
std::function<void(GameTally&)> Games(std::uint64_t normal, std::uint64_t small) {
  return [normal, small](GameTally& t) {
    t.NormalGames = normal;
    t.CoinsIn = 3 * (normal + small) + (t.LeverPulls - normal - small);
  };
}

TEST(TallyBounds, RefuseTheCountOnePastEachBound) {
  struct Case {
    const char* Name;
    std::function<void(GameTally&)> Change;
    std::optional<std::string> Fault;  // nothing: within the bounds
  };
  const auto set = [](auto field, auto value) { return [field, value](GameTally& t) { t.*field = value; }; };
  const auto both = [](std::function<void(GameTally&)> a, std::function<void(GameTally&)> b) {
    return [a, b](GameTally& t) { a(t), b(t); };
  };
  const Case cases[] = {
      {"the fixture", [](GameTally&) {}, std::nullopt},
      {"no lever pulls", set(&GameTally::LeverPulls, 0u), "\"lever_pulls\" 0 is not what a batch plays"},
      {"more normal games than pulls", set(&GameTally::NormalGames, 201u),
       "\"normal_games\" 201 is more than its 200 lever pulls"},
      {"no normal game", Games(0, 5), "\"normal_games\" 0: a batch begins with a normal game"},
      // The bets: 3 coins a game and 1 a JAC game, so 150 normal games and 50 bonus games bet
      // 500 to 600 coins, in steps of 2.
      {"coins in of 3 a game", set(&GameTally::CoinsIn, 601u),
       "\"coins_in\" 601 is not what 200 lever pulls bet, 150 of them normal games (3 coins a game, 1 a JAC game: "
       "500 to 600 in steps of 2)"},
      {"coins in of 1 a bonus game", set(&GameTally::CoinsIn, 498u),
       "\"coins_in\" 498 is not what 200 lever pulls bet"},
      {"coins in between the bets", set(&GameTally::CoinsIn, 511u), "\"coins_in\" 511 is not what 200 lever pulls bet"},
      // A BIG ended in normal games (the pulls all normal games, the coins all 3-coin bets).
      {"ended bonuses without their games", Games(200, 0),
       "\"normal_games\" 200 leaves 0 of its 200 lever pulls to bonus games, fewer than the 23 that \"bigs_ended\" 1, "
       "\"regs_ended\" 1 and \"singles\" 3 take (a BIG 13 at least, a REG 8, a single bonus 1, but one may run on)"},
      {"the fewest bonus games", Games(177, 1), std::nullopt},
      {"one bonus game fewer", Games(178, 0), "\"normal_games\" 178 leaves 22 of its 200 lever pulls to bonus games"},
      {"the fewest JAC games and the most small-role games", Games(160, 30), std::nullopt},
      {"one JAC game fewer", Games(160, 31),
       "\"coins_in\" 582 leaves 9 JAC games, fewer than the 10 that \"regs_ended\" 1 and \"singles\" 3 take (a REG "
       "8 at least, a single bonus 1, but one may run on)"},
      {"a single bonus runs on only while no BIG or REG does",
       both(set(&GameTally::Regs, 2u), Games(160, 30)), "\"coins_in\" 580 leaves 10 JAC games, fewer than the 11"},
      {"the most JAC games", Games(148, 1), std::nullopt},
      {"one JAC game more", Games(148, 0),
       "\"coins_in\" 496 leaves 52 JAC games, more than the 51 that \"bigs\" 1, \"regs\" 1 and \"singles\" 3 can play "
       "(a BIG 36 at most, a REG 12, a single bonus 1)"},
      {"a small-role game fewer than the BIGs ended", Games(150, 0),
       "\"normal_games\" 150 and \"coins_in\" 500 leave 0 small-role games, fewer than \"bigs_ended\" 1 (a BIG "
       "plays 1 at least)"},
      {"one small-role game more", Games(159, 31),
       "\"normal_games\" 159 and \"coins_in\" 580 leave 31 small-role games, more than the 30 that \"bigs\" 1 can play "
       "(30 a BIG)"},
      // 155 games of 15 coins at most and 45 JAC games, of which 35 at most are won.
      {"the most coins out", set(&GameTally::CoinsOut, 2'850u), std::nullopt},
      {"one coin more", set(&GameTally::CoinsOut, 2'851u),
       "\"coins_out\" 2851 is more than its games pay (2850 at most: 15 a game, but a JAC game only its win, at most "
       "8 in a JAC game and 1 in a single bonus)"},
      {"cherry wins in every normal game", set(&GameTally::CherryWins, 150u), std::nullopt},
      {"more cherry wins than normal games", set(&GameTally::CherryWins, 151u),
       "\"cherry_wins\" 151 is more than its 150 normal games"},
      {"more fruit wins than normal games", set(&GameTally::FruitWins, 151u),
       "\"fruit_wins\" 151 is more than its 150 normal games"},
      {"more bonuses than pulls", set(&GameTally::Singles, 199u),
       "\"bigs\", \"regs\" and \"singles\" add up to more than its 200 lever pulls"},
      {"a BIG ended that never started", set(&GameTally::BigsEnded, 2u),
       "\"bigs_ended\" 2 is more than its \"bigs\" 1"},
      {"two bonuses running", both(set(&GameTally::Bigs, 2u), set(&GameTally::Regs, 2u)),
       "\"bigs_ended\" and \"regs_ended\" leave 2 bonuses running at the batch's end; one at most runs on"},
      // A BIG nets from -(30 x 3 + 36) to 30 x 12 + 3 x 8 x 14 coins, a REG from -12 to 8 x 14.
      {"the most a BIG nets", set(&GameTally::BigNetCoins, 696), std::nullopt},
      {"a coin more", set(&GameTally::BigNetCoins, 697),
       "\"big_net_coins\" 697 is not what its \"bigs_ended\" 1 can net (-126 to 696: a BIG -126 to 696)"},
      {"the least a BIG nets", set(&GameTally::BigNetCoins, -126), std::nullopt},
      {"a coin less", set(&GameTally::BigNetCoins, -127), "\"big_net_coins\" -127 is not what"},
      {"the most a REG nets", set(&GameTally::RegNetCoins, 112), std::nullopt},
      {"a coin more for the REG", set(&GameTally::RegNetCoins, 113),
       "\"reg_net_coins\" 113 is not what its \"regs_ended\" 1 can net (-12 to 112: a REG -12 to 112)"},
      {"the least a REG nets", set(&GameTally::RegNetCoins, -12), std::nullopt},
      {"a coin less for the REG", set(&GameTally::RegNetCoins, -13), "\"reg_net_coins\" -13 is not what"},
      {"net coins without a BIG ended", set(&GameTally::BigsEnded, 0u),
       "\"big_net_coins\" 300 is not what its \"bigs_ended\" 0 can net (0 to 0"},
      {"net coins without a REG ended", both(set(&GameTally::RegsEnded, 0u), set(&GameTally::RegNetCoins, 1)),
       "\"reg_net_coins\" 1 is not what its \"regs_ended\" 0 can net (0 to 0"},
  };
  for (const auto& c : cases) {
    GameTally t = Fixture();
    c.Change(t);
    const auto fault = ImpossibleCounts(t);
    if (!c.Fault) {
      EXPECT_EQ(fault, std::nullopt) << c.Name;
      continue;
    }
    ASSERT_TRUE(fault.has_value()) << c.Name << ": not refused";
    EXPECT_NE(fault->find(*c.Fault), std::string::npos) << c.Name << ": wanted \"" << *c.Fault << "\", got \""
                                                        << *fault << "\"";
  }
}

// The largest counts a file can hold are refused, not wrapped round in a product or a sum.
TEST(TallyBounds, RefuseTheLargestCountsWithoutOverflow) {
  for (const auto field : {&GameTally::LeverPulls, &GameTally::NormalGames, &GameTally::CoinsIn, &GameTally::CoinsOut,
                           &GameTally::Bigs, &GameTally::Regs, &GameTally::Singles, &GameTally::CherryWins,
                           &GameTally::FruitWins, &GameTally::BigsEnded, &GameTally::RegsEnded}) {
    GameTally t = Fixture();
    t.*field = UINT64_MAX;
    EXPECT_NE(ImpossibleCounts(t), std::nullopt);
  }
  for (const auto field : {&GameTally::BigNetCoins, &GameTally::RegNetCoins})
    for (const auto net : {INT64_MIN, INT64_MAX}) {
      GameTally t = Fixture();
      t.*field = net;
      EXPECT_NE(ImpossibleCounts(t), std::nullopt);
    }
}

}  // namespace
}  // namespace velmora::stats
