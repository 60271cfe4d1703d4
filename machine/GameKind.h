#pragma once
// Which game the machine plays: a normal game, a small-role game of a BIG or a JAC game. The
// bonus steps keep BigGame and JacGame from both being 1.

#include "machine/MachineState.h"

namespace velmora {

enum class GameKind { Normal, BigSmallRole, Jac };

inline GameKind KindOf(const MachineState& m) {
  if (m.JacGame == 1) return GameKind::Jac;
  if (m.BigGame == 1) return GameKind::BigSmallRole;
  return GameKind::Normal;
}
inline bool IsNormalGame(const MachineState& m) { return KindOf(m) == GameKind::Normal; }

}  // namespace velmora
