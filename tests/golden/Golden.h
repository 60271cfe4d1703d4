#pragma once
// Golden files: what the rules did in recorded runs, committed beside this header and compared
// byte for byte, so that any change to a rule shows, as the first line that differs. A change
// that is meant rewrites them with the velmora-golden-update target, which runs the golden
// tests with VELMORA_GOLDEN_UPDATE set (docs/development.md).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "machine/GameKind.h"
#include "machine/MachineState.h"
#include "support/Files.h"

namespace velmora::test {

inline std::filesystem::path GoldenFolder() { return VELMORA_GOLDEN_DIR; }

// Line `number` (from 1) of a text without its end, and whether the text has it.
inline bool LineOf(std::string_view text, int number, std::string_view& line) {
  std::size_t start = 0;
  for (int n = 1; n < number; ++n) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) return false;
    start = end + 1;
  }
  if (start >= text.size()) return false;
  line = text.substr(start, text.find('\n', start) - start);
  return true;
}

// The first line in which two texts differ, with both sides; empty when they are equal.
inline std::string FirstDifference(std::string_view expected, std::string_view actual, const char* expectedName,
                                   const char* actualName) {
  if (expected == actual) return {};
  for (int number = 1;; ++number) {
    std::string_view a, b;
    const bool hasA = LineOf(expected, number, a), hasB = LineOf(actual, number, b);
    if (hasA && hasB && a == b) continue;
    if (!hasA && !hasB) return "the same lines, but one ends in a line end and the other not";
    const auto side = [](bool has, std::string_view line) { return has ? std::string(line) : std::string("(no line)"); };
    return "line " + std::to_string(number) + " differs\n  " + expectedName + ": " + side(hasA, a) + "\n  " +
           actualName + ": " + side(hasB, b);
  }
}

inline bool RewritingGoldenFiles() {
  const char* update = std::getenv("VELMORA_GOLDEN_UPDATE");
  return update != nullptr && *update != '\0';
}

// The text equals the committed golden file of that name (or, when rewriting, is written to it).
inline testing::AssertionResult MatchesGolden(const std::string& name, const std::string& text) {
  const std::filesystem::path file = GoldenFolder() / name;
  if (RewritingGoldenFiles()) {
    WriteWholeFile(file, text);
    std::printf("rewrote tests/golden/%s\n", name.c_str());
    return testing::AssertionSuccess();
  }
  if (!std::filesystem::exists(file))
    return testing::AssertionFailure() << "tests/golden/" << name << " is missing: make it with velmora-golden-update";
  const std::string difference = FirstDifference(ReadWholeFile(file), text, "committed", "now      ");
  if (difference.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "tests/golden/" << name << ": " << difference
                                     << "\nA rule changed. If that is meant, rewrite the golden files with the "
                                        "velmora-golden-update target and review their diff.";
}

// A judged game as a line of a trace, and the trace's column heads. What the game was at its
// lever (its kind and the bonus it belonged to), what it bet and was paid, then as its
// judgement left the machine: the reels, the lottery flags and chance mode, the bonus state,
// the hit numbers; the millisecond of the judgement and the generator's seed.
struct TracedGame {
  GameKind Kind = GameKind::Normal;
  BonusKindValue Bonus = BonusNone;
  std::int32_t Bet = 0, Paid = 0;
};

inline constexpr const char* TraceColumns =
    "# game, kind (Normal, BIG small-role, JAC) and bonus (- none, Single, REG, BIG) at the lever |"
    " reels L M R | bet paid |\n"
    "# flags BIG REG single cherry fruit JAC chance, chance games | bonus, BIG games, JAC games,"
    " JAC wins, JAC-ins, BIG's JACs left |\n"
    "# hit numbers | ms seed\n";

inline std::string TraceLine(std::uint64_t number, const TracedGame& game, const MachineState& judged,
                             std::uint32_t ms) {
  MachineState m = judged;
  if (m.TimerRunsOwed != 0) m.PayTimerRuns();  // the hit numbers and the seed as the next draw sees them
  const auto kind = [](GameKind k) { return k == GameKind::Jac ? 'J' : k == GameKind::BigSmallRole ? 'B' : 'N'; };
  const auto bonus = [](BonusKindValue b) { return "-SRB"[b]; };
  std::string line = std::to_string(number) + ' ' + kind(game.Kind) + bonus(game.Bonus) + " |";
  const auto add = [&line](std::int64_t value) { line += ' ' + std::to_string(value); };
  for (const std::int32_t pos : m.ReelPos) add(pos);
  line += " |";
  add(game.Bet);
  add(game.Paid);
  line += " | ";
  for (const Flag f : {m.FlagBig, m.FlagReg, m.FlagSingle, m.FlagCherry, m.FlagFruit, m.FlagJac, m.ChanceMode})
    line += static_cast<char>('0' + f);
  add(m.ChanceCount);
  line += " | ";
  line += bonus(m.BonusKind);
  for (const std::int32_t left : {m.BigGamesLeft, m.JacGamesLeft, m.JacWinsLeft, m.JacInsLeft, m.BigJacsLeft})
    add(left);
  line += " |";
  for (const std::int32_t hit : m.HitNumber) add(hit);
  line += " |";
  add(ms);
  char seed[16];
  std::snprintf(seed, sizeof seed, " %08x", static_cast<unsigned>(m.Seed));
  return line + seed;
}

}  // namespace velmora::test
