/*
 * Copies the play history out of its database, as CSV or as a backup, and returns a failure as
 * text. Both commands go through one helper that opens the store, turns away one that is absent or
 * unusable, and hands a usable one to the step it was given. The CSV step walks the players, each
 * player's periods and each period's bonuses, so bonus rows follow the row of their period.
 */
#include "history/HistoryExport.h"

#include <ctime>
#include <fstream>
#include <optional>

#include <filesystem>
#include <functional>

#include "machine/BonusKind.h"
#include "platform/Paths.h"

namespace velmora {

namespace {

constexpr const char* Header =
    "record,slot,name,period,practice,started,ended,setting,games,big,reg,single,coins_in,coins_out,"
    "final_difference,max_difference,min_difference,bonus,kind,start_game,games_before,paid,at";

std::string LocalTime(std::int64_t seconds) {
  const auto t = static_cast<std::time_t>(seconds);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", std::localtime(&t));
  return text;
}

const char* KindName(std::int32_t kind) {
  switch (kind) {
    case BonusBig:
      return "BIG";
    case BonusReg:
      return "REG";
    case BonusSingle:
      return "SINGLE";
    default:
      return "";
  }
}

// Runs what is asked of the history at path, which must be there and whole.
std::optional<std::string> WithHistory(const std::string& path, const std::function<void(const HistoryStore&)>& use) {
  // Checked before the store is constructed, so a path with no file never reaches it. With the
  // error code, a check that itself fails counts as no history instead of throwing.
  std::error_code error;
  if (!std::filesystem::exists(PathOf(path), error)) return path + ": no history yet (no play period has been kept)";
  try {
    const HistoryStore store(path);
    const HistoryOpening& opening = store.Opening();
    if (opening.State != HistoryOpening::Found::Usable)
      return path + ": " + opening.Reason + (opening.AsidePath.empty() ? "" : "; moved aside to " + opening.AsidePath);
    use(store);
  } catch (const std::exception& e) {
    return e.what();
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ExportHistoryFile(const std::string& historyPath, const std::string& target) {
  return WithHistory(historyPath, [&](const HistoryStore& store) {
    // Truncates the target only once the history has proved usable; until then an existing file
    // stays as it was.
    std::ofstream out(PathOf(target), std::ios::binary | std::ios::trunc);
    WriteHistoryCsv(store, out);
    // Pushes out buffered bytes first, so the one test below covers a failed open, write or flush.
    out.flush();
    if (!out) throw HistoryError(target + ": cannot be written");
  });
}

std::optional<std::string> BackUpHistoryFile(const std::string& historyPath, const std::string& target) {
  return WithHistory(historyPath, [&](const HistoryStore& store) { store.BackUpTo(target); });
}

std::string CsvQuoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

void WriteHistoryCsv(const HistoryStore& store, std::ostream& out) {
  out << "\xEF\xBB\xBF" << Header << "\r\n";
  for (const HistoryPlayer& player : store.Players()) {
    const std::string who = std::to_string(player.Slot + 1) + "," + CsvQuoted(player.Name) + ",";
    for (const PeriodEntry& p : store.Periods(player)) {
      const PeriodFigures& f = p.Figures;
      out << "period," << who << p.Id << "," << (p.Practice ? 1 : 0) << "," << CsvQuoted(LocalTime(p.StartedAt)) << ","
          << (p.EndedAt ? CsvQuoted(LocalTime(*p.EndedAt)) : "") << ","
          << (p.Setting ? std::to_string(*p.Setting + 1) : "") << "," << f.Games << "," << f.Bigs << "," << f.Regs
          << "," << f.Singles << "," << f.CoinsIn << "," << f.CoinsOut << "," << f.FinalDiff << "," << f.MaxDiff << ","
          << f.MinDiff << ",,,,,,\r\n";
      // Bonus numbers restart at 1 in each period.
      std::int64_t seq = 0;
      for (const BonusEntry& b : store.Bonuses(p.Id)) {
        // The run of commas skips the 13 columns from practice to min_difference, which puts the
        // bonus number in column 18 of 23.
        out << "bonus," << who << p.Id << ",,,,,,,,,,,,,," << ++seq << "," << KindName(b.Kind) << "," << b.StartGame
            << "," << b.GamesBefore << "," << b.Paid << "," << CsvQuoted(LocalTime(b.At)) << "\r\n";
      }
    }
  }
}

}  // namespace velmora
