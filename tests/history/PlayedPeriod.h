#pragma once
// A period for the history's tests: the headless player at its fast pace on a setting, its
// games written through a recorder.

#include <cstdint>

#include "history/HistoryRecorder.h"

namespace velmora::test {

// The setting also moves the start's second, so that each setting's period is a game of its own;
// odd settings are played as practice. A period not ended is left in play.
inline void Play(HistoryRecorder& recorder, const HistoryPlayer& who, std::int32_t setting, std::uint64_t games,
                 bool end = true) {
  HeadlessOptions options;
  options.Pace = HeadlessPace::Fast;
  options.Setting = setting;
  options.Start.Seconds += setting;
  HeadlessPlayer player(options);
  recorder.BeginPeriod(who, setting % 2 == 1);
  player.Play(games, &recorder);
  if (end) recorder.EndPeriod(setting);
}

}  // namespace velmora::test
