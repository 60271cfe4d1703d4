#pragma once
// Puts standing reels where they show a wanted picture. A View is the nine visible cells as
// the symbol windows give them for three reel positions; ShowReels tries every combination of
// standing positions (in a fixed order) and keeps the first whose View the caller accepts.

#include <array>
#include <functional>

#include "machine/MachineState.h"
#include "machine/ReelStrips.h"

namespace velmora::testing {

struct View {
  int sym[3][3];    // [reel][row], row 0 bottom, 1 middle, 2 top
  bool jac[3][3];

  // Lines 1..5: bottom row, rising diagonal, middle row, falling diagonal, top row.
  static constexpr int Rows[5][3] = {{0, 0, 0}, {0, 1, 2}, {1, 1, 1}, {2, 1, 0}, {2, 2, 2}};

  bool IsLine(int n) const {
    const auto* r = Rows[n - 1];
    return sym[0][r[0]] == sym[1][r[1]] && sym[1][r[1]] == sym[2][r[2]];
  }
  int LineSymbol(int n) const { return sym[0][Rows[n - 1][0]]; }
  bool IsJacLine(int n) const {
    const auto* r = Rows[n - 1];
    return jac[0][r[0]] && jac[1][r[1]] && jac[2][r[2]];
  }
  int Lines() const {
    int c = 0;
    for (int n = 1; n <= 5; ++n) c += IsLine(n);
    return c;
  }
  int JacLines() const {
    int c = 0;
    for (int n = 1; n <= 5; ++n) c += IsJacLine(n);
    return c;
  }
  int Count(int symbol) const {
    int c = 0;
    for (const auto& reel : sym)
      for (int s : reel) c += s == symbol;
    return c;
  }
};

using Wanted = std::function<bool(const View&)>;

// Sets ReelPos of all three reels, standing, to show a wanted View; false if the strips have none.
inline bool ShowReels(MachineState& m, const Wanted& wanted) {
  struct Column {
    std::int32_t pos;
    int sym[3];
    bool jac[3];
  };
  std::array<std::array<Column, StripLength>, 3> columns{};
  MachineState scratch;
  for (int p = 0; p < StripLength; ++p) {
    scratch.ReelPos = {SymbolHeight * (p + 1), SymbolHeight * (p + 1), SymbolHeight * (p + 1)};
    FillAllWindows(scratch);
    for (int r = 0; r < 3; ++r) {
      Column& c = columns[r][p];
      c.pos = scratch.ReelPos[r];
      for (int row = 0; row < 3; ++row) {
        c.sym[row] = scratch.SymbolWindow[r][row];
        c.jac[row] = scratch.JacWindow[r][row] == 1;
      }
    }
  }
  for (const auto& a : columns[0])
    for (const auto& b : columns[1])
      for (const auto& c : columns[2]) {
        View v{};
        const Column* cols[3] = {&a, &b, &c};
        for (int r = 0; r < 3; ++r)
          for (int row = 0; row < 3; ++row) {
            v.sym[r][row] = cols[r]->sym[row];
            v.jac[r][row] = cols[r]->jac[row];
          }
        if (!wanted(v)) continue;
        m.ReelPos = {a.pos, b.pos, c.pos};
        m.ReelStopped = {1, 1, 1};
        return true;
      }
  return false;
}

// Common pictures: nothing at all; exactly one line of a symbol; exactly one JAC line.
inline Wanted Nothing() {
  return [](const View& v) { return v.Lines() == 0 && v.JacLines() == 0 && v.Count(Cherry) == 0; };
}
inline Wanted OnlyLine(int n, int symbol) {
  return [=](const View& v) {
    return v.Lines() == 1 && v.IsLine(n) && v.LineSymbol(n) == symbol && v.JacLines() == 0 &&
           v.Count(Cherry) == (symbol == Cherry ? 3 : 0);
  };
}
// A line of the symbol on any row or diagonal, nothing else that pays.
inline Wanted AnyLineOf(int symbol) {
  return [=](const View& v) {
    for (int n = 1; n <= 5; ++n)
      if (OnlyLine(n, symbol)(v)) return true;
    return false;
  };
}
inline Wanted OnlyJacLine(int n) {
  return [=](const View& v) {
    return v.JacLines() == 1 && v.IsJacLine(n) && v.Lines() == 0 && v.Count(Cherry) == 0;
  };
}
// The left reel's one cherry in the given row, nothing else.
inline Wanted LoneLeftCherry(int row) {
  return [=](const View& v) {
    return v.Lines() == 0 && v.JacLines() == 0 && v.Count(Cherry) == 1 && v.sym[0][row] == Cherry;
  };
}

}  // namespace velmora::testing
