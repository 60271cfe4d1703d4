#pragma once
// The bonus kinds: what runs (MachineState::BonusKind), what ended in a judgement and which
// mark a bonus history row shows.

#include <cstdint>

namespace velmora {

// The values MachineState::BonusKind holds.
enum BonusKindValue : std::int32_t { BonusNone = 0, BonusSingle = 1, BonusReg = 2, BonusBig = 3 };

// The bonuses a player waits for ("the next bonus" of auto play's runs and of fast-forward):
// a BIG or a REG; a single bonus comes too often to wait for.
constexpr bool IsBigOrReg(BonusKindValue kind) { return kind == BonusBig || kind == BonusReg; }

// Only a BIG or a REG writes a row in the bonus history; a single bonus writes none.
constexpr bool HasHistoryRow(BonusKindValue kind) { return IsBigOrReg(kind); }

// The mark a history row shows, as the history draws it: 0 the B of a BIG, 1 the R of a REG,
// -1 none. The one place the history's numbering meets the bonus kind.
constexpr std::int32_t HistoryMarkOf(BonusKindValue kind) {
  if (kind == BonusBig) return 0;
  if (kind == BonusReg) return 1;
  return -1;
}

}  // namespace velmora
