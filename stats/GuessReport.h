#pragma once
// What velmora-stats guess prints: the probability of each setting, as a table or JSON, with
// what the guess assumes.

#include <array>
#include <ostream>

#include "analysis/SettingGuess.h"
#include "machine/RuleConstants.h"
#include "stats/StatsOptions.h"

namespace velmora::stats {

void WriteGuess(std::ostream& out, Format format, const PeriodCounts& counts, const std::array<double, SettingCount>& p,
                const SettingRatesTable& rates);

}  // namespace velmora::stats
