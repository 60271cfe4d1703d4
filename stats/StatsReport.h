#pragma once
// What velmora-stats prints: a table (Markdown, so it pastes into the README as it is), CSV
// or JSON, one setting per column or row.

#include <ostream>
#include <vector>

#include "rules/Statistics.h"
#include "stats/StatsOptions.h"

namespace velmora::stats {

void WriteReport(std::ostream& out, const StatsOptions& options, const std::vector<SettingStats>& results);

}  // namespace velmora::stats
