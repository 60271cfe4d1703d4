#include "stats/GuessReport.h"

#include <cstdio>
#include <string>

namespace velmora::stats {

namespace {

std::string Percent(double p) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", p * 100);
  return text;
}

std::string Probability(double p) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", p);
  return text;
}

std::string Assumption(const SettingRatesTable& rates) {
  return "Assumes a uniform prior over the six settings, the machine's measured rates (" +
         std::to_string(rates.PullsPerSetting) + " lever pulls per setting, seed " + std::to_string(rates.Seed) +
         ") and counts from normal games only.";
}

void WriteTable(std::ostream& out, const PeriodCounts& c, const std::array<double, SettingCount>& p,
                const SettingRatesTable& rates) {
  out << "velmora-stats guess: " << c.NormalGames << " normal games, " << c.Big << " BIG, " << c.Reg << " REG, "
      << c.Single << " single bonus";
  if (c.HasCherry) out << ", " << c.Cherry << " cherry wins";
  out << "\n\n| Setting | Probability |\n|---------|------------:|\n";
  for (std::size_t s = 0; s < p.size(); ++s) {
    const std::string cell = Percent(p[s]);
    out << "| " << s + 1 << "       | " << std::string(11 - cell.size(), ' ') << cell << " |\n";
  }
  out << '\n' << Assumption(rates) << '\n';
}

void WriteJson(std::ostream& out, const PeriodCounts& c, const std::array<double, SettingCount>& p,
               const SettingRatesTable& rates) {
  out << "{\n  \"normal_games\": " << c.NormalGames << ",\n  \"big\": " << c.Big << ",\n  \"reg\": " << c.Reg
      << ",\n  \"single\": " << c.Single << ",\n  \"cherry_wins\": " << (c.HasCherry ? std::to_string(c.Cherry) : "null")
      << ",\n  \"probabilities\": [";
  for (std::size_t s = 0; s < p.size(); ++s)
    out << (s ? ", " : "") << "{\"setting\": " << s + 1 << ", \"probability\": " << Probability(p[s]) << "}";
  out << "],\n  \"assumes\": \"" << Assumption(rates) << "\"\n}\n";
}

}  // namespace

void WriteGuess(std::ostream& out, Format format, const PeriodCounts& counts, const std::array<double, SettingCount>& p,
                const SettingRatesTable& rates) {
  if (format == Format::Json)
    WriteJson(out, counts, p, rates);
  else
    WriteTable(out, counts, p, rates);
}

}  // namespace velmora::stats
