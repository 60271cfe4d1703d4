#pragma once
// The history out of the program: every player's periods and bonuses as CSV, and a whole copy
// of the database through SQLite's backup API.

#include <optional>
#include <ostream>
#include <string>

#include "history/HistoryStore.h"

namespace velmora {

// The CSV's columns, one header row first. A period row ("period") fills the player, period
// and figures columns; a bonus row ("bonus") the player, its period and the bonus columns.
// Times are local, "YYYY-MM-DD HH:MM:SS"; a period in play when the program stopped has no
// end, a period's setting is 1..6. Every text field is quoted (RFC 4180), UTF-8 with a byte
// order mark so that spreadsheet programs read the Japanese names.
void WriteHistoryCsv(const HistoryStore& store, std::ostream& out);

// The command line's export and backup of the database at historyPath into the file at
// target: nothing when done, else what went wrong. The program need not be stopped for either.
std::optional<std::string> ExportHistoryFile(const std::string& historyPath, const std::string& target);
std::optional<std::string> BackUpHistoryFile(const std::string& historyPath, const std::string& target);

// One field as CSV writes it: in quotes, a quote doubled.
std::string CsvQuoted(const std::string& text);

}  // namespace velmora
