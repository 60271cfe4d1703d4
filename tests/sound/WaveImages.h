#pragma once
// Small WAV images built in the tests, and a temporary folder to write them to.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace velmora::test {

using Bytes = std::vector<std::uint8_t>;

inline void PutU16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void PutU32(Bytes& b, std::uint32_t v) {
  PutU16(b, v & 0xFFFF);
  PutU16(b, v >> 16);
}

struct Chunk {
  std::string Id;
  Bytes Body;
  // The length written in the header when it should not match the body.
  std::int64_t Length = -1;
};

// A "fmt " body of the common 16-byte form.
inline Bytes FmtBody(std::uint16_t tag = 1, std::uint16_t channels = 1, std::uint32_t rate = 22050,
                     std::uint16_t bits = 16) {
  Bytes b;
  const auto align = static_cast<std::uint16_t>(channels * bits / 8);
  PutU16(b, tag);
  PutU16(b, channels);
  PutU32(b, rate);
  PutU32(b, rate * align);
  PutU16(b, align);
  PutU16(b, bits);
  return b;
}

// Distinct sample bytes, so a wrong offset shows.
inline Bytes Ramp(std::size_t n, std::uint8_t start = 1) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(start + i * 7);
  return b;
}

// A RIFF image: chunks padded to even lengths, the RIFF length counting all that follows it
// unless one is given.
inline Bytes RiffImage(const std::vector<Chunk>& chunks, const char* riff = "RIFF", const char* form = "WAVE",
                       std::int64_t riffLength = -1) {
  Bytes b(riff, riff + 4);
  PutU32(b, 0);
  b.insert(b.end(), form, form + 4);
  for (const Chunk& c : chunks) {
    b.insert(b.end(), c.Id.begin(), c.Id.end());
    PutU32(b, static_cast<std::uint32_t>(c.Length >= 0 ? c.Length : static_cast<std::int64_t>(c.Body.size())));
    b.insert(b.end(), c.Body.begin(), c.Body.end());
    if (c.Body.size() % 2 == 1) b.push_back(0);
  }
  const auto length = static_cast<std::uint32_t>(riffLength >= 0 ? riffLength : static_cast<std::int64_t>(b.size() - 8));
  for (int i = 0; i < 4; ++i) b[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * i));
  return b;
}

// A plain mono 16-bit file with these sample bytes.
inline Bytes SimpleWave(const Bytes& samples, std::uint32_t rate = 22050) {
  return RiffImage({{"fmt ", FmtBody(1, 1, rate, 16)}, {"data", samples}});
}

// A folder of its own under the system's temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() / ("velmora-sound-" + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Write(const std::string& name, const Bytes& bytes) const {
    const auto file = path_ / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << file;
    return file.string();
  }
  std::string PathOf(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace velmora::test
