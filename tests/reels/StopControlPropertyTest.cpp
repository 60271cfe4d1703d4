// Whole games over many seeded random situations: every stop order, every combination of
// flags, presses at random pixel positions. Each reel is halted where the frame loop would
// halt it, and the promises the rules make about the finished game are checked.

#include <algorithm>
#include <random>
#include <span>
#include <vector>

#include "StopTestSupport.h"
#include "machine/ReelStrips.h"
#include "reels/StopTerms.h"

using namespace velmora;
using namespace velmora::stoptest;

namespace {

enum class Game { Normal, Big, Jac };

// Games per stop order and flag combination: a few thousand games for each kind of game.
int GamesPerSituation(Game game) { return game == Game::Normal ? 60 : game == Game::Big ? 400 : 600; }

// The position at which a reel pressed at `pos` halts after sliding `slide` symbols: the
// next boundary it reaches, then one symbol per slide, wrapping below 48 as the reels do.
std::int32_t HaltPosition(std::int32_t pos, std::int32_t slide) {
  std::int32_t halt = pos - pos % SymbolHeight - SymbolHeight * slide;
  if (halt < SymbolHeight) halt += StripPixels;
  return halt;
}

Routine RoutineFor(Game game, int reel) {
  const auto r = static_cast<std::size_t>(reel);
  if (game == Game::Normal) return NormalRoutines[r];
  if (game == Game::Big) return BigRoutines[r];
  return JacRoutines[r];
}

// Presses the reels in `order`, each at a random moment, lets the stop control decide and
// halts the reel; the reels still spinning move on between presses. Returns the machine
// with all three reels standing and the windows filled.
MachineState PlayGame(Game game, unsigned drawn, std::array<int, 3> order, std::mt19937& random) {
  std::uniform_int_distribution<std::int32_t> anyPosition(48, 1055);
  MachineState m = Situation("xxx", {anyPosition(random), anyPosition(random), anyPosition(random)}, drawn);
  m.SeedRandom(static_cast<std::uint32_t>(random()));
  for (int reel : order) {
    const auto r = static_cast<std::size_t>(reel);
    for (std::size_t other = 0; other < 3; ++other)
      if (m.ReelStopped[other] == 0) m.ReelPos[other] = anyPosition(random);
    m.StopPressed[r] = 1;

    const std::uint32_t seedBefore = m.Seed;
    RoutineFor(game, reel)(m);
    const std::int32_t slide = m.SlipCount[r];
    EXPECT_EQ(m.StopDone[r], 1);
    EXPECT_TRUE(slide >= 0 && slide <= MaxSlide) << "slide " << slide;
    if (slide < 0 || slide > MaxSlide) return m;
    const bool oneDrawAtMost = m.Seed == seedBefore || m.Seed == SeedAfter(seedBefore, 1);
    EXPECT_TRUE(oneDrawAtMost) << "reel " << reel;
    if (game == Game::Jac) {
      EXPECT_EQ(m.Seed, seedBefore) << "JAC games draw nothing";
    }

    FillAllWindows(m);
    std::array<std::int32_t, 3> expectedRows{};
    for (int row = 0; row < 3; ++row) expectedRows[static_cast<std::size_t>(row)] = m.SymbolWindow[r][slide + row];
    m.ReelPos[r] = HaltPosition(m.ReelPos[r], slide);
    m.ReelStopped[r] = 1;
    m.StopPressed[r] = 0;
    FillAllWindows(m);
    for (int row = 0; row < 3; ++row)
      EXPECT_EQ(m.SymbolWindow[r][row], expectedRows[static_cast<std::size_t>(row)]) << "halted off its slide";
  }
  return m;
}

bool CompleteLine(const MachineState& m, std::int32_t symbol) {
  return std::any_of(std::begin(PayLineRows), std::end(PayLineRows), [&](const int(&rows)[3]) {
    return m.SymbolWindow[0][rows[0]] == symbol && m.SymbolWindow[1][rows[1]] == symbol &&
           m.SymbolWindow[2][rows[2]] == symbol;
  });
}

bool CompleteJacLine(const MachineState& m) {
  return std::any_of(std::begin(PayLineRows), std::end(PayLineRows), [&](const int(&rows)[3]) {
    return m.JacWindow[0][rows[0]] == 1 && m.JacWindow[1][rows[1]] == 1 && m.JacWindow[2][rows[2]] == 1;
  });
}

bool LeftShowsCherry(const MachineState& m) {
  return std::count(std::begin(m.SymbolWindow[0]), std::begin(m.SymbolWindow[0]) + 3, SymbolCode::Cherry) > 0;
}

// Plays whole games for every stop order and every flag combination given, and hands each
// finished game to `check` with the lottery flags and the stop order.
template <class Check>
void ForEveryGame(Game game, std::span<const unsigned> flagSets, Check check) {
  std::mt19937 random(20240611u);
  std::array<int, 3> order = {0, 1, 2};
  do {
    for (unsigned drawn : flagSets)
      for (int i = 0; i < GamesPerSituation(game); ++i) {
        const MachineState m = PlayGame(game, drawn, order, random);
        SCOPED_TRACE(testing::Message() << "stop order " << order[0] << order[1] << order[2] << ", drawn " << drawn
                                        << ", halted at " << m.ReelPos[0] << "/" << m.ReelPos[1] << "/"
                                        << m.ReelPos[2]);
        check(m, drawn, order);
        if (testing::Test::HasFailure()) return;  // one situation tells enough
      }
  } while (std::next_permutation(order.begin(), order.end()));
}

}  // namespace

TEST(StopControlProperties, NormalGame) {
  std::vector<unsigned> flagSets;
  for (unsigned drawn = 0; drawn <= (Big | Reg | Single | stoptest::Cherry | Fruit); ++drawn) flagSets.push_back(drawn);
  ForEveryGame(Game::Normal, flagSets, [](const MachineState& m, unsigned drawn, std::array<int, 3> order) {
    if (order[0] != 0) return;
    if (drawn == None) {
      EXPECT_FALSE(LeftShowsCherry(m)) << "nothing drawn, yet the left reel shows a cherry";
    }
    if (drawn == Fruit) {
      EXPECT_TRUE(CompleteLine(m, SymbolCode::Chest) || CompleteLine(m, SymbolCode::Ship)) << "fruit did not line up";
    }
  });
}

TEST(StopControlProperties, BigGame) {
  const unsigned flagSets[] = {None, Fruit, Jac, Fruit | Jac};
  ForEveryGame(Game::Big, flagSets, [](const MachineState& m, unsigned drawn, std::array<int, 3> order) {
    if (order[0] != 0) return;
    if (drawn == None) {
      EXPECT_FALSE(LeftShowsCherry(m)) << "nothing drawn, yet the left reel shows a cherry";
    }
    if (drawn == Fruit) {
      EXPECT_TRUE(CompleteLine(m, SymbolCode::Chest) || CompleteLine(m, SymbolCode::Ship)) << "fruit did not line up";
    }
    if (drawn == Jac) {
      EXPECT_TRUE(CompleteJacLine(m)) << "JAC-in did not line up";
    }
  });
}

TEST(StopControlProperties, JacGame) {
  const unsigned flagSets[] = {None, Jac};
  ForEveryGame(Game::Jac, flagSets, [](const MachineState& m, unsigned drawn, std::array<int, 3> order) {
    if (drawn == Jac) {
      for (int r = 0; r < 3; ++r) EXPECT_EQ(m.JacWindow[r][MiddleRow], 1) << "reel " << r;
    } else {
      EXPECT_EQ(m.JacWindow[order[2]][MiddleRow], 0) << "last reel " << order[2];
    }
  });
}
