/*
 * Builds the wall tile as a field of grey levels: three scales of smooth noise plus grain for each
 * pixel, then small pits, rounded to pixels only at the end. Noise lookups and pit offsets both
 * wrap around the tile, which keeps opposite edges matching. The generators start from fixed
 * seeds, so changing the number or order of draws changes the picture.
 */
#include "Wall.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Rng.h"

namespace art {
namespace {

// Value noise on a lattice of cellsX x cellsY that wraps around the tile.
class PeriodicNoise {
 public:
  PeriodicNoise(int cellsX, int cellsY, std::uint32_t seed)
      : cellsX_(cellsX), cellsY_(cellsY), values_(std::size_t(cellsX) * cellsY) {
    Rng rng(seed);
    for (double& v : values_) v = rng.range(-1, 1);
  }

  double at(double u, double v) const {  // u, v in [0, 1)
    const double fx = u * cellsX_, fy = v * cellsY_;
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const double tx = smooth(fx - x0), ty = smooth(fy - y0);
    // At x 210 of 211 in the 5-cell layer, fx is about 4.98, so x0 + 1 is 5 and value wraps it to
    // column 0.
    const double a = value(x0, y0), b = value(x0 + 1, y0);
    const double c = value(x0, y0 + 1), d = value(x0 + 1, y0 + 1);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
  }

 private:
  static double smooth(double t) { return t * t * (3 - 2 * t); }
  double value(int x, int y) const {
    // The second modulo handles negative input: -1 % 5 is -1 in C++, and (-1 + 5) % 5 gives 4.
    x = ((x % cellsX_) + cellsX_) % cellsX_;
    y = ((y % cellsY_) + cellsY_) % cellsY_;
    return values_[std::size_t(y) * cellsX_ + x];
  }

  int cellsX_, cellsY_;
  std::vector<double> values_;
};

}  // namespace

Surface wallPicture() {
  const PeriodicNoise coarse(5, 3, 0x3a11);
  const PeriodicNoise medium(21, 11, 0x3a12);
  const PeriodicNoise fine(70, 38, 0x3a13);
  Rng grain(0x3a14);
  std::vector<double> level(std::size_t(kWallWidth) * kWallHeight);
  for (int y = 0; y < kWallHeight; ++y)
    for (int x = 0; x < kWallWidth; ++x) {
      const double u = double(x) / kWallWidth, v = double(y) / kWallHeight;
      level[std::size_t(y) * kWallWidth + x] = 92 + 7 * coarse.at(u, v) + 6 * medium.at(u, v) +
                                               5 * fine.at(u, v) + grain.range(-7, 7);
    }
  // Small pits, each lit from the upper left; they wrap around the edges.
  Rng pits(0x3a15);
  for (int i = 0; i < 260; ++i) {
    const int px = pits.below(kWallWidth), py = pits.below(kWallHeight);
    const double depth = pits.range(10, 26);
    auto add = [&level](int x, int y, double d) {
      x = (x + kWallWidth) % kWallWidth;
      y = (y + kWallHeight) % kWallHeight;
      level[std::size_t(y) * kWallWidth + x] += d;
    };
    // A pit of depth 20 darkens its own pixel by 20 and lightens the one to the lower right by 9.
    add(px, py, -depth);
    add(px + 1, py + 1, depth * 0.45);
    if (pits.unit() < 0.4) add(px + 1, py, -depth * 0.6);
  }
  Surface out(kWallWidth, kWallHeight);
  for (int y = 0; y < kWallHeight; ++y)
    for (int x = 0; x < kWallWidth; ++x) {
      const int g = std::clamp(int(std::lround(level[std::size_t(y) * kWallWidth + x])), 0, 255);
      // The cap keeps g + 3 from running over into the green bits.
      out.setPixel(x, y, argb(g, g, std::min(255, g + 3)));
    }
  return out;
}

}  // namespace art
