// A WAV file of any content: the walk must hand out a format record and a block of samples
// that lie wholly inside the image, or nothing at all.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "Require.h"
#include "sound/Wave.h"

namespace {

using namespace velmora;

// Where the touched bytes go, so the reads are not optimised away.
volatile std::uint32_t Sink;

// Whether [p, p + bytes) lies inside [image, image + size), compared as addresses so that a
// pointer outside the image is caught, not undefined.
bool Inside(const void* p, std::uint64_t bytes, const std::uint8_t* image, std::uint64_t size) {
  const auto begin = reinterpret_cast<std::uintptr_t>(image);
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  return at >= begin && at - begin <= size && bytes <= size - (at - begin);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return 0;
  TWave wave;
  // The image exactly as LoadFromFile leaves it: an array of the file's size, freed by Clear.
  // Its own allocation, so the address sanitizer sees any read past its end.
  wave.Data = new std::uint8_t[size];
  if (size != 0) std::memcpy(wave.Data, data, size);
  wave.Size = static_cast<std::int32_t>(size);

  const WaveFormatEx* format = nullptr;
  const std::uint8_t* samples = nullptr;
  std::uint32_t count = 0;
  if (wave.GetWaveData(format, samples, count)) {
    // A usable image always has samples; it has no format record when they come first.
    REQUIRE(samples != nullptr && Inside(samples, count, wave.Data, size));
    if (format != nullptr) {
      REQUIRE(Inside(format, sizeof(WaveFormatEx), wave.Data, size));
      REQUIRE(format->FormatTag == WaveFormatPcm);
    }
    // Touch every byte handed out, as the sound buffer's copy does.
    std::uint32_t sum = 0;
    for (std::uint32_t i = 0; i < count; ++i) sum += samples[i];
    if (format != nullptr) sum += format->Channels + format->BitsPerSample + format->SamplesPerSec;
    Sink = sum;
  }
  return 0;
}
