// velmora-stats guess: the counts it reads, with or without cherry wins, and what it prints.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "stats/GuessReport.h"
#include "stats/StatsOptions.h"

namespace velmora::stats {
namespace {

// Runs whole argument lists through ParseOptions and compares each field of the period by itself,
// so that a failure tells which count was misread.
TEST(GuessCommand, ReadsThePeriodsCounts) {
  struct Case {
    std::vector<std::string> Args;
    PeriodCounts Expected;
    Format Output;
  };
  // PeriodCounts lists normal games, BIG, REG, single, cherry and whether cherry was given. The
  // cases mix "--big 12" with "--big=0", change the order of the options and read 8k as 8,000.
  // "--cherry=0" sets HasCherry and a missing --cherry does not, though the count is 0 both times.
  const Case cases[] = {
      {{"guess", "--games", "3000", "--big", "12", "--reg", "10", "--single", "110"}, {3000, 12, 10, 110, 0, false},
       Format::Table},
      {{"guess", "--games=8k", "--single=0", "--reg=0", "--big=0", "--cherry=0"}, {8000, 0, 0, 0, 0, true},
       Format::Table},
      {{"guess", "--cherry", "9", "--games", "100", "--big", "0", "--reg", "0", "--single", "0", "--format", "json"},
       {100, 0, 0, 0, 9, true}, Format::Json},
  };
  for (const auto& c : cases) {
    const auto& args = c.Args;
    const PeriodCounts& expected = c.Expected;
    const StatsOptions o = ParseOptions(args, 4);
    // Two arguments are enough to tell the cases apart in a failure message; every case has at
    // least three, so the indexes are valid.
    const std::string line = args[1] + " " + args[2] + " ...";
    EXPECT_EQ(o.Do, Action::Guess) << line;
    EXPECT_EQ(o.Period.NormalGames, expected.NormalGames) << line;
    EXPECT_EQ(o.Period.Big, expected.Big) << line;
    EXPECT_EQ(o.Period.Reg, expected.Reg) << line;
    EXPECT_EQ(o.Period.Single, expected.Single) << line;
    EXPECT_EQ(o.Period.HasCherry, expected.HasCherry) << line;
    EXPECT_EQ(o.Period.Cherry, expected.Cherry) << line;
    EXPECT_EQ(o.Output, c.Output) << line;
  }
  // Help is accepted without the counts.
  EXPECT_EQ(ParseOptions({"guess", "--help"}, 4).Do, Action::Help);
}

TEST(GuessCommand, PrintsEachSettingsProbabilityAndWhatItAssumes) {
  const PeriodCounts counts{3000, 12, 10, 110, 14, true};
  // The probabilities add up to 1, with index 0 for setting 1. They are handed to WriteGuess, so
  // the expected rows depend on its formatting and not on the guess itself.
  const std::array<double, 6> p{0.05, 0.1, 0.15, 0.2, 0.2, 0.3};
  std::ostringstream table, json;
  WriteGuess(table, Format::Table, counts, p, MeasuredSettingRates());
  WriteGuess(json, Format::Json, counts, p, MeasuredSettingRates());
  for (const char* row : {"| 1       |        5.0% |", "| 4       |       20.0% |", "| 6       |       30.0% |"})
    EXPECT_NE(table.str().find(row), std::string::npos) << row << " in\n" << table.str();
  EXPECT_NE(table.str().find("3000 normal games, 12 BIG, 10 REG, 110 single bonus, 14 cherry wins"), std::string::npos)
      << table.str();
  // Both formats have to state the prior, since the probabilities depend on it.
  for (const std::string& text : {table.str(), json.str()})
    EXPECT_NE(text.find("uniform prior"), std::string::npos) << text;
  // JSON gives the fraction with six decimals, where the table shows 30.0%.
  EXPECT_NE(json.str().find("{\"setting\": 6, \"probability\": 0.300000}"), std::string::npos) << json.str();
  EXPECT_NE(json.str().find("\"cherry_wins\": 14"), std::string::npos) << json.str();

  std::ostringstream without;
  // With HasCherry false the 0 before it must come out as null: cherry wins that were not counted
  // are not the same as none seen.
  WriteGuess(without, Format::Json, {3000, 12, 10, 110, 0, false}, p, MeasuredSettingRates());
  EXPECT_NE(without.str().find("\"cherry_wins\": null"), std::string::npos) << without.str();
}

}  // namespace
}  // namespace velmora::stats
