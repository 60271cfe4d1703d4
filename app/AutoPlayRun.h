#pragma once
// Auto play for a while: a run of the machine's auto play that ends by itself, after a number
// of judged games or when the next BIG or REG starts.

#include <array>
#include <optional>

#include "players/HeadlessPlayer.h"

namespace velmora {

class AutoPlayRun {
 public:
  // The lengths the popup menu offers, in judged games.
  static constexpr std::array<int, 3> Lengths = {100, 500, 1000};

  static AutoPlayRun ForGames(int games) { return AutoPlayRun(games); }
  static AutoPlayRun UntilNextBonus() { return AutoPlayRun(std::nullopt); }

  // Counts a judged game of the run: whether the run ends with it.
  bool EndsWith(const GameRecord& game);

 private:
  explicit AutoPlayRun(std::optional<int> games) : gamesLeft_(games) {}
  std::optional<int> gamesLeft_;  // none: until a bonus starts
};

}  // namespace velmora
