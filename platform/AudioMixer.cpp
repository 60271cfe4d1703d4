/*
 * Mixes sound buffers in software into one PCM stream and offers them through the audio device
 * interface. The device creates one AudioMixer and shares it with its buffers; each sound buffer
 * registers a voice there, while the primary buffer controls the output's format and start.
 * Control calls change voices under the mixer's mutex, and Mix takes the same mutex to sum the
 * playing voices, limit the sum and write it out. Because buffers share ownership of the mixer,
 * they can outlive the device, which takes the output away when it goes.
 */
#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

namespace velmora {

// Named, not anonymous: AudioMixer, which is declared in the header, holds these.
namespace mixing {

// The sample memory of a buffer, shared with its duplicates.
struct SampleBlock {
  WaveFormatEx Format{};
  std::vector<std::uint8_t> Bytes;
  std::uint32_t Frames = 0;

  // One channel of one frame as -1..1.
  float Sample(std::uint32_t frame, int channel) const {
    // In 16-bit stereo a frame is 4 bytes, so channel 1 of frame 10 starts at byte 10 * 4 + 2 =
    // 42.
    const std::size_t at = std::size_t{frame} * Format.BlockAlign + std::size_t(channel) * (Format.BitsPerSample / 8);
    // 8-bit PCM is unsigned with silence at 128: 0 gives -1 and 255 gives about 0.992.
    if (Format.BitsPerSample == 8) return (static_cast<float>(Bytes[at]) - 128.0f) / 128.0f;
    std::int16_t v;
    std::memcpy(&v, &Bytes[at], sizeof v);  // the blocks are little-endian, as is every target we build for
    return static_cast<float>(v) / 32768.0f;
  }
};

// Gain of a level in hundredths of a decibel; the bottom of the range is silence.
float GainOf(std::int32_t hundredthsDb) {
  // The formula alone would still give 0.00001 here, not true silence.
  if (hundredthsDb <= AudioVolumeMin) return 0.0f;
  // An amplitude gain is 10^(dB/20), and the level is in hundredths, hence 2000: -600 gives about
  // 0.5 and -2000 gives 0.1.
  return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

// One buffer's playing state. The output's thread reads and advances it under the mixer's
// lock; every other change happens under the same lock.
struct Voice {
  std::shared_ptr<SampleBlock> Samples;
  bool Playing = false;
  bool Looping = false;
  double Position = 0;        // in source frames
  std::uint32_t Frequency = 0;  // 0: the samples' own rate
  std::int32_t Volume = 0;
  std::int32_t Pan = 0;
  // Worked out from Volume and Pan by UpdateGains, so the mixing loop needs no power function per
  // frame. Whoever changes either value must call UpdateGains under the same lock.
  float LeftGain = 1.0f, RightGain = 1.0f;

  // Pan attenuates the far side by its value in hundredths of a decibel, as volume does, so
  // a centred sound keeps its full level on both sides.
  void UpdateGains() {
    const float gain = GainOf(Volume);
    // With Volume -600 and Pan 1000 the right side gets 0.501 and the left 0.501 * 0.316 = 0.158.
    // At either end of the pan range the far side is silent.
    LeftGain = gain * (Pan > 0 ? GainOf(-Pan) : 1.0f);
    RightGain = gain * (Pan < 0 ? GainOf(Pan) : 1.0f);
  }

  // Adds the current output frame of this voice and steps on by one output frame.
  void MixInto(double outputRate, bool monoOutput, float& left, float& right) {
    const SampleBlock& s = *Samples;
    const auto index = static_cast<std::uint32_t>(Position);
    const auto fraction = static_cast<float>(Position - index);
    // The frame to blend towards. On the last frame a looping voice blends into frame 0, so the
    // seam has no step; a voice that plays once repeats its last frame rather than reading past
    // the end.
    const std::uint32_t next = index + 1 < s.Frames ? index + 1 : Looping ? 0 : index;
    const auto at = [&](int channel) {
      const float a = s.Sample(index, channel);
      // Linear interpolation: position 10.25 takes three quarters of frame 10 and one quarter of
      // frame 11.
      return a + (s.Sample(next, channel) - a) * fraction;
    };
    const float l = at(0);
    const float r = s.Format.Channels == 2 ? at(1) : l;
    if (monoOutput) {
      // The average of both sides; right is left untouched, and Mix does not write it for mono
      // output.
      left += 0.5f * (l * LeftGain + r * RightGain);
    } else {
      left += l * LeftGain;
      right += r * RightGain;
    }
    const std::uint32_t rate = Frequency != 0 ? Frequency : s.Format.SamplesPerSec;
    // Resampling is just the step size: a 22050 Hz sound on a 44100 Hz output moves half a source
    // frame per output frame. Setting Frequency changes speed and pitch together.
    Position += rate / outputRate;
    if (Position >= s.Frames) {
      if (Looping) {
        // Keeps the fraction, so the loop does not drift: 100.5 in a 100-frame sound becomes 0.5.
        // The remainder also holds when one step is longer than a very short sound, where a single
        // subtraction could leave the position past the end.
        Position = std::fmod(Position, static_cast<double>(s.Frames));
      } else {
        // A finished sound is rewound, so playing it again starts from the beginning.
        Playing = false;
        Position = 0;
      }
    }
  }
};

}  // namespace mixing

namespace {

using mixing::SampleBlock;
using mixing::Voice;

// The reading and writing code relies on these limits: any width but 8 is treated as 16 bits, and
// frames have no padding, so 16-bit stereo must have a BlockAlign of 4. The lower rate limit also
// keeps a zero rate out.
bool IsPlayablePcm(const WaveFormatEx& f) {
  return f.FormatTag == WaveFormatPcm && (f.Channels == 1 || f.Channels == 2) &&
         (f.BitsPerSample == 8 || f.BitsPerSample == 16) && f.BlockAlign == f.Channels * (f.BitsPerSample / 8) &&
         f.SamplesPerSec >= AudioFrequencyMin && f.SamplesPerSec <= AudioFrequencyMax;
}

// Among formats that IsPlayablePcm accepts, the tag is fixed and BlockAlign follows from channels
// and bits, so these three fields decide whether the output must be reopened.
bool SameFormat(const WaveFormatEx& a, const WaveFormatEx& b) {
  return a.Channels == b.Channels && a.SamplesPerSec == b.SamplesPerSec && a.BitsPerSample == b.BitsPerSample;
}

// 10^(-0.1/20), the amplitude gain of -0.1 dB.
constexpr float MinusATenthOfADecibel = 0.98855f;

// One output sample from the limited mix, which stays inside -1..1.
void Write(std::uint8_t* out, float value, bool eightBit) {
  // The scaling is symmetric: -1, 0 and 1 become 1, 128 and 255, or -32767, 0 and 32767 in 16
  // bits. A value beyond the range would wrap around in the cast and be heard as a loud click, so
  // the limiter has to run first.
  if (eightBit) {
    *out = static_cast<std::uint8_t>(std::lround(128.0f + value * 127.0f));
  } else {
    const auto v = static_cast<std::int16_t>(std::lround(value * 32767.0f));
    std::memcpy(out, &v, sizeof v);
  }
}

}  // namespace

void AudioMixer::SetOutput(std::unique_ptr<AudioOutput> output) {
  // Never under mutex_: an output closing waits for its thread, which takes it.
  output_ = std::move(output);
}

AudioResult AudioMixer::SetFormat(const WaveFormatEx& format) {
  // Compared before format_ is overwritten. An unchanged format leaves a running output
  // undisturbed; with no open output the new one is only remembered for the next OpenOutput.
  const bool changed = !SameFormat(format, format_);
  format_ = format;
  if (!output_ || !output_->IsOpen() || !changed) return AudioOk;
  return OpenOutput();
}

// Needs output_ to be set, which both callers check. An output that was started before a format
// change is run again after it.
AudioResult AudioMixer::OpenOutput() {
  if (output_->Open(format_) != AudioOk) return AudioFailed;
  if (started_) output_->Run();
  return AudioOk;
}

// Does not open a closed output; it only records the wish, and OpenOutput runs the output once it
// is opened.
void AudioMixer::Start() {
  started_ = true;
  if (output_ && output_->IsOpen()) output_->Run();
}

// Unlike Start, this opens the output on demand and reports failure. started_ is set first because
// OpenOutput runs the output only when it is true.
AudioResult AudioMixer::StartForSound() {
  if (!output_) return AudioFailed;
  started_ = true;
  if (!output_->IsOpen()) return OpenOutput();
  output_->Run();
  return AudioOk;
}

// The list does not own its voices. Each must be removed before it is destroyed, and its address
// must not change in between.
void AudioMixer::Add(Voice* voice) {
  std::lock_guard lock(mutex_);
  voices_.push_back(voice);
}

// Waits for a Mix in progress, so once this returns the output's thread no longer touches the
// voice.
void AudioMixer::Remove(Voice* voice) {
  std::lock_guard lock(mutex_);
  std::erase(voices_, voice);
}

void AudioMixer::Mix(std::uint8_t* stream, std::size_t bytes, const WaveFormatEx& format) {
  std::lock_guard lock(mutex_);
  const bool eightBit = format.BitsPerSample == 8;
  const bool mono = format.Channels == 1;
  const std::size_t sampleBytes = eightBit ? 1 : 2;
  const std::size_t frameBytes = format.Channels * sampleBytes;
  // The limiter is set up for one sample rate, so it starts afresh when the output's rate changes.
  if (limiter_.SampleRate() != format.SamplesPerSec) limiter_.Reset(format.SamplesPerSec);
  const double rate = format.SamplesPerSec;
  std::size_t at = 0;
  for (; at + frameBytes <= bytes; at += frameBytes) {
    float left = 0.0f, right = 0.0f;
    // Stopped voices stay in the list and are skipped, keeping their position.
    for (Voice* v : voices_)
      if (v->Playing) v->MixInto(rate, mono, left, right);
    limiter_.Process(left, right);
    limiting_.LeastGain = std::min(limiting_.LeastGain, limiter_.Gain());
    // Adds 1 for a frame turned down by more than a tenth of a decibel, so negligible limiting is
    // not counted.
    limiting_.LimitedFrames += limiter_.Gain() < MinusATenthOfADecibel;
    ++limiting_.Frames;
    Write(stream + at, left, eightBit);
    if (!mono) Write(stream + at + sampleBytes, right, eightBit);
  }
  std::memset(stream + at, eightBit ? 0x80 : 0x00, bytes - at);  // a part frame, which no output asks for
}

AudioMixer::Limiting AudioMixer::TakeLimiting() {
  std::lock_guard lock(mutex_);
  // Reading and resetting under one lock means no frame is lost or counted twice between two
  // calls.
  return std::exchange(limiting_, {});
}

namespace {

// The primary buffer: it stands for the mixer's output.
class PrimaryBuffer : public AudioBuffer {
 public:
  explicit PrimaryBuffer(std::shared_ptr<AudioMixer> mixer) : mixer_(std::move(mixer)) {}

  AudioResult SetFormat(const WaveFormatEx& format) override {
    // As in DirectSound, the output format may be changed only at priority level or above, so
    // SetCooperativeLevel has to come first.
    if (mixer_->CooperativeLevel < AudioLevelPriority) return AudioInvalidCall;
    if (!IsPlayablePcm(format)) return AudioInvalidParam;
    return mixer_->SetFormat(format);
  }
  AudioResult Play(std::uint32_t, std::uint32_t, std::uint32_t flags) override {
    // The primary buffer can only be played looping, also a DirectSound rule.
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
  std::shared_ptr<AudioMixer> mixer_;
  bool playing_ = false;
};

// A static secondary buffer: one voice of the mixer.
class SoundBuffer : public AudioBuffer {
 public:
  SoundBuffer(std::shared_ptr<AudioMixer> mixer, std::shared_ptr<SampleBlock> samples, std::uint32_t flags)
      : mixer_(std::move(mixer)), flags_(flags) {
    voice_.Samples = std::move(samples);
    // Registers the address of a member, so the object must stay where it is; the deleted copy
    // operations below also rule out moving.
    mixer_->Add(&voice_);
  }
  ~SoundBuffer() override { mixer_->Remove(&voice_); }
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  // A duplicate shares the samples and starts with the original's settings, stopped.
  std::unique_ptr<SoundBuffer> Duplicate() {
    // The new buffer's constructor takes the mixer's lock in Add, so the copy is made before the
    // lock is taken here.
    auto copy = std::make_unique<SoundBuffer>(mixer_, voice_.Samples, flags_);
    std::lock_guard lock(mixer_->Mutex());
    copy->voice_.Frequency = voice_.Frequency;
    copy->voice_.Volume = voice_.Volume;
    copy->voice_.Pan = voice_.Pan;
    copy->voice_.UpdateGains();
    return copy;
  }
  // A voice plays only through the mixer it was added to, so the device checks this before
  // duplicating.
  bool SharesMixer(const AudioMixer* mixer) const { return mixer_.get() == mixer; }

  AudioResult SetFormat(const WaveFormatEx&) override { return AudioInvalidCall; }

  AudioResult Play(std::uint32_t, std::uint32_t, std::uint32_t flags) override {
    // Done before taking the lock, since starting the output may involve its thread, which needs
    // that lock in Mix. On failure the voice is left as it was.
    if (mixer_->StartForSound() != AudioOk) return AudioFailed;
    std::lock_guard lock(mixer_->Mutex());
    // The position is not touched: playing after Stop resumes where the sound was, and playing a
    // sound that is already running only updates its looping.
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
  // lock, so the output's thread never reads half-written samples.
  AudioResult Lock(std::uint32_t offset, std::uint32_t bytes, AudioRegion& first, AudioRegion& second,
                   std::uint32_t) override {
    // Read without the lock because the block's size is fixed at creation; only its contents
    // change later.
    const auto size = static_cast<std::uint32_t>(voice_.Samples->Bytes.size());
    // A second Lock before Unlock is refused. A buffer holds at least one frame, so a staging copy
    // is never empty and can serve as the locked mark.
    if (!staging_.empty()) return AudioInvalidCall;
    if (offset >= size || bytes == 0 || bytes > size) return AudioInvalidParam;
    try {
      // A duplicate may be unlocking into the same shared samples at this moment. Copying the
      // whole block also means that bytes the caller leaves alone keep their old values.
      std::lock_guard lock(mixer_->Mutex());
      staging_ = voice_.Samples->Bytes;
    } catch (const std::bad_alloc&) {
      return AudioOutOfMemory;
    }
    // In a 1000-byte buffer, locking 300 bytes at 900 gives a first region of 100 bytes at 900 and
    // a second of 200 bytes at 0.
    const std::uint32_t firstBytes = std::min(bytes, size - offset);
    first = {staging_.data() + offset, firstBytes};
    second = bytes > firstBytes ? AudioRegion{staging_.data(), bytes - firstBytes} : AudioRegion{};
    return AudioOk;
  }
  AudioResult Unlock(const AudioRegion& first, const AudioRegion& second) override {
    if (staging_.empty()) return AudioInvalidCall;
    // Accepts an empty null region, or one lying wholly inside the staging copy. The size is
    // checked before it is subtracted, so the unsigned difference cannot wrap around.
    const auto inStaging = [&](const AudioRegion& r) {
      if (r.Data == nullptr) return r.Bytes == 0;
      const auto* p = static_cast<const std::uint8_t*>(r.Data);
      return p >= staging_.data() && r.Bytes <= staging_.size() &&
             static_cast<std::size_t>(p - staging_.data()) <= staging_.size() - r.Bytes;
    };
    // A refused region leaves the buffer locked, so the caller can still unlock with the right
    // ones.
    if (!inStaging(first) || !inStaging(second)) return AudioInvalidParam;
    {
      std::lock_guard lock(mixer_->Mutex());
      for (const AudioRegion& r : {first, second}) {
        if (r.Bytes == 0) continue;
        const std::size_t at = static_cast<const std::uint8_t*>(r.Data) - staging_.data();
        // The offset is the same in both blocks. Every duplicate hears the change, as they share
        // these samples.
        std::memcpy(voice_.Samples->Bytes.data() + at, r.Data, r.Bytes);
      }
    }
    // Swapping with an empty vector gives the memory back, which clear() would not do, and marks
    // the buffer as unlocked.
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
    // A control works only if its flag was given when the buffer was created; volume and frequency
    // follow the same rule.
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
    // AudioFrequencyOriginal is 0, below the minimum, so it is let through separately; MixInto
    // then uses the samples' own rate.
    if (frequency != AudioFrequencyOriginal && (frequency < AudioFrequencyMin || frequency > AudioFrequencyMax))
      return AudioInvalidParam;
    std::lock_guard lock(mixer_->Mutex());
    voice_.Frequency = frequency;
    return AudioOk;
  }

 private:
  std::shared_ptr<AudioMixer> mixer_;
  std::uint32_t flags_;
  Voice voice_;
  std::vector<std::uint8_t> staging_;  // not empty while locked
};

}  // namespace

MixerAudioDevice::MixerAudioDevice() : mixer_(std::make_shared<AudioMixer>()) {}

// Remaining buffers keep the mixer alive, but without an output nothing asks it for sound, and
// Play on a sound buffer fails from then on.
MixerAudioDevice::~MixerAudioDevice() { mixer_->SetOutput(nullptr); }

AudioResult MixerAudioDevice::SetCooperativeLevel(TComponent*, std::uint32_t level) {
  if (level < AudioLevelNormal || level > 3) return AudioInvalidParam;
  mixer_->CooperativeLevel = level;
  return AudioOk;
}

AudioResult MixerAudioDevice::GetCaps(AudioCaps& caps) {
  if (caps.Size != sizeof(AudioCaps)) return AudioInvalidParam;
  // Clears whatever the caller had in the record, so fields not set below read as 0.
  caps = AudioCaps{};
  caps.Size = sizeof(AudioCaps);
  caps.Flags = 0x1 | 0x2 | 0x4 | 0x8 | 0x10;  // primary mono, stereo, 8 and 16 bit; continuous rate
  caps.MinSecondarySampleRate = AudioFrequencyMin;
  caps.MaxSecondarySampleRate = AudioFrequencyMax;
  caps.PrimaryBuffers = 1;
  return AudioOk;
}

AudioResult MixerAudioDevice::SetSpeakerConfig(std::uint32_t config) {
  // Drops the geometry angle: stereo at 20 degrees is 0x140004, and its kind is 4.
  const std::uint32_t kind = config & 0xFFFF;
  if (kind < SpeakerHeadphone || kind > SpeakerSurround) return AudioInvalidParam;
  speakerConfig_ = config;
  return AudioOk;
}

AudioResult MixerAudioDevice::CreateSoundBuffer(const AudioBufferDesc& desc, std::unique_ptr<AudioBuffer>& buffer) {
  // Whatever the caller held is released first, so a failure leaves a null pointer and not an old
  // buffer.
  buffer.reset();
  if ((desc.Flags & AudioBufferPrimary) != 0) {
    if (desc.BufferBytes != 0 || desc.Format != nullptr) return AudioInvalidParam;
    buffer = std::make_unique<PrimaryBuffer>(mixer_);
    return AudioOk;
  }
  if (desc.Format == nullptr || !IsPlayablePcm(*desc.Format)) return AudioInvalidParam;
  // At least one whole frame is required, so Frames is never 0 and the looping remainder has a
  // valid divisor.
  if (desc.BufferBytes < desc.Format->BlockAlign || desc.BufferBytes > 0x0FFFFFFF) return AudioInvalidParam;
  try {
    auto samples = std::make_shared<SampleBlock>();
    samples->Format = *desc.Format;
    // Filled with silence, which is 0x80 in unsigned 8-bit samples, so a buffer played before it
    // is written makes no noise.
    samples->Bytes.assign(desc.BufferBytes, desc.Format->BitsPerSample == 8 ? 0x80 : 0x00);
    samples->Frames = desc.BufferBytes / desc.Format->BlockAlign;
    buffer = std::make_unique<SoundBuffer>(mixer_, std::move(samples), desc.Flags);
  } catch (const std::bad_alloc&) {
    return AudioOutOfMemory;
  }
  return AudioOk;
}

AudioResult MixerAudioDevice::DuplicateSoundBuffer(AudioBuffer& original, std::unique_ptr<AudioBuffer>& duplicate) {
  duplicate.reset();
  // Gives null for a primary buffer or another implementation's buffer. One from another device is
  // refused too, as its duplicate would play through that device's mixer.
  auto* source = dynamic_cast<SoundBuffer*>(&original);
  if (source == nullptr || !source->SharesMixer(mixer_.get())) return AudioInvalidParam;
  try {
    duplicate = source->Duplicate();
  } catch (const std::bad_alloc&) {
    return AudioOutOfMemory;
  }
  return AudioOk;
}

}  // namespace velmora
