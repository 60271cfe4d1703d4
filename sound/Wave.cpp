#include "sound/Wave.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

#include "platform/Application.h"
#include "platform/OpenFile.h"

namespace velmora {

namespace {

std::uint32_t ReadU32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

bool IsId(const std::uint8_t* p, const char (&id)[5]) { return std::memcmp(p, id, 4) == 0; }

}  // namespace

TWave::TWave(const std::string& fileName) { LoadFromFile(fileName); }

TWave::~TWave() { Clear(); }

bool TWave::LoadFromFile(const std::string& fileName) {
  Clear();
  std::FILE* file = OpenFile(fileName, "rb");
  if (file == nullptr) return false;
  long length = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
  if (length < 0 || length > std::numeric_limits<std::int32_t>::max()) {
    std::fclose(file);
    return false;
  }
  try {
    Data = new std::uint8_t[static_cast<std::size_t>(length)];
  } catch (const std::bad_alloc&) {
    std::fclose(file);
    if (Application != nullptr) Application->MessageBox("メモリーが足りません", Application->Title, MB_OK | MB_ICONWARNING);
    return false;
  }
  Size = static_cast<std::int32_t>(length);
  std::fseek(file, 0, SEEK_SET);
  const std::size_t read = std::fread(Data, 1, static_cast<std::size_t>(Size), file);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  // A file that shrank while being read, or a folder, is not a usable image.
  if (failed || read != static_cast<std::size_t>(Size)) {
    Clear();
    return false;
  }
  return true;
}

void TWave::Clear() {
  delete[] Data;
  Data = nullptr;
  Size = 0;
}

bool TWave::GetWaveData(const WaveFormatEx*& format, const std::uint8_t*& samples, std::uint32_t& count) const {
  if (!IsLoaded()) return false;
  format = nullptr;
  samples = nullptr;
  count = 0;
  // 64-bit positions: the lengths in the file may be anything up to 4 GB.
  const auto size = static_cast<std::uint64_t>(Size);
  if (size < 12 || !IsId(Data, "RIFF") || !IsId(Data + 8, "WAVE")) return false;
  const std::uint64_t end = 8 + std::uint64_t{ReadU32(Data + 4)};
  std::uint64_t position = 12;
  while (position < end) {
    // The lengths are believed only as far as the image goes: a header or body that runs past
    // it makes the file unusable.
    if (position + 8 > size) return false;
    const std::uint8_t* id = Data + position;
    const std::uint32_t length = ReadU32(Data + position + 4);
    position += 8;
    if (position + length > size) return false;
    if (IsId(id, "fmt ") && format == nullptr) {
      if (length < 14) return false;
      // The record is read with its full layout, so all of it must lie inside the image.
      if (position + sizeof(WaveFormatEx) > size) return false;
      format = reinterpret_cast<const WaveFormatEx*>(Data + position);
      if (format->FormatTag != WaveFormatPcm) return false;
      if (samples != nullptr) return true;
    } else if (IsId(id, "data") && samples == nullptr) {
      samples = Data + position;
      count = length;
      if (length != 0) return true;
    }
    position += length + (length & 1);
  }
  return false;
}

}  // namespace velmora
