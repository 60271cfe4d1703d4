#pragma once
// Fast-forward in practice: the games played at the headless player's fast pace from the machine
// window's state, in the machine's auto play, and handed back to the window as if it had played
// them frame by frame: the machine state, the counters, the bonus history, the coin graph, the
// lamp timers and the period's tally.

#include <array>
#include <cstdint>
#include <optional>

namespace velmora {

// How far a fast-forward goes: so many games, or to the start of the next BIG or REG (and never
// more than FastForwardMostGames games).
struct FastForwardGoal {
  std::optional<std::int32_t> Games;  // none: to the next bonus
};
inline constexpr std::array<std::int32_t, 4> FastForwardGameCounts{100, 1000, 10000, 100000};
inline constexpr std::int32_t FastForwardMostGames = FastForwardGameCounts.back();

// Where it stopped: its games played, a BIG or REG started, Esc, or the period came to its game
// over or a goal (which the window then carries out as after any game).
enum class FastForwardEnd { Played, BonusStarted, Stopped, GameOver, Goal };

struct FastForwardResult {
  FastForwardEnd End = FastForwardEnd::Played;
  std::uint64_t Games = 0;
};

// What the machine window keeps of it between frames.
struct FastForwardControl {
  std::optional<FastForwardGoal> Asked;  // it starts once the game on the reels is judged
  bool Running = false;
  bool StopAsked = false;       // Esc while it runs: it stops after the game on the reels
  bool CloseAsked = false;      // the program's end, asked while it ran
  bool AutoPlayAfter = false;   // auto play was on when it was asked, and goes on after it
  std::optional<FastForwardResult> Last;
};

}  // namespace velmora
