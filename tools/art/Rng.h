// A small seeded integer generator for textures: the same seed gives the
// same picture on every run and every machine.
#pragma once

#include <cstdint>

namespace art {

class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  std::uint32_t next() {  // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  double unit() { return (next() >> 8) / 16777216.0; }  // [0, 1)
  double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
  int below(int n) { return int(next() % std::uint32_t(n)); }

 private:
  std::uint32_t state_;
};

}  // namespace art
