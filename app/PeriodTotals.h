#pragma once
// A player's totals over all periods and the running period's tally, as the data window shows
// them and the record keeps them.

#include "analysis/Statistics.h"
#include "menu/Members.h"

namespace velmora {

// The totals with a period's tally added, each held within the record numbers' limit; a
// hand-edited negative total starts over from 0.
PlayerTotals AddPeriod(const PlayerTotals& totals, const GameTally& period);

}  // namespace velmora
