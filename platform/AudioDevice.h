#pragma once
// The audio device as the sound components see it: a device that makes buffers, and buffers
// that play, stop, loop and re-tune themselves. The operations and their result codes follow
// the DirectSound model the components were designed for; SdlAudioDevice mixes them over SDL,
// FakeAudioDevice records them for tests.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Types.h"

namespace velmora {

// Results: 0 is success, negative values are failures.
using AudioResult = std::int32_t;
inline constexpr AudioResult AudioOk = 0;
inline constexpr AudioResult AudioFailed = static_cast<AudioResult>(0x80004005u);
inline constexpr AudioResult AudioOutOfMemory = static_cast<AudioResult>(0x8007000Eu);
inline constexpr AudioResult AudioInvalidParam = static_cast<AudioResult>(0x80070057u);
inline constexpr AudioResult AudioInvalidCall = static_cast<AudioResult>(0x88780032u);
inline constexpr AudioResult AudioControlUnavailable = static_cast<AudioResult>(0x8878001Eu);
inline constexpr AudioResult AudioNoDriver = static_cast<AudioResult>(0x88780078u);
// The buffer's sample memory was taken away; Restore it and write the samples again.
inline constexpr AudioResult AudioBufferLost = static_cast<AudioResult>(0x88780096u);

inline constexpr bool AudioSucceeded(AudioResult r) { return r >= 0; }

// The PCM format record, in the byte layout of a WAV file's "fmt " chunk, so it can be read in
// place from a file image at any address.
#pragma pack(push, 1)
struct WaveFormatEx {
  std::uint16_t FormatTag;
  std::uint16_t Channels;
  std::uint32_t SamplesPerSec;
  std::uint32_t AvgBytesPerSec;
  std::uint16_t BlockAlign;
  std::uint16_t BitsPerSample;
  std::uint16_t ExtraSize;
};
#pragma pack(pop)
static_assert(sizeof(WaveFormatEx) == 18);
inline constexpr std::uint16_t WaveFormatPcm = 1;

// Device capabilities; the caller sets Size to sizeof(AudioCaps) before asking.
struct AudioCaps {
  std::uint32_t Size = 0;
  std::uint32_t Flags = 0;
  std::uint32_t MinSecondarySampleRate = 0;
  std::uint32_t MaxSecondarySampleRate = 0;
  std::uint32_t PrimaryBuffers = 0;
  std::uint32_t MaxMixingBuffers = 0;
  std::uint32_t Reserved[18] = {};
};
static_assert(sizeof(AudioCaps) == 96);

// Cooperative levels.
inline constexpr std::uint32_t AudioLevelNormal = 1, AudioLevelPriority = 2;

// Speaker configurations: the kind in the low 16 bits, a stereo geometry angle in bits 16..23.
inline constexpr std::uint32_t SpeakerHeadphone = 1, SpeakerMono = 2, SpeakerQuad = 3, SpeakerStereo = 4,
                               SpeakerSurround = 5;
inline constexpr std::uint32_t SpeakerWithGeometry(std::uint32_t kind, std::uint32_t degrees) {
  return kind | (degrees & 0xFF) << 16;
}

// Buffer description flags.
inline constexpr std::uint32_t AudioBufferPrimary = 0x1, AudioBufferStatic = 0x2, AudioBufferCtrlFrequency = 0x20,
                               AudioBufferCtrlPan = 0x40, AudioBufferCtrlVolume = 0x80,
                               AudioBufferStickyFocus = 0x4000, AudioBufferGetCurrentPosition2 = 0x10000;

struct AudioBufferDesc {
  std::uint32_t Flags = 0;
  std::uint32_t BufferBytes = 0;     // 0 for the primary buffer
  const WaveFormatEx* Format = nullptr;  // null for the primary buffer; copied by the device
};

// Play flags and status flags.
inline constexpr std::uint32_t AudioPlayLooping = 0x1;
inline constexpr std::uint32_t AudioStatusPlaying = 0x1, AudioStatusBufferLost = 0x2, AudioStatusLooping = 0x4;

// Ranges of the buffer controls.
inline constexpr std::int32_t AudioVolumeMax = 0, AudioVolumeMin = -10000;  // hundredths of a decibel
inline constexpr std::int32_t AudioPanLeft = -10000, AudioPanCenter = 0, AudioPanRight = 10000;
inline constexpr std::uint32_t AudioFrequencyOriginal = 0, AudioFrequencyMin = 100, AudioFrequencyMax = 100000;

// A writable region of a locked buffer.
struct AudioRegion {
  void* Data = nullptr;
  std::uint32_t Bytes = 0;
};

// One sound buffer. Releasing the interface is destroying the object.
class AudioBuffer {
 public:
  virtual ~AudioBuffer() = default;
  // The primary buffer's output format.
  virtual AudioResult SetFormat(const WaveFormatEx& format) = 0;
  virtual AudioResult Play(std::uint32_t reserved, std::uint32_t priority, std::uint32_t flags) = 0;
  virtual AudioResult Stop() = 0;
  virtual AudioResult GetStatus(std::uint32_t& status) = 0;
  virtual AudioResult Restore() = 0;
  // Up to two regions, the second one when the range wraps around the buffer's end.
  virtual AudioResult Lock(std::uint32_t offset, std::uint32_t bytes, AudioRegion& first, AudioRegion& second,
                           std::uint32_t flags) = 0;
  virtual AudioResult Unlock(const AudioRegion& first, const AudioRegion& second) = 0;
  virtual AudioResult SetCurrentPosition(std::uint32_t bytePosition) = 0;
  virtual AudioResult SetPan(std::int32_t pan) = 0;
  virtual AudioResult SetVolume(std::int32_t volume) = 0;
  virtual AudioResult SetFrequency(std::uint32_t frequency) = 0;
};

// The device. Its buffers may outlive it; they go silent then.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Stands in for the window-bound focus level; the owner is the window the sounds belong to.
  virtual AudioResult SetCooperativeLevel(TComponent* owner, std::uint32_t level) = 0;
  virtual AudioResult GetCaps(AudioCaps& caps) = 0;
  virtual AudioResult SetSpeakerConfig(std::uint32_t config) = 0;
  virtual AudioResult CreateSoundBuffer(const AudioBufferDesc& desc, std::unique_ptr<AudioBuffer>& buffer) = 0;
  // A second buffer that shares the original's sample memory and plays independently.
  virtual AudioResult DuplicateSoundBuffer(AudioBuffer& original, std::unique_ptr<AudioBuffer>& duplicate) = 0;
};

// Creates the default device; the program gets SDL's, tests install a fake.
using AudioDeviceFactory = std::function<AudioResult(std::unique_ptr<AudioDevice>& device)>;
void SetAudioDeviceFactory(AudioDeviceFactory factory);  // an empty factory restores SDL's
AudioResult CreateAudioDevice(std::unique_ptr<AudioDevice>& device);

}  // namespace velmora
