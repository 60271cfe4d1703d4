/*
 * Turns the per-setting results of a run into text on a stream, in the layout that options.Output
 * selects. WriteReport is the dispatcher: the table, CSV and JSON writers first reduce the results
 * to Rows, which add derived rates and averages to each tally, while the rates layout is checked
 * and built by RatesTableOf and then printed by WriteRatesTable. Rows only point into the results,
 * so these must stay alive and unmoved while a report is written. A figure with nothing to divide
 * by travels as an empty optional, and each layout spells that in its own way.
 */
#include "stats/StatsReport.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

namespace velmora::stats {

namespace {

// The numbers of one setting, derived from its tally.
struct Row {
  int Setting = 0;  // 1..6, as players name them
  // Not owned: points at the Total inside the caller's SettingStats.
  const GameTally* Tally = nullptr;
  PayoutEstimate Payout;

  // "1 in x" per normal game.
  std::optional<double> OneIn(std::uint64_t count) const {
    // An event that never happened has no rate; the caller decides how to show that. Otherwise 4
    // BIGs in 1000 normal games give 250, read as 1/250.
    if (count == 0) return std::nullopt;
    return static_cast<double>(Tally->NormalGames) / static_cast<double>(count);
  }
  // Both operands become double before the division. Dividing the signed sum by the unsigned count
  // directly would turn a negative net into a huge positive number; this way -30 coins over 4
  // bonuses is -7.5.
  static std::optional<double> Average(std::int64_t sum, std::uint64_t count) {
    if (count == 0) return std::nullopt;
    return static_cast<double>(sum) / static_cast<double>(count);
  }
  // Divides by the bonuses that ended, not by those counted in Bigs, so this can be empty while
  // Bigs is above 0.
  std::optional<double> CoinsPerBig() const { return Average(Tally->BigNetCoins, Tally->BigsEnded); }
  std::optional<double> CoinsPerReg() const { return Average(Tally->RegNetCoins, Tally->RegsEnded); }
};

// The loop must bind by reference, since the address of r.Total is kept: a copy would leave each
// Row with a dangling pointer. Settings 0..5 become 1..6 here, so the writers that use Rows must
// not add 1 again.
std::vector<Row> RowsOf(const std::vector<SettingStats>& results) {
  std::vector<Row> rows;
  for (const auto& r : results) rows.push_back({r.Setting + 1, &r.Total, r.Payout});
  return rows;
}

std::string Fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

std::string Percent(double ratio) { return Fixed(ratio * 100.0, 2) + "%"; }

// The rate is left out when it is empty: 4 with 250 gives "4 (1/250.0)", 0 gives just "0".
std::string CountWithRate(std::uint64_t count, std::optional<double> oneIn) {
  std::string text = std::to_string(count);
  if (oneIn) text += " (1/" + Fixed(*oneIn, 1) + ")";
  return text;
}

std::string OrDash(std::optional<double> value, int decimals) { return value ? Fixed(*value, decimals) : "-"; }

// JSON has no notation for a missing number but null; a dash or an empty value would make the
// document unparsable.
std::string JsonNumber(std::optional<double> value, int decimals) { return value ? Fixed(*value, decimals) : "null"; }

// Takes the first setting's batch count to stand for the whole run.
std::uint64_t BatchesOf(const std::vector<SettingStats>& results) {
  return results.empty() ? 0 : results.front().Batches.size();
}

void WriteTable(std::ostream& out, const StatsOptions& o, const std::vector<SettingStats>& results) {
  const auto rows = RowsOf(results);
  std::vector<std::vector<std::string>> table;
  // Builds one line of the table: the label, then cell applied to each setting. The table runs
  // sideways, a figure per line and a setting per column, so every line has rows.size() + 1 cells.
  const auto add = [&](std::string label, auto cell) {
    std::vector<std::string> line{std::move(label)};
    for (const auto& r : rows) line.push_back(cell(r));
    table.push_back(std::move(line));
  };
  add("", [](const Row& r) { return "Setting " + std::to_string(r.Setting); });
  add("Lever pulls", [](const Row& r) { return std::to_string(r.Tally->LeverPulls); });
  add("Normal games", [](const Row& r) { return std::to_string(r.Tally->NormalGames); });
  add("BIG", [](const Row& r) { return CountWithRate(r.Tally->Bigs, r.OneIn(r.Tally->Bigs)); });
  add("REG", [](const Row& r) { return CountWithRate(r.Tally->Regs, r.OneIn(r.Tally->Regs)); });
  add("BIG + REG", [](const Row& r) {
    // The counts are added before the rate is taken, because 1/x rates do not add up: 4 BIGs and 3
    // REGs in 1000 games are 7 bonuses, 1/142.9.
    const std::uint64_t both = r.Tally->Bigs + r.Tally->Regs;
    return CountWithRate(both, r.OneIn(both));
  });
  add("Single bonus", [](const Row& r) { return CountWithRate(r.Tally->Singles, r.OneIn(r.Tally->Singles)); });
  add("Cherry wins", [](const Row& r) { return CountWithRate(r.Tally->CherryWins, r.OneIn(r.Tally->CherryWins)); });
  add("Fruit wins", [](const Row& r) { return CountWithRate(r.Tally->FruitWins, r.OneIn(r.Tally->FruitWins)); });
  add("Coins per BIG", [](const Row& r) { return OrDash(r.CoinsPerBig(), 1); });
  add("Coins per REG", [](const Row& r) { return OrDash(r.CoinsPerReg(), 1); });
  add("Coins in", [](const Row& r) { return std::to_string(r.Tally->CoinsIn); });
  add("Coins out", [](const Row& r) { return std::to_string(r.Tally->CoinsOut); });
  add("Payout ratio", [](const Row& r) { return Percent(r.Payout.Ratio); });
  add("95% interval", [](const Row& r) { return Percent(r.Payout.Low) + " - " + Percent(r.Payout.High); });

  // Starts at 3 so that narrow columns still get a proper Markdown delimiter. The widths have to
  // be final before write is called, as its padding is an unsigned subtraction that would wrap for
  // a cell wider than its column.
  std::vector<std::size_t> widths(table.front().size(), 3);
  for (const auto& line : table)
    for (std::size_t c = 0; c < line.size(); ++c) widths[c] = std::max(widths[c], line[c].size());
  const auto write = [&](const std::vector<std::string>& line) {
    out << '|';
    for (std::size_t c = 0; c < line.size(); ++c) {
      const std::string pad(widths[c] - line[c].size(), ' ');
      out << ' ' << (c == 0 ? line[c] + pad : pad + line[c]) << " |";
    }
    out << '\n';
  };
  out << "velmora-stats: " << o.Pulls << " lever pulls per setting, seed " << o.Seed << ", " << BatchesOf(results)
      << " batches each\n\n";
  write(table.front());
  out << '|';
  // The Markdown delimiter line. Each stretch is width + 2 characters, matching the space on
  // either side of a cell; the closing colon right-aligns the setting columns, as the padding does
  // in plain text.
  for (std::size_t c = 0; c < widths.size(); ++c)
    out << (c == 0 ? std::string(widths[c] + 2, '-') : std::string(widths[c] + 1, '-') + ":") << '|';
  out << '\n';
  for (std::size_t i = 1; i < table.size(); ++i) write(table[i]);
  out << "\nRates are 1 in x normal games. Coins per BIG and REG: paid minus bet over the bonus's own\n"
         "games, as the bonus history shows them. The payout ratio is coins out per coin in over all\n"
         "lever pulls; its 95% interval comes from the spread of the independent batches.\n";
}

void WriteCsv(std::ostream& out, const StatsOptions& o, const std::vector<SettingStats>& results) {
  // The names must stay in step with the order of the values streamed below; nothing checks one
  // against the other.
  out << "setting,lever_pulls,normal_games,big,big_one_in,reg,reg_one_in,single,single_one_in,cherry_wins,"
         "cherry_one_in,fruit_wins,fruit_one_in,coins_per_big,coins_per_reg,coins_in,coins_out,payout_ratio,"
         "payout_low,payout_high,payout_standard_error,batches,seed\n";
  // An undefined figure leaves its field empty but keeps its comma, so later columns do not shift.
  const auto blank = [](std::optional<double> v, int decimals) { return v ? Fixed(*v, decimals) : std::string(); };
  for (const auto& r : RowsOf(results)) {
    const GameTally& t = *r.Tally;
    out << r.Setting << ',' << t.LeverPulls << ',' << t.NormalGames << ',' << t.Bigs << ',' << blank(r.OneIn(t.Bigs), 3)
        << ',' << t.Regs << ',' << blank(r.OneIn(t.Regs), 3) << ',' << t.Singles << ','
        << blank(r.OneIn(t.Singles), 3) << ',' << t.CherryWins << ',' << blank(r.OneIn(t.CherryWins), 3) << ','
        << t.FruitWins << ',' << blank(r.OneIn(t.FruitWins), 3) << ',' << blank(r.CoinsPerBig(), 3) << ','
        << blank(r.CoinsPerReg(), 3) << ',' << t.CoinsIn << ',' << t.CoinsOut << ',' << Fixed(r.Payout.Ratio, 6)
        << ',' << Fixed(r.Payout.Low, 6) << ',' << Fixed(r.Payout.High, 6) << ','
        << Fixed(r.Payout.StandardError, 6) << ',' << r.Payout.Batches << ',' << o.Seed << '\n';
  }
}

void WriteJson(std::ostream& out, const StatsOptions& o, const std::vector<SettingStats>& results) {
  out << "{\n  \"lever_pulls_per_setting\": " << o.Pulls << ",\n  \"seed\": " << o.Seed
      << ",\n  \"batches\": " << BatchesOf(results) << ",\n  \"settings\": [";
  bool first = true;
  for (const auto& r : RowsOf(results)) {
    const GameTally& t = *r.Tally;
    // Ends with a comma, so another member must follow the last call; coins_per_big does.
    const auto count = [&](const char* name, std::uint64_t n) {
      out << "      \"" << name << "\": {\"count\": " << n << ", \"one_in\": " << JsonNumber(r.OneIn(n), 3) << "},\n";
    };
    // The separator goes before each object but the first, which leaves no trailing comma after
    // the last; JSON does not allow one.
    out << (first ? "\n" : ",\n") << "    {\n      \"setting\": " << r.Setting << ",\n      \"lever_pulls\": "
        << t.LeverPulls << ",\n      \"normal_games\": " << t.NormalGames << ",\n";
    count("big", t.Bigs);
    count("reg", t.Regs);
    count("single", t.Singles);
    count("cherry_wins", t.CherryWins);
    count("fruit_wins", t.FruitWins);
    out << "      \"coins_per_big\": " << JsonNumber(r.CoinsPerBig(), 3) << ",\n      \"coins_per_reg\": "
        << JsonNumber(r.CoinsPerReg(), 3) << ",\n      \"coins_in\": " << t.CoinsIn << ",\n      \"coins_out\": "
        << t.CoinsOut << ",\n      \"payout_ratio\": {\"value\": " << Fixed(r.Payout.Ratio, 6)
        << ", \"low\": " << Fixed(r.Payout.Low, 6) << ", \"high\": " << Fixed(r.Payout.High, 6)
        << ", \"standard_error\": " << Fixed(r.Payout.StandardError, 6) << ", \"confidence\": 0.95}\n    }";
    first = false;
  }
  out << "\n  ]\n}\n";
}

// Counts significant digits rather than decimals, which keeps small rates precise: 1/240 with 6
// digits is 0.00416667, where Fixed with 6 decimals gives 0.004167.
std::string Significant(double value, int digits) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
  return buffer;
}

// {rate, spread}: enough digits that the table reads back as it was written.
std::string RateCell(const CountRate& r) { return "{" + Significant(r.PerGame, 6) + ", " + Significant(r.Spread, 4) + "}"; }

}  // namespace

void WriteRatesTable(std::ostream& out, const SettingRatesTable& table) {
  // The output is C++ source: comment lines that repeat the pulls and seed as a command line, then
  // the initializer. A change to the order of the values here has to follow the member order of
  // the types it initializes.
  out << "// Each setting's rates per normal game, measured by the machine's own rules in auto play:\n"
         "//   velmora-stats --setting all --games "
      << table.PullsPerSetting << " --seed " << table.Seed
      << " --format rates\n"
         "// Each count is {rate per normal game, spread}; the spread is the variance of a period's\n"
         "// count over its mean (1 for a Poisson count), from the spread of the run's batches.\n"
         "// {lever pulls per setting, seed, {{\n"
         "//   {setting, normal games, BIG, REG, single bonus, cherry wins, payout ratio}, ...}}}\n";
  out << "{" << table.PullsPerSetting << ", " << table.Seed << ", {{\n";
  for (std::size_t i = 0; i < table.Settings.size(); ++i) {
    const SettingRates& r = table.Settings[i];
    // Setting is written as SettingRates holds it, without the + 1 that RowsOf applies.
    out << "    {" << r.Setting << ", " << r.NormalGames << ", " << RateCell(r.Big) << ", " << RateCell(r.Reg) << ", "
        << RateCell(r.Single) << ", " << RateCell(r.Cherry) << ", " << Fixed(r.Payout, 6) << "}"
        << (i + 1 < table.Settings.size() ? "," : "") << "\n";
  }
  out << "}}}\n";
}

SettingRatesTable RatesTableOf(const StatsOptions& options, const std::vector<SettingStats>& results) {
  SettingRatesTable table;
  // Checked before the loop, which indexes table.Settings by the position in results. A run of a
  // single setting, for instance, ends here.
  if (results.size() != table.Settings.size())
    throw std::invalid_argument("the rates table needs a run of all six settings");
  table.PullsPerSetting = options.Pulls;
  table.Seed = options.Seed;
  for (std::size_t i = 0; i < results.size(); ++i) {
    // Position and setting must agree, so results[2] has to be setting 2; a swapped or repeated
    // setting throws.
    if (results[i].Setting != static_cast<std::int32_t>(i))
      throw std::invalid_argument("the rates table needs the six settings in their order");
    table.Settings[i] = RatesOf(results[i]);
  }
  return table;
}

void WriteReport(std::ostream& out, const StatsOptions& options, const std::vector<SettingStats>& results) {
  switch (options.Output) {
    case Format::Table: WriteTable(out, options, results); break;
    case Format::Csv: WriteCsv(out, options, results); break;
    case Format::Json: WriteJson(out, options, results); break;
    // RatesTableOf runs before anything is written, so when it throws, out has received nothing.
    case Format::Rates: WriteRatesTable(out, RatesTableOf(options, results)); break;
  }
}

}  // namespace velmora::stats
