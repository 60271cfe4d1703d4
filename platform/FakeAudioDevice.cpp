/*
 * Imitates a sound device in memory, so that tests can plan failures and read back what was asked
 * of it. The factory makes devices and devices make buffers, while the shared FakeAudio keeps the
 * log, the planned failures and the state of each buffer. Operations that can be made to fail go
 * through FakeAudio::Call, which logs them and decides the result; one that it fails leaves the
 * buffer's state alone. Buffer state lives in FakeAudio, so it can still be inspected after the
 * buffer object is gone.
 */
#include "platform/FakeAudioDevice.h"

#include <algorithm>
#include <cstdio>

namespace velmora {

namespace {

std::string Hex(std::uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", v);
  return text;
}

class FakeBuffer : public AudioBuffer {
 public:
  FakeBuffer(std::shared_ptr<FakeAudio> audio, std::shared_ptr<FakeAudio::Buffer> state)
      : audio_(std::move(audio)), state_(std::move(state)) {}
  // The state outlives this object in FakeAudio's map, so LiveBuffers goes by the Released flag. A
  // release is logged directly, not through Call, and so cannot fail.
  ~FakeBuffer() override {
    state_->Released = true;
    state_->Playing = false;
    audio_->Log.push_back(Name() + " Release");
  }
  FakeBuffer(const FakeBuffer&) = delete;
  FakeBuffer& operator=(const FakeBuffer&) = delete;

  FakeAudio::Buffer& State() { return *state_; }

  AudioResult SetFormat(const WaveFormatEx& f) override {
    const AudioResult r = Call("SetFormat", std::to_string(f.Channels) + "ch " + std::to_string(f.SamplesPerSec) +
                                                "Hz " + std::to_string(f.BitsPerSample) + "bit");
    if (r == AudioOk) state_->Format = f;
    return r;
  }
  AudioResult Play(std::uint32_t, std::uint32_t, std::uint32_t flags) override {
    const bool looping = (flags & AudioPlayLooping) != 0;
    // A lost buffer answers before Call, so this attempt does not use up one of the successes that
    // Fail allowed for Play.
    if (state_->Lost) {
      audio_->Log.push_back(Name() + " Play" + (looping ? " looping" : "") + " -> lost");
      return AudioBufferLost;
    }
    const AudioResult r = Call("Play", looping ? "looping" : "");
    if (r == AudioOk) {
      state_->Playing = true;
      state_->Looping = looping;
    }
    return r;
  }
  AudioResult Stop() override {
    const AudioResult r = Call("Stop", "");
    if (r == AudioOk) state_->Playing = false;
    return r;
  }
  AudioResult GetStatus(std::uint32_t& status) override {
    const AudioResult r = Call("GetStatus", "");
    if (r == AudioOk) {
      // Looping is reported only together with playing: after Finish the Looping flag may still be
      // true, yet the status is 0 unless the buffer is lost.
      status = (state_->Playing ? AudioStatusPlaying : 0) | (state_->Playing && state_->Looping ? AudioStatusLooping : 0) |
               (state_->Lost ? AudioStatusBufferLost : 0);
    }
    return r;
  }
  AudioResult Restore() override {
    const AudioResult r = Call("Restore", "");
    if (r == AudioOk) state_->Lost = false;
    return r;
  }
  AudioResult Lock(std::uint32_t offset, std::uint32_t bytes, AudioRegion& first, AudioRegion& second,
                   std::uint32_t) override {
    const AudioResult r = Call("Lock", std::to_string(offset) + " " + std::to_string(bytes));
    if (r != AudioOk) return r;
    auto& memory = *state_->Bytes;
    // The range may not wrap past the end: with 4410 bytes, offset 4000 allows at most 410.
    // Checking the offset first keeps the unsigned subtraction from going below zero. This refusal
    // comes after Call, so its log line carries no failure mark.
    if (state_->Primary || offset >= memory.size() || bytes > memory.size() - offset) return AudioInvalidParam;
    const std::uint32_t split = audio_->SplitLocksAt();
    // With a split of 100, locking 400 bytes at offset 1000 gives 100 bytes at 1000 and 300 at
    // 1100. A split of 0, or one not below the requested size, gives a single region and an empty
    // second one.
    const std::uint32_t firstBytes = split != 0 && split < bytes ? split : bytes;
    first = {memory.data() + offset, firstBytes};
    second = bytes > firstBytes ? AudioRegion{memory.data() + offset + firstBytes, bytes - firstBytes} : AudioRegion{};
    return AudioOk;
  }
  AudioResult Unlock(const AudioRegion& first, const AudioRegion& second) override {
    // A lock split that way is logged as "100 300", an unsplit one as "400".
    std::string sizes = std::to_string(first.Bytes);
    if (second.Data) sizes.append(" ").append(std::to_string(second.Bytes));
    return Call("Unlock", sizes);
  }
  AudioResult SetCurrentPosition(std::uint32_t position) override {
    const AudioResult r = Call("SetCurrentPosition", std::to_string(position));
    if (r == AudioOk) state_->Position = position;
    return r;
  }
  AudioResult SetPan(std::int32_t pan) override {
    const AudioResult r = Call("SetPan", std::to_string(pan));
    if (r == AudioOk) state_->Pan = pan;
    return r;
  }
  AudioResult SetVolume(std::int32_t volume) override {
    const AudioResult r = Call("SetVolume", std::to_string(volume));
    if (r == AudioOk) state_->Volume = volume;
    return r;
  }
  AudioResult SetFrequency(std::uint32_t frequency) override {
    const AudioResult r = Call("SetFrequency", std::to_string(frequency));
    if (r == AudioOk) state_->Frequency = frequency;
    return r;
  }

 private:
  // Built by appending: GCC 12 warns falsely (-Wrestrict) of a literal plus a temporary string.
  std::string Name() const { return std::string("#").append(std::to_string(state_->Number)); }
  AudioResult Call(const std::string& operation, const std::string& arguments) {
    return audio_->Call(operation, Name() + " " + operation + (arguments.empty() ? "" : " " + arguments));
  }

  std::shared_ptr<FakeAudio> audio_;
  std::shared_ptr<FakeAudio::Buffer> state_;
};

class FakeDevice : public AudioDevice {
 public:
  explicit FakeDevice(std::shared_ptr<FakeAudio> audio) : audio_(std::move(audio)) { audio_->DeviceCreated(); }
  ~FakeDevice() override {
    audio_->DeviceReleased();
    audio_->Log.push_back("Release device");
  }
  FakeDevice(const FakeDevice&) = delete;
  FakeDevice& operator=(const FakeDevice&) = delete;

  AudioResult SetCooperativeLevel(TComponent*, std::uint32_t level) override {
    return audio_->Call("SetCooperativeLevel", "SetCooperativeLevel " + std::to_string(level));
  }
  AudioResult GetCaps(AudioCaps& caps) override {
    if (caps.Size != sizeof(AudioCaps)) return Invalid("GetCaps with a wrong size");
    const AudioResult r = audio_->Call("GetCaps", "GetCaps");
    if (r == AudioOk) {
      caps = AudioCaps{};
      caps.Size = sizeof(AudioCaps);
      caps.PrimaryBuffers = 1;
      caps.MaxSecondarySampleRate = AudioFrequencyMax;
    }
    return r;
  }
  AudioResult SetSpeakerConfig(std::uint32_t config) override {
    return audio_->Call("SetSpeakerConfig", "SetSpeakerConfig " + Hex(config));
  }
  AudioResult CreateSoundBuffer(const AudioBufferDesc& desc, std::unique_ptr<AudioBuffer>& buffer) override {
    buffer.reset();
    const bool primary = (desc.Flags & AudioBufferPrimary) != 0;
    const std::string line = primary ? "CreateSoundBuffer primary"
                                     : "CreateSoundBuffer " + Hex(desc.Flags) + " " + std::to_string(desc.BufferBytes);
    if (!primary && desc.Format == nullptr) return Invalid(line + " without a format");
    const AudioResult r = audio_->Call("CreateSoundBuffer", line);
    if (r != AudioOk) return r;
    auto state = audio_->NewBuffer();
    state->Primary = primary;
    state->Flags = desc.Flags;
    // A primary buffer keeps an empty byte vector and the default format, and Lock refuses it. A
    // secondary one starts as BufferBytes zeros.
    if (!primary) {
      state->Format = *desc.Format;
      state->Bytes->assign(desc.BufferBytes, 0);
    }
    // Call has just pushed this operation's line, so the number is appended to it; logging
    // anything in between would put the number on the wrong line.
    audio_->Log.back() += " -> #" + std::to_string(state->Number);
    buffer = std::make_unique<FakeBuffer>(audio_, state);
    return AudioOk;
  }
  AudioResult DuplicateSoundBuffer(AudioBuffer& original, std::unique_ptr<AudioBuffer>& duplicate) override {
    duplicate.reset();
    // The cast requires an original made by this fake; any other AudioBuffer would be undefined
    // behaviour.
    auto& source = static_cast<FakeBuffer&>(original).State();
    const AudioResult r =
        audio_->Call("DuplicateSoundBuffer", "DuplicateSoundBuffer #" + std::to_string(source.Number));
    if (r != AudioOk) return r;
    auto state = audio_->NewBuffer();
    state->Flags = source.Flags;
    state->Format = source.Format;
    // Copying the pointer makes both buffers use one byte vector, so samples written through
    // either show in both. Play state and position are not copied and start from their defaults.
    state->Bytes = source.Bytes;
    state->Pan = source.Pan;
    state->Volume = source.Volume;
    state->Frequency = source.Frequency;
    audio_->Log.back() += " -> #" + std::to_string(state->Number);
    duplicate = std::make_unique<FakeBuffer>(audio_, state);
    return AudioOk;
  }

 private:
  AudioResult Invalid(const std::string& line) {
    audio_->Log.push_back(line + " -> invalid");
    return AudioInvalidParam;
  }

  std::shared_ptr<FakeAudio> audio_;
};

}  // namespace

AudioDeviceFactory FakeAudio::Factory() {
  // The lambda owns the FakeAudio, so the state lives at least as long as the factory.
  // shared_from_this needs the object to be held by a shared_ptr already.
  return [self = shared_from_this()](std::unique_ptr<AudioDevice>& device) {
    device.reset();
    const AudioResult r = self->Call("Create", "Create device");
    if (r == AudioOk) device = std::make_unique<FakeDevice>(self);
    return r;
  };
}

void FakeAudio::Fail(const std::string& operation, int after) { failures_[operation] = Failure{after}; }

// An unknown number throws std::out_of_range. The samples are zeroed in place, which a duplicate
// sharing them sees too, but only this buffer is marked lost.
void FakeAudio::Lose(int number) {
  Buffer& b = *buffers_.at(number);
  b.Lost = true;
  b.Playing = false;
  std::fill(b.Bytes->begin(), b.Bytes->end(), std::uint8_t{0});
}

void FakeAudio::Finish(int number) {
  Buffer& b = *buffers_.at(number);
  b.Playing = false;
  b.Position = 0;
}

int FakeAudio::LiveBuffers() const {
  return static_cast<int>(std::count_if(buffers_.begin(), buffers_.end(), [](const auto& b) { return !b.second->Released; }));
}

std::string FakeAudio::LogSince(std::size_t from) const {
  std::string text;
  for (std::size_t i = from; i < Log.size(); ++i) text += (text.empty() ? "" : "; ") + Log[i];
  return text;
}

AudioResult FakeAudio::Call(const std::string& operation, const std::string& line) {
  auto failure = failures_.find(operation);
  // After Fail(operation, 2) Remaining is tested as 2, then 1, and both calls pass; at 0 the third
  // call fails. Operations without an entry always succeed here.
  const bool fails = failure != failures_.end() && failure->second.Remaining-- <= 0;
  Log.push_back(fails ? line + " -> failed" : line);
  return fails ? AudioFailed : AudioOk;
}

std::shared_ptr<FakeAudio::Buffer> FakeAudio::NewBuffer() {
  auto b = std::make_shared<Buffer>();
  // Entries are not removed from the map, so its size plus one is a fresh number even after
  // earlier buffers were released.
  b->Number = static_cast<int>(buffers_.size()) + 1;
  buffers_[b->Number] = b;
  return b;
}

}  // namespace velmora
