// velmora-stats guess: the counts it reads, with or without cherry wins, and what it prints.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

#include "stats/GuessReport.h"
#include "stats/StatsOptions.h"

namespace velmora::stats {
namespace {

// A hall that rarely sets 5 and 6.
constexpr SettingOdds RareHighSettings{4, 4, 4, 4, 1, 1};

// The rows differ in how the same options are written: value as the next argument or after an
// equals sign, options in a different order, and a k suffix that multiplies by a thousand, so 8k
// must arrive as 8000.
TEST(GuessCommand, ReadsThePeriodsCounts) {
  struct Case {
    std::vector<std::string> Args;
    PeriodCounts Expected;
    // The first two rows give no --format and expect Table, which pins the default.
    Format Output;
  };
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
    const std::string line = args[1] + " " + args[2] + " ...";
    EXPECT_EQ(o.Do, Action::Guess) << line;
    EXPECT_EQ(o.Period.NormalGames, expected.NormalGames) << line;
    EXPECT_EQ(o.Period.Big, expected.Big) << line;
    EXPECT_EQ(o.Period.Reg, expected.Reg) << line;
    EXPECT_EQ(o.Period.Single, expected.Single) << line;
    // The count alone cannot tell an omitted --cherry from --cherry=0, since the first two rows
    // both expect 0. The flag carries the difference: false in the first row, true in the second.
    EXPECT_EQ(o.Period.HasCherry, expected.HasCherry) << line;
    EXPECT_EQ(o.Period.Cherry, expected.Cherry) << line;
    EXPECT_EQ(o.Output, c.Output) << line;
  }
  // Help is taken even though none of the counts are given.
  EXPECT_EQ(ParseOptions({"guess", "--help"}, 4).Do, Action::Help);
}

// The probabilities are handed in rather than computed from the counts, so this test depends on
// the printing alone.
TEST(GuessCommand, PrintsEachSettingsProbabilityAndWhatItAssumes) {
  const PeriodCounts counts{3000, 12, 10, 110, 14, true};
  const std::array<double, 6> p{0.05, 0.1, 0.15, 0.2, 0.2, 0.3};
  std::ostringstream table, json;
  WriteGuess(table, Format::Table, counts, p, MeasuredSettingRates());
  WriteGuess(json, Format::Json, counts, p, MeasuredSettingRates());
  // The match includes the padding, so a change of column width fails here. The fraction 0.05 must
  // appear as 5.0%, with one decimal.
  for (const char* row : {"| 1       |        5.0% |", "| 4       |       20.0% |", "| 6       |       30.0% |"})
    EXPECT_NE(table.str().find(row), std::string::npos) << row << " in\n" << table.str();
  EXPECT_NE(table.str().find("3000 normal games, 12 BIG, 10 REG, 110 single bonus, 14 cherry wins"), std::string::npos)
      << table.str();
  for (const std::string& text : {table.str(), json.str()})
    EXPECT_NE(text.find("uniform prior"), std::string::npos) << text;
  // JSON keeps the probability as a fraction with six decimals, where the table shows a
  // percentage.
  EXPECT_NE(json.str().find("{\"setting\": 6, \"probability\": 0.300000}"), std::string::npos) << json.str();
  EXPECT_NE(json.str().find("\"cherry_wins\": 14"), std::string::npos) << json.str();

  std::ostringstream without;
  // With the flag false the count must be printed as null, not as the 0 held in the struct, so
  // that a reader can tell unknown from none.
  WriteGuess(without, Format::Json, {3000, 12, 10, 110, 0, false}, p, MeasuredSettingRates());
  EXPECT_NE(without.str().find("\"cherry_wins\": null"), std::string::npos) << without.str();
}

TEST(GuessCommand, ReadsThePriorAsSixWeights) {
  const std::vector<std::string> counts{"guess", "--games", "100", "--big", "0", "--reg", "0", "--single", "0"};
  // Each call extends its own copy of the arguments, so a command line never carries the --prior
  // of an earlier call.
  const auto withPrior = [&](const std::string& prior) {
    std::vector<std::string> args = counts;
    args.push_back("--prior=" + prior);
    return ParseOptions(args, 4);
  };
  EXPECT_FALSE(ParseOptions(counts, 4).Prior.has_value());
  EXPECT_EQ(withPrior("4,4,4,4,1,1").Prior, SettingPrior::Of(RareHighSettings));
  // Only the proportions matter: 0.5 and 1.5 out of 2 give the same shares as 1 and 3 out of 4,
  // namely 0.25 and 0.75.
  EXPECT_EQ(withPrior("0,0,0.5,0,0,1.5").Prior, SettingPrior::Of({0, 0, 1, 0, 0, 3}));
  EXPECT_TRUE(withPrior("3,3,3,3,3,3").Prior->IsEqual());
  // Refusals name the problem; the command-line test checks their exit status.
  const std::pair<const char*, const char*> refused[] = {
      {"", "setting 1 is \"\""},          {"1,1,1,1,1,", "setting 6 is \"\""},
      {"1,1,1,1,1", "not 5"},              {"1,1,1,1,1,1,1", "not more"},
      {"1,1,nan,1,1,1", "setting 3"},      {"1,1,1,1,inf,1", "setting 5"},
      {"1,1,1,1,1, 1", "setting 6"},       {"0,0,0,0,0,0", "all 0"},
      {"1e308,1e308,0,0,0,0", "too large"}, {"-0.5,1,1,1,1,1", "setting 1 is \"-0.5\""},
  };
  // An empty text counts as one empty weight, so it is refused at setting 1, and a trailing comma
  // leaves an empty sixth. The two weights of 1e308 are each finite, but their sum exceeds the
  // largest double.
  for (const auto& [prior, message] : refused) {
    try {
      withPrior(prior);
      // This records the failure and lets the loop go on to the remaining rows. An exception of a
      // type other than invalid_argument is not caught here and ends the test.
      ADD_FAILURE() << prior << " was taken";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << prior << ": " << e.what();
      // Searching backwards from position 0 can match only at the very start, so this checks that
      // the message begins with the option's name.
      EXPECT_EQ(std::string(e.what()).rfind("--prior", 0), 0u) << e.what();
    }
  }
}

TEST(GuessCommand, WithAPriorPrintsItAndTheExpectedPayoutAndCoins) {
  const PeriodCounts counts{3000, 12, 10, 110, 14, true};
  const SettingPrior prior = SettingPrior::Of(RareHighSettings);
  // The same prior goes into the probabilities and into WriteGuess below. The report receives the
  // two separately, so they have to agree for its text to describe its numbers.
  const SettingOdds p = SettingProbabilities(counts, prior);
  std::ostringstream table, json;
  WriteGuess(table, Format::Table, counts, p, MeasuredSettingRates(), prior);
  WriteGuess(json, Format::Json, counts, p, MeasuredSettingRates(), prior);
  char payout[64], coins[96], jsonPayout[64], jsonCoins[128];
  // The expected texts are built from ExpectedPayout and ExpectedCoins themselves. The test
  // therefore checks wording, rounding and sign, not whether those two functions compute the right
  // figures.
  std::snprintf(payout, sizeof payout, "Expected payout ratio: %.1f%%", 100 * ExpectedPayout(p));
  std::snprintf(coins, sizeof coins, "next 1000 games: %+.0f (3 coins a game)", ExpectedCoins(p));
  std::snprintf(jsonPayout, sizeof jsonPayout, "\"expected_payout\": %.6f,", ExpectedPayout(p));
  std::snprintf(jsonCoins, sizeof jsonCoins, "\"expected_coins\": {\"games\": 1000, \"coins_a_game\": 3, \"coins\": %.6f}",
                ExpectedCoins(p));
  // The weights add up to 18, so 4 becomes 4/18, or 22.2%, and 1 becomes 1/18, or 5.6%. The JSON
  // below shows the same shares as fractions.
  for (const std::string line : {std::string(payout), std::string(coins), std::string("a prior of 22.2% for setting 1"), std::string("5.6% for setting 6")})
    EXPECT_NE(table.str().find(line), std::string::npos) << line << " in\n" << table.str();
  for (const std::string line : {std::string(jsonPayout), std::string(jsonCoins), std::string( "\"prior\": [0.222222, 0.222222, 0.222222, 0.222222, 0.055556, 0.055556]")})
    EXPECT_NE(json.str().find(line), std::string::npos) << line << " in\n" << json.str();
  // Without a prior the report is as it was: no expectations, the uniform prior named.
  std::ostringstream plain;
  WriteGuess(plain, Format::Json, counts, SettingProbabilities(counts), MeasuredSettingRates());
  // The bare word covers both keys checked above, expected_payout and expected_coins.
  EXPECT_EQ(plain.str().find("expected"), std::string::npos) << plain.str();
}

}  // namespace
}  // namespace velmora::stats
