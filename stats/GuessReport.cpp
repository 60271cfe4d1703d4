/*
 * Prints the result of a setting guess to a stream, either as a table for people or as one JSON
 * object. WriteGuess picks the writer, and both get the same counts, probabilities, rates and
 * optional prior. The writers turn numbers into text through the small helpers and close with the
 * same sentence of assumptions. Expected payout and coins are worked out while printing, and just
 * when a prior was given.
 */
#include "stats/GuessReport.h"

#include <cstdio>
#include <string>

namespace velmora::stats {

namespace {

// Takes a fraction, not a percentage: 0.5 gives "50.0%".
std::string Percent(double p) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", p * 100);
  return text;
}

// Six decimals, so 0.25 gives "0.250000". WriteJson also uses it for the payout and the coins,
// which need not lie between 0 and 1.
std::string Probability(double p) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", p);
  return text;
}

// The sign is written for gains too: 120 gives "+120" and -45.2 gives "-45".
std::string Signed(double coins) {
  char text[32];
  std::snprintf(text, sizeof text, "%+.0f", coins);
  return text;
}

std::string PriorText(const std::optional<SettingPrior>& prior) {
  if (!prior) return "a uniform prior over the six settings";
  std::string text = "a prior of";
  for (std::size_t s = 0; s < prior->Weights.size(); ++s)
    text += (s ? ", " : " ") + Percent(prior->Weights[s]) + " for setting " + std::to_string(s + 1);
  return text;
}

// WriteJson puts this sentence into a JSON string without escaping it, so its wording must stay
// free of double quotes, backslashes and line breaks.
std::string Assumption(const SettingRatesTable& rates, const std::optional<SettingPrior>& prior) {
  return "Assumes " + PriorText(prior) + ", the machine's measured rates (" +
         std::to_string(rates.PullsPerSetting) + " lever pulls per setting, seed " + std::to_string(rates.Seed) +
         ") and counts from normal games only.";
}

void WriteTable(std::ostream& out, const PeriodCounts& c, const std::array<double, SettingCount>& p,
                const SettingRatesTable& rates, const std::optional<SettingPrior>& prior) {
  out << "velmora-stats guess: " << c.NormalGames << " normal games, " << c.Big << " BIG, " << c.Reg << " REG, "
      << c.Single << " single bonus";
  if (c.HasCherry) out << ", " << c.Cherry << " cherry wins";
  out << "\n\n| Setting | Probability |\n|---------|------------:|\n";
  for (std::size_t s = 0; s < p.size(); ++s) {
    // Formatted first because the padding depends on its length: "12.5%" has 5 characters and gets
    // 6 spaces to fill the 11. A cell longer than 11 would make the unsigned subtraction wrap; a
    // probability of at most 1 gives 6 characters at the most.
    const std::string cell = Percent(p[s]);
    out << "| " << s + 1 << "       | " << std::string(11 - cell.size(), ' ') << cell << " |\n";
  }
  if (prior)
    out << "\nExpected payout ratio: " << Percent(ExpectedPayout(p, rates)) << "\nExpected coins over the next "
        << ExpectedCoinsGames << " games: " << Signed(ExpectedCoins(p, rates)) << " (" << GameBet << " coins a game)\n";
  out << '\n' << Assumption(rates, prior) << '\n';
}

void WriteJson(std::ostream& out, const PeriodCounts& c, const std::array<double, SettingCount>& p,
               const SettingRatesTable& rates, const std::optional<SettingPrior>& prior) {
  // Cherry wins that were not counted become null, which a reader can tell from a counted 0; the
  // table leaves them out instead.
  out << "{\n  \"normal_games\": " << c.NormalGames << ",\n  \"big\": " << c.Big << ",\n  \"reg\": " << c.Reg
      << ",\n  \"single\": " << c.Single << ",\n  \"cherry_wins\": " << (c.HasCherry ? std::to_string(c.Cherry) : "null")
      << ",\n  \"probabilities\": [";
  for (std::size_t s = 0; s < p.size(); ++s)
    out << (s ? ", " : "") << "{\"setting\": " << s + 1 << ", \"probability\": " << Probability(p[s]) << "}";
  out << "],\n";
  if (prior) {
    out << "  \"prior\": [";
    for (std::size_t s = 0; s < prior->Weights.size(); ++s) out << (s ? ", " : "") << Probability(prior->Weights[s]);
    out << "],\n  \"expected_payout\": " << Probability(ExpectedPayout(p, rates)) << ",\n  \"expected_coins\": {\"games\": "
        << ExpectedCoinsGames << ", \"coins_a_game\": " << GameBet << ", \"coins\": " << Probability(ExpectedCoins(p, rates))
        << "},\n";
  }
  out << "  \"assumes\": \"" << Assumption(rates, prior) << "\"\n}\n";
}

}  // namespace

void WriteGuess(std::ostream& out, Format format, const PeriodCounts& counts, const std::array<double, SettingCount>& p,
                const SettingRatesTable& rates, const std::optional<SettingPrior>& prior) {
  if (format == Format::Json)
    WriteJson(out, counts, p, rates, prior);
  else
    WriteTable(out, counts, p, rates, prior);
}

}  // namespace velmora::stats
