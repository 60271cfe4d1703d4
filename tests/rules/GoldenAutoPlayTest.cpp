// Golden games of auto play: for every setting, a seeded period's games one line each, at both
// paces of the headless player, against the committed trace (tests/golden/).

#include <gtest/gtest.h>

#include <string>

#include "analysis/Statistics.h"
#include "golden/Golden.h"
#include "players/HeadlessPlayer.h"

namespace velmora::test {
namespace {

// Long enough for a whole BIG with its JAC games, a REG, a single bonus and chance mode from
// the starts below; short enough to read.
constexpr std::uint64_t TracedGames = 300;
// For each setting the first period start from FirstStart on whose games hold all of them.
constexpr std::int64_t FirstStart = 1'700'000'000;
constexpr std::int64_t StartSecond[SettingCount] = {1'700'000'123, 1'700'000'011, 1'700'000'006,
                                                    1'700'000'108, 1'700'000'023, 1'700'000'023};

HeadlessOptions PeriodFrom(std::int32_t setting, std::int64_t second, HeadlessPace pace) {
  HeadlessOptions options;
  options.Pace = pace;
  options.Setting = setting;
  options.Start.Seconds = second;
  return options;
}

struct Tracer final : GameObserver {
  std::string Text;
  GameTally Tally;
  bool ChanceMode = false;
  void GameJudged(const GameRecord& game, const MachineState& m) override {
    Tally.GameJudged(game, m);
    ChanceMode = ChanceMode || m.ChanceMode == 1;
    Text += TraceLine(game.Number, {game.Kind, game.BonusKind, game.Bet, game.Paid}, m, game.JudgedAt) + '\n';
  }
  bool CoversEveryKind() const { return Tally.BigsEnded > 0 && Tally.Regs > 0 && Tally.Singles > 0 && ChanceMode; }
};

Tracer Play(const HeadlessOptions& options) {
  HeadlessPlayer player(options);
  Tracer tracer;
  player.Play(TracedGames, &tracer);
  return tracer;
}

// The first period start from FirstStart on whose games hold every kind, for a rule change
// that leaves a start of the table without one of them; -1 if none of the first thousands does.
std::int64_t CoveringStart(std::int32_t setting) {
  for (std::int64_t second = FirstStart; second < FirstStart + 5000; ++second)
    if (Play(PeriodFrom(setting, second, HeadlessPace::Fast)).CoversEveryKind()) return second;
  return -1;
}

TEST(GoldenGames, AutoPlayOfEverySettingAtBothPaces) {
  for (std::int32_t setting = 0; setting < SettingCount; ++setting) {
    SCOPED_TRACE("setting " + std::to_string(setting + 1));
    const std::int64_t second = StartSecond[setting];
    const Tracer reference = Play(PeriodFrom(setting, second, HeadlessPace::FrameByFrame));
    const Tracer fast = Play(PeriodFrom(setting, second, HeadlessPace::Fast));
    if (!reference.CoversEveryKind())
      ADD_FAILURE() << "the trace lacks a kind of game or bonus; the first start that has all is "
                    << CoveringStart(setting);
    const std::string difference = FirstDifference(reference.Text, fast.Text, "frame by frame", "fast          ");
    EXPECT_TRUE(difference.empty()) << difference;

    const std::string header = "# auto play, setting " + std::to_string(setting + 1) + ", the period started at second " +
                               std::to_string(second) + ": " + std::to_string(TracedGames) + " games\n" + TraceColumns;
    EXPECT_TRUE(MatchesGolden("auto-play-setting-" + std::to_string(setting + 1) + ".txt", header + reference.Text));
  }
}

}  // namespace
}  // namespace velmora::test
