#pragma once
// What velmora-stats prints: a table (Markdown, so it pastes into docs/statistics.md as it is), CSV
// or JSON, one setting per column or row.

#include <ostream>
#include <vector>

#include "analysis/SettingRates.h"
#include "analysis/Statistics.h"
#include "stats/StatsOptions.h"

namespace velmora::stats {

// The rates table as analysis/SettingRates.inc holds it: a C++ initializer of SettingRatesTable.
void WriteRatesTable(std::ostream& out, const SettingRatesTable& table);
// The table of a run of all six settings, in their order; throws std::invalid_argument otherwise.
SettingRatesTable RatesTableOf(const StatsOptions& options, const std::vector<SettingStats>& results);

void WriteReport(std::ostream& out, const StatsOptions& options, const std::vector<SettingStats>& results);

}  // namespace velmora::stats
