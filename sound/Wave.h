#pragma once
// One WAV file read whole into memory, and the walk that finds its PCM format record and its
// block of samples. The sound components keep a TWave only for the one call that loads a
// buffer; what GetWaveData hands out points into the file image and is not copied.

#include <cstdint>
#include <string>

#include "platform/AudioDevice.h"

namespace velmora {

class TWave {
 public:
  TWave() = default;
  // Loads the file; a failure shows only through GetWaveData.
  explicit TWave(const std::string& fileName);
  virtual ~TWave();
  TWave(const TWave&) = delete;
  TWave& operator=(const TWave&) = delete;

  // Replaces the image with the whole file. False when it cannot be opened or read, or when
  // there is no memory for it (then with a message box).
  bool LoadFromFile(const std::string& fileName);
  void Clear();
  bool IsLoaded() const { return Data != nullptr; }

  // Finds the format record and the samples of a RIFF WAVE image. The results are borrowed
  // from the image until the next load or clear. Untouched when nothing is loaded.
  bool GetWaveData(const WaveFormatEx*& format, const std::uint8_t*& samples, std::uint32_t& count) const;

  std::uint8_t* Data = nullptr;  // the file image, owned; null exactly when nothing is loaded
  std::int32_t Size = 0;
};

}  // namespace velmora
