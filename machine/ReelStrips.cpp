#include "machine/ReelStrips.h"

#include <array>
#include <cstring>

namespace velmora {

namespace {

using Window = std::array<std::int32_t, 7>;
// The seven cells in view for each window start, per reel: down the strip from the start,
// wrapping from index 0 to 20. Worked out once, as the reels stop thousands of times a second.
using WindowTable = std::array<std::array<Window, StripLength>, 3>;

constexpr WindowTable WindowsOf(const std::int32_t (&strips)[3][StripLength]) {
  WindowTable table{};
  for (int r = 0; r < 3; ++r)
    for (int start = 0; start < StripLength; ++start) {
      int index = start;
      for (auto& cell : table[r][start]) {
        cell = strips[r][index];
        index = index == 0 ? StripLength - 1 : index - 1;
      }
    }
  return table;
}

constexpr WindowTable SymbolWindows = WindowsOf(ReelStrip);
constexpr WindowTable JacWindows = WindowsOf(JacStrip);

// WindowStart for every position a reel takes (48 .. 1055), looked up.
constexpr auto WindowStarts = [] {
  std::array<std::uint8_t, StripPixels> starts{};
  for (std::int32_t pos = FirstReelPos; pos < FirstReelPos + StripPixels; ++pos)
    starts[static_cast<std::size_t>(pos - FirstReelPos)] = static_cast<std::uint8_t>(WindowStart(pos));
  return starts;
}();

void FillWindow(const std::array<Window, StripLength>& windows, std::int32_t reelPos, std::int32_t (&window)[7]) {
  std::memcpy(window, windows[static_cast<std::size_t>(WindowStartAt(reelPos))].data(), sizeof window);
}

}  // namespace

std::int32_t WindowStartAt(std::int32_t reelPos) {
  const auto offset = static_cast<std::uint32_t>(reelPos - FirstReelPos);
  return offset < StripPixels ? WindowStarts[offset] : WindowStart(reelPos);
}

void FillSymbolWindows(MachineState& m) {
  for (int r = 0; r < 3; ++r) FillWindow(SymbolWindows[r], m.ReelPos[r], m.SymbolWindow[r]);
}

void FillJacWindows(MachineState& m) {
  for (int r = 0; r < 3; ++r) FillWindow(JacWindows[r], m.ReelPos[r], m.JacWindow[r]);
}

void FillAllWindows(MachineState& m) {
  FillSymbolWindows(m);
  FillJacWindows(m);
}

}  // namespace velmora
