#include "platform/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace velmora {

// Named, not anonymous: SdlMixer, which is declared in the header, holds these.
namespace sdl_mixing {

// The sample memory of a buffer, shared with its duplicates.
struct SampleBlock {
  WaveFormatEx Format{};
  std::vector<std::uint8_t> Bytes;
  std::uint32_t Frames = 0;

  // One channel of one frame as -1..1.
  float Sample(std::uint32_t frame, int channel) const {
    const std::size_t at = std::size_t{frame} * Format.BlockAlign + std::size_t(channel) * (Format.BitsPerSample / 8);
    if (Format.BitsPerSample == 8) return (static_cast<float>(Bytes[at]) - 128.0f) / 128.0f;
    std::int16_t v;
    std::memcpy(&v, &Bytes[at], sizeof v);  // the blocks are little-endian, as is every target we build for
    return static_cast<float>(v) / 32768.0f;
  }
};

// Gain of a level in hundredths of a decibel; the bottom of the range is silence.
float GainOf(std::int32_t hundredthsDb) {
  if (hundredthsDb <= AudioVolumeMin) return 0.0f;
  return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

// One buffer's playing state. The audio thread reads and advances it under the mixer's lock;
// every other change happens under the same lock.
struct Voice {
  std::shared_ptr<SampleBlock> Samples;
  bool Playing = false;
  bool Looping = false;
  double Position = 0;        // in source frames
  std::uint32_t Frequency = 0;  // 0: the samples' own rate
  std::int32_t Volume = 0;
  std::int32_t Pan = 0;
  float LeftGain = 1.0f, RightGain = 1.0f;

  // Pan attenuates the far side by its value in hundredths of a decibel, as volume does, so
  // a centred sound keeps its full level on both sides.
  void UpdateGains() {
    const float gain = GainOf(Volume);
    LeftGain = gain * (Pan > 0 ? GainOf(-Pan) : 1.0f);
    RightGain = gain * (Pan < 0 ? GainOf(Pan) : 1.0f);
  }

  // Adds the current output frame of this voice and steps on by one output frame.
  void MixInto(double outputRate, bool monoOutput, float& left, float& right) {
    const SampleBlock& s = *Samples;
    const auto index = static_cast<std::uint32_t>(Position);
    const auto fraction = static_cast<float>(Position - index);
    const std::uint32_t next = index + 1 < s.Frames ? index + 1 : Looping ? 0 : index;
    const auto at = [&](int channel) {
      const float a = s.Sample(index, channel);
      return a + (s.Sample(next, channel) - a) * fraction;
    };
    const float l = at(0);
    const float r = s.Format.Channels == 2 ? at(1) : l;
    if (monoOutput) {
      left += 0.5f * (l * LeftGain + r * RightGain);
    } else {
      left += l * LeftGain;
      right += r * RightGain;
    }
    const std::uint32_t rate = Frequency != 0 ? Frequency : s.Format.SamplesPerSec;
    Position += rate / outputRate;
    if (Position >= s.Frames) {
      if (Looping) {
        Position = std::fmod(Position, static_cast<double>(s.Frames));
      } else {
        // A finished sound is rewound, so playing it again starts from the beginning.
        Playing = false;
        Position = 0;
      }
    }
  }
};

}  // namespace sdl_mixing

namespace {

bool IsPlayablePcm(const WaveFormatEx& f) {
  return f.FormatTag == WaveFormatPcm && (f.Channels == 1 || f.Channels == 2) &&
         (f.BitsPerSample == 8 || f.BitsPerSample == 16) && f.BlockAlign == f.Channels * (f.BitsPerSample / 8) &&
         f.SamplesPerSec >= AudioFrequencyMin && f.SamplesPerSec <= AudioFrequencyMax;
}

}  // namespace

using sdl_mixing::SampleBlock;
using sdl_mixing::Voice;

// Owns the SDL audio device and the list of voices its callback mixes.
class SdlMixer {
 public:
  ~SdlMixer() { Close(); }

  // Sets the output's format. The device itself opens at the first sound played, so a
  // device that is made and given up again without a sound (as when a sound file is
  // missing) never waits for an SDL device to close; one that is open already is reopened
  // only for a format it does not have.
  AudioResult SetFormat(const WaveFormatEx& format) {
    const bool changed = !SameFormat(format, wanted_);
    wanted_ = format;
    if (id_ == 0 || !changed) return AudioOk;
    Close();
    return Open();
  }

  // Mixing runs from the primary's play on (silence until a sound plays).
  void Start() {
    started_ = true;
    if (id_ != 0) SDL_PauseAudioDevice(id_, 0);
  }

  // A sound is about to play: the output must be there and running.
  AudioResult StartForSound() {
    if (id_ == 0 && Open() != AudioOk) return AudioFailed;
    started_ = true;
    SDL_PauseAudioDevice(id_, 0);
    return AudioOk;
  }

  void Close() {
    // Never under mutex_: closing waits for the callback, which takes it.
    if (id_ != 0) SDL_CloseAudioDevice(id_);
    id_ = 0;
  }

  void Add(Voice* voice) {
    std::lock_guard lock(mutex_);
    voices_.push_back(voice);
  }
  void Remove(Voice* voice) {
    std::lock_guard lock(mutex_);
    std::erase(voices_, voice);
  }

  std::mutex& Mutex() { return mutex_; }
  std::uint32_t CooperativeLevel = 0;

 private:
  static void SDLCALL Callback(void* self, Uint8* stream, int len) { static_cast<SdlMixer*>(self)->Mix(stream, len); }

  void Mix(Uint8* stream, int len) {
    std::lock_guard lock(mutex_);
    const bool eightBit = SDL_AUDIO_BITSIZE(spec_.format) == 8;
    const bool mono = spec_.channels == 1;
    const int frameBytes = spec_.channels * (eightBit ? 1 : 2);
    const int frames = len / frameBytes;
    const double rate = spec_.freq;
    for (int f = 0; f < frames; ++f) {
      float left = 0.0f, right = 0.0f;
      for (Voice* v : voices_)
        if (v->Playing) v->MixInto(rate, mono, left, right);
      Uint8* out = stream + f * frameBytes;
      Write(out, left, eightBit);
      if (!mono) Write(out + (eightBit ? 1 : 2), right, eightBit);
    }
  }

  // Clips the sum of the voices into the output sample.
  static void Write(Uint8* out, float value, bool eightBit) {
    value = std::clamp(value, -1.0f, 1.0f);
    if (eightBit) {
      *out = static_cast<Uint8>(std::lround(128.0f + value * 127.0f));
    } else {
      const auto v = static_cast<std::int16_t>(std::lround(value * 32767.0f));
      std::memcpy(out, &v, sizeof v);
    }
  }

  AudioResult Open() {
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(wanted_.SamplesPerSec);
    want.format = wanted_.BitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(wanted_.Channels);
    want.samples = 256;
    while (want.samples * 80 < want.freq) want.samples = static_cast<Uint16>(want.samples * 2);  // about 25 ms
    want.callback = &SdlMixer::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) return AudioFailed;
    spec_ = have;
    id_ = id;
    if (started_) SDL_PauseAudioDevice(id_, 0);
    return AudioOk;
  }

  static bool SameFormat(const WaveFormatEx& a, const WaveFormatEx& b) {
    return a.Channels == b.Channels && a.SamplesPerSec == b.SamplesPerSec && a.BitsPerSample == b.BitsPerSample;
  }

  SDL_AudioDeviceID id_ = 0;
  SDL_AudioSpec spec_{};
  WaveFormatEx wanted_{};
  bool started_ = false;
  std::mutex mutex_;
  std::vector<Voice*> voices_;
};

namespace {

// The primary buffer: it stands for the mixer's output.
class SdlPrimaryBuffer : public AudioBuffer {
 public:
  explicit SdlPrimaryBuffer(std::shared_ptr<SdlMixer> mixer) : mixer_(std::move(mixer)) {}

  AudioResult SetFormat(const WaveFormatEx& format) override {
    if (mixer_->CooperativeLevel < AudioLevelPriority) return AudioInvalidCall;
    if (!IsPlayablePcm(format)) return AudioInvalidParam;
    return mixer_->SetFormat(format);
  }
  AudioResult Play(std::uint32_t, std::uint32_t, std::uint32_t flags) override {
    if ((flags & AudioPlayLooping) == 0) return AudioInvalidParam;
    playing_ = true;
    mixer_->Start();
    return AudioOk;
  }
  // The output goes on for the sounds that are playing; only the primary's own state changes.
  AudioResult Stop() override {
    playing_ = false;
    return AudioOk;
  }
  AudioResult GetStatus(std::uint32_t& status) override {
    status = playing_ ? AudioStatusPlaying | AudioStatusLooping : 0;
    return AudioOk;
  }
  AudioResult Restore() override { return AudioOk; }
  AudioResult Lock(std::uint32_t, std::uint32_t, AudioRegion&, AudioRegion&, std::uint32_t) override {
    return AudioInvalidCall;
  }
  AudioResult Unlock(const AudioRegion&, const AudioRegion&) override { return AudioInvalidCall; }
  AudioResult SetCurrentPosition(std::uint32_t) override { return AudioInvalidCall; }
  AudioResult SetPan(std::int32_t) override { return AudioControlUnavailable; }
  AudioResult SetVolume(std::int32_t) override { return AudioControlUnavailable; }
  AudioResult SetFrequency(std::uint32_t) override { return AudioControlUnavailable; }

 private:
  std::shared_ptr<SdlMixer> mixer_;
  bool playing_ = false;
};

// A static secondary buffer: one voice of the mixer.
class SdlSoundBuffer : public AudioBuffer {
 public:
  SdlSoundBuffer(std::shared_ptr<SdlMixer> mixer, std::shared_ptr<SampleBlock> samples, std::uint32_t flags)
      : mixer_(std::move(mixer)), flags_(flags) {
    voice_.Samples = std::move(samples);
    mixer_->Add(&voice_);
  }
  ~SdlSoundBuffer() override { mixer_->Remove(&voice_); }
  SdlSoundBuffer(const SdlSoundBuffer&) = delete;
  SdlSoundBuffer& operator=(const SdlSoundBuffer&) = delete;

  // A duplicate shares the samples and starts with the original's settings, stopped.
  std::unique_ptr<SdlSoundBuffer> Duplicate() {
    auto copy = std::make_unique<SdlSoundBuffer>(mixer_, voice_.Samples, flags_);
    std::lock_guard lock(mixer_->Mutex());
    copy->voice_.Frequency = voice_.Frequency;
    copy->voice_.Volume = voice_.Volume;
    copy->voice_.Pan = voice_.Pan;
    copy->voice_.UpdateGains();
    return copy;
  }
  bool SharesMixer(const SdlMixer* mixer) const { return mixer_.get() == mixer; }

  AudioResult SetFormat(const WaveFormatEx&) override { return AudioInvalidCall; }

  AudioResult Play(std::uint32_t, std::uint32_t, std::uint32_t flags) override {
    if (mixer_->StartForSound() != AudioOk) return AudioFailed;
    std::lock_guard lock(mixer_->Mutex());
    voice_.Playing = true;
    voice_.Looping = (flags & AudioPlayLooping) != 0;
    return AudioOk;
  }
  AudioResult Stop() override {
    std::lock_guard lock(mixer_->Mutex());
    voice_.Playing = false;
    return AudioOk;
  }
  AudioResult GetStatus(std::uint32_t& status) override {
    std::lock_guard lock(mixer_->Mutex());
    status = 0;
    if (voice_.Playing) status = AudioStatusPlaying | (voice_.Looping ? AudioStatusLooping : 0);
    return AudioOk;
  }
  AudioResult Restore() override { return AudioOk; }

  // The caller writes into a staging copy; Unlock moves it into the playing memory under the
  // lock, so the audio thread never reads half-written samples.
  AudioResult Lock(std::uint32_t offset, std::uint32_t bytes, AudioRegion& first, AudioRegion& second,
                   std::uint32_t) override {
    const auto size = static_cast<std::uint32_t>(voice_.Samples->Bytes.size());
    if (!staging_.empty()) return AudioInvalidCall;
    if (offset >= size || bytes == 0 || bytes > size) return AudioInvalidParam;
    try {
      std::lock_guard lock(mixer_->Mutex());
      staging_ = voice_.Samples->Bytes;
    } catch (const std::bad_alloc&) {
      return AudioOutOfMemory;
    }
    const std::uint32_t firstBytes = std::min(bytes, size - offset);
    first = {staging_.data() + offset, firstBytes};
    second = bytes > firstBytes ? AudioRegion{staging_.data(), bytes - firstBytes} : AudioRegion{};
    return AudioOk;
  }
  AudioResult Unlock(const AudioRegion& first, const AudioRegion& second) override {
    if (staging_.empty()) return AudioInvalidCall;
    const auto inStaging = [&](const AudioRegion& r) {
      if (r.Data == nullptr) return r.Bytes == 0;
      const auto* p = static_cast<const std::uint8_t*>(r.Data);
      return p >= staging_.data() && r.Bytes <= staging_.size() &&
             static_cast<std::size_t>(p - staging_.data()) <= staging_.size() - r.Bytes;
    };
    if (!inStaging(first) || !inStaging(second)) return AudioInvalidParam;
    {
      std::lock_guard lock(mixer_->Mutex());
      for (const AudioRegion& r : {first, second}) {
        if (r.Bytes == 0) continue;
        const std::size_t at = static_cast<const std::uint8_t*>(r.Data) - staging_.data();
        std::memcpy(voice_.Samples->Bytes.data() + at, r.Data, r.Bytes);
      }
    }
    std::vector<std::uint8_t>().swap(staging_);
    return AudioOk;
  }

  AudioResult SetCurrentPosition(std::uint32_t bytePosition) override {
    std::lock_guard lock(mixer_->Mutex());
    const SampleBlock& s = *voice_.Samples;
    if (bytePosition >= s.Bytes.size()) return AudioInvalidParam;
    voice_.Position = bytePosition / s.Format.BlockAlign;
    return AudioOk;
  }
  AudioResult SetPan(std::int32_t pan) override {
    if ((flags_ & AudioBufferCtrlPan) == 0) return AudioControlUnavailable;
    if (pan < AudioPanLeft || pan > AudioPanRight) return AudioInvalidParam;
    std::lock_guard lock(mixer_->Mutex());
    voice_.Pan = pan;
    voice_.UpdateGains();
    return AudioOk;
  }
  AudioResult SetVolume(std::int32_t volume) override {
    if ((flags_ & AudioBufferCtrlVolume) == 0) return AudioControlUnavailable;
    if (volume < AudioVolumeMin || volume > AudioVolumeMax) return AudioInvalidParam;
    std::lock_guard lock(mixer_->Mutex());
    voice_.Volume = volume;
    voice_.UpdateGains();
    return AudioOk;
  }
  AudioResult SetFrequency(std::uint32_t frequency) override {
    if ((flags_ & AudioBufferCtrlFrequency) == 0) return AudioControlUnavailable;
    if (frequency != AudioFrequencyOriginal && (frequency < AudioFrequencyMin || frequency > AudioFrequencyMax))
      return AudioInvalidParam;
    std::lock_guard lock(mixer_->Mutex());
    voice_.Frequency = frequency;
    return AudioOk;
  }

 private:
  std::shared_ptr<SdlMixer> mixer_;
  std::uint32_t flags_;
  Voice voice_;
  std::vector<std::uint8_t> staging_;  // not empty while locked
};

}  // namespace

AudioResult SdlAudioDevice::Create(std::unique_ptr<AudioDevice>& device) {
  device.reset();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return AudioNoDriver;
  // Without an output device there is no sound at all; a driver that has one opens it at
  // the first sound, in the primary's format.
  if (SDL_GetNumAudioDevices(0) == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return AudioNoDriver;
  }
  auto mixer = std::make_shared<SdlMixer>();
  // The original API's default primary format, until the primary's format is set.
  mixer->SetFormat(WaveFormatEx{WaveFormatPcm, 2, 22050, 22050 * 2, 2, 8, 0});
  device.reset(new SdlAudioDevice(std::move(mixer)));
  return AudioOk;
}

SdlAudioDevice::SdlAudioDevice(std::shared_ptr<SdlMixer> mixer) : mixer_(std::move(mixer)) {}

SdlAudioDevice::~SdlAudioDevice() {
  mixer_->Close();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioResult SdlAudioDevice::SetCooperativeLevel(TComponent*, std::uint32_t level) {
  if (level < AudioLevelNormal || level > 3) return AudioInvalidParam;
  mixer_->CooperativeLevel = level;
  return AudioOk;
}

AudioResult SdlAudioDevice::GetCaps(AudioCaps& caps) {
  if (caps.Size != sizeof(AudioCaps)) return AudioInvalidParam;
  caps = AudioCaps{};
  caps.Size = sizeof(AudioCaps);
  caps.Flags = 0x1 | 0x2 | 0x4 | 0x8 | 0x10;  // primary mono, stereo, 8 and 16 bit; continuous rate
  caps.MinSecondarySampleRate = AudioFrequencyMin;
  caps.MaxSecondarySampleRate = AudioFrequencyMax;
  caps.PrimaryBuffers = 1;
  return AudioOk;
}

AudioResult SdlAudioDevice::SetSpeakerConfig(std::uint32_t config) {
  const std::uint32_t kind = config & 0xFFFF;
  if (kind < SpeakerHeadphone || kind > SpeakerSurround) return AudioInvalidParam;
  speakerConfig_ = config;
  return AudioOk;
}

AudioResult SdlAudioDevice::CreateSoundBuffer(const AudioBufferDesc& desc, std::unique_ptr<AudioBuffer>& buffer) {
  buffer.reset();
  if ((desc.Flags & AudioBufferPrimary) != 0) {
    if (desc.BufferBytes != 0 || desc.Format != nullptr) return AudioInvalidParam;
    buffer = std::make_unique<SdlPrimaryBuffer>(mixer_);
    return AudioOk;
  }
  if (desc.Format == nullptr || !IsPlayablePcm(*desc.Format)) return AudioInvalidParam;
  if (desc.BufferBytes < desc.Format->BlockAlign || desc.BufferBytes > 0x0FFFFFFF) return AudioInvalidParam;
  try {
    auto samples = std::make_shared<SampleBlock>();
    samples->Format = *desc.Format;
    samples->Bytes.assign(desc.BufferBytes, desc.Format->BitsPerSample == 8 ? 0x80 : 0x00);
    samples->Frames = desc.BufferBytes / desc.Format->BlockAlign;
    buffer = std::make_unique<SdlSoundBuffer>(mixer_, std::move(samples), desc.Flags);
  } catch (const std::bad_alloc&) {
    return AudioOutOfMemory;
  }
  return AudioOk;
}

AudioResult SdlAudioDevice::DuplicateSoundBuffer(AudioBuffer& original, std::unique_ptr<AudioBuffer>& duplicate) {
  duplicate.reset();
  auto* source = dynamic_cast<SdlSoundBuffer*>(&original);
  if (source == nullptr || !source->SharesMixer(mixer_.get())) return AudioInvalidParam;
  try {
    duplicate = source->Duplicate();
  } catch (const std::bad_alloc&) {
    return AudioOutOfMemory;
  }
  return AudioOk;
}

}  // namespace velmora
