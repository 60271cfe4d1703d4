#pragma once
// A stream without end, as a device or a pipe can be: the same byte again and again, counting
// what it hands out.

#include <cstdint>
#include <streambuf>
#include <string>

namespace velmora::stats {

class EndlessBuffer : public std::streambuf {
 public:
  static constexpr std::size_t BlockSize = 4096;
  explicit EndlessBuffer(char byte) : block_(BlockSize, byte) {}
  std::uint64_t HandedOut() const { return handedOut_; }

 private:
  int_type underflow() override {
    setg(block_.data(), block_.data(), block_.data() + block_.size());
    handedOut_ += block_.size();
    return traits_type::to_int_type(block_[0]);
  }
  std::string block_;
  std::uint64_t handedOut_ = 0;
};

}  // namespace velmora::stats
