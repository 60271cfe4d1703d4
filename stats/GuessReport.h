#pragma once
// What velmora-stats guess prints: the probability of each setting, as a table or JSON, with
// what the guess assumes; given a prior, also that prior and the payout and coins to expect
// under the guess (behind the option, so the report without it stays as it was).

#include <array>
#include <optional>
#include <ostream>

#include "analysis/SettingGuess.h"
#include "machine/RuleConstants.h"
#include "stats/StatsOptions.h"

namespace velmora::stats {

void WriteGuess(std::ostream& out, Format format, const PeriodCounts& counts, const std::array<double, SettingCount>& p,
                const SettingRatesTable& rates, const std::optional<SettingPrior>& prior = std::nullopt);

}  // namespace velmora::stats
