#pragma once
// What the bet and the bonus rules let the tally of one batch hold, whatever its setting and
// its length: a batch is a machine of its own, begins with a normal game and may end in the
// middle of a bonus. Its games are told apart by their bets (a JAC game bets one coin, every
// other game three), and each kind is bound by the bonuses that played it: a merge of batch
// files refuses a tally outside these bounds, which no game of the machine can leave.

#include <optional>
#include <string>

#include "analysis/Statistics.h"

namespace velmora::stats {

// What no batch can make of the tally's counts, naming the counts as a batch file does;
// nothing when a batch can make them.
std::optional<std::string> ImpossibleCounts(const GameTally& t);

}  // namespace velmora::stats
