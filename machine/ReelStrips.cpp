/*
 * Turns reel positions into the seven symbols and JAC marks in view by copying rows of the
 * precomputed tables, so ReelPos must be settled before a fill.
 */
#include "machine/ReelStrips.h"

#include <array>
#include <cstring>

namespace velmora {

namespace {

// WindowStart for every position a reel takes (48 .. 1055), looked up.
constexpr auto WindowStarts = [] {
  std::array<std::uint8_t, StripPixels> starts{};
  for (std::int32_t pos = FirstReelPos; pos < FirstReelPos + StripPixels; ++pos)
    starts[static_cast<std::size_t>(pos - FirstReelPos)] = static_cast<std::uint8_t>(WindowStart(pos));
  return starts;
}();

void FillWindow(const std::array<Window, StripLength>& windows, std::int32_t reelPos,
                std::int32_t (&window)[WindowLength]) {
  // The parameter is a reference to an array, so sizeof covers all seven cells, not a pointer.
  std::memcpy(window, windows[static_cast<std::size_t>(WindowStartAt(reelPos))].data(), sizeof window);
}

}  // namespace

std::int32_t WindowStartAt(std::int32_t reelPos) {
  // A position below 48 wraps to a huge unsigned offset, so one comparison catches both ends; 1008
  // gives offset 960 and start (20 + 2) % 21 = 1.
  const auto offset = static_cast<std::uint32_t>(reelPos - FirstReelPos);
  return offset < StripPixels ? WindowStarts[offset] : WindowStart(reelPos);
}

void FillSymbolWindows(MachineState& m) {
  for (int r = 0; r < ReelCount; ++r) FillWindow(SymbolWindows[r], m.ReelPos[r], m.SymbolWindow[r]);
}

void FillJacWindows(MachineState& m) {
  for (int r = 0; r < ReelCount; ++r) FillWindow(JacWindows[r], m.ReelPos[r], m.JacWindow[r]);
}

void FillAllWindows(MachineState& m) {
  FillSymbolWindows(m);
  FillJacWindows(m);
}

}  // namespace velmora
