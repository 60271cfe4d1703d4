#pragma once
// What the machine window keeps for itself beside the game: the window button and the drag,
// the bonus history's rows, the lamps' blink phases and the coin graph's pen (its width is one
// of the player's options, MachineWindowOptions). No rule reads any of it, and a headless
// player has none of it.

#include <cstdint>

#include "machine/MachineState.h"

namespace velmora {

struct MachineWindowState {
  // Input: the window button (and the V key) up and ready, the drag of the window and the
  // client point where it began.
  Flag WindowKeyUp = 1;
  Flag Dragging = 0;
  std::int32_t DragX = 0, DragY = 0;

  // The bonus history: it holds a row, and the row being written.
  Flag HistoryRowOpen = 0;
  std::int32_t HistoryRow = 0;

  // The blink phases of the RedLamp and BCount timers.
  Flag RedLampPhase = 0;
  Flag BCountPhase = 0;

  // The coin graph: normal games since its last point, the last point drawn and the one being
  // drawn. Never reset: a period's first stroke starts where the last period's ended.
  std::int32_t GraphTick = 0;
  std::int32_t GraphPrevX = 0, GraphPrevY = 88;
  std::int32_t GraphX = 0, GraphY = 88;

  bool operator==(const MachineWindowState&) const = default;
};

}  // namespace velmora
