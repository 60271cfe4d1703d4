#pragma once
// The audio device as a small software mixer: static buffers, each a voice that plays once or
// looping at its own rate (resampled by linear interpolation), volume and pan, summed and
// kept below full scale by a soft limiter (SoftLimiter.h). The primary buffer's format is what
// the mixer produces. The mixer knows nothing of the sound system: an AudioOutput opens the
// real output, and its thread pulls the mix (AudioMixer::Mix); every other call is safe
// against that thread.
//
// Stand-ins: the cooperative level is remembered and, as on the original API, the priority
// level is needed to set the primary format; the speaker configuration is remembered only;
// buffers are never lost; and since the output keeps playing while the program is in the
// background, every buffer sounds as a sticky-focus buffer would.

#include <memory>
#include <mutex>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/SoftLimiter.h"

namespace velmora {

namespace mixing {
struct Voice;
}

// Where the mix goes: a sound device (SdlAudioDevice), or a test that takes the samples itself.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Opens the output in the format, stopped; one that is open already is closed first.
  virtual AudioResult Open(const WaveFormatEx& format) = 0;
  virtual bool IsOpen() const = 0;
  // The open output runs: it pulls the mix from now on.
  virtual void Run() = 0;
};

class AudioMixer {
 public:
  // The output the mix goes to; null: none, and sounds played from now on fail to start.
  void SetOutput(std::unique_ptr<AudioOutput> output);

  // Fills the bytes with the next frames of the mix in the format, which is the one the output
  // was opened in. Called from the output's thread.
  void Mix(std::uint8_t* stream, std::size_t bytes, const WaveFormatEx& format);

  // How much the limiter has done since the last call: the least gain it gave, and how many
  // of the frames mixed it took down by more than a tenth of a decibel. For measuring the mix.
  struct Limiting {
    float LeastGain = 1;
    std::uint64_t Frames = 0, LimitedFrames = 0;
  };
  Limiting TakeLimiting();

  // For the device and its buffers, on the user-interface thread.
  // The output's format. The output itself opens at the first sound played, so a device that
  // is made and given up again without a sound (as when a sound file is missing) never waits
  // for an output to close; one that is open already is reopened only for a format it does
  // not have.
  AudioResult SetFormat(const WaveFormatEx& format);
  const WaveFormatEx& Format() const { return format_; }
  // Mixing runs from the primary's play on (silence until a sound plays).
  void Start();
  // A sound is about to play: the output must be there and running.
  AudioResult StartForSound();
  void Add(mixing::Voice* voice);
  void Remove(mixing::Voice* voice);
  // Held while a voice's playing state changes, and while the mix is made.
  std::mutex& Mutex() { return mutex_; }
  std::uint32_t CooperativeLevel = 0;

 private:
  AudioResult OpenOutput();

  // The original API's default primary format, until the primary's format is set.
  WaveFormatEx format_{WaveFormatPcm, 2, 22050, 22050 * 2, 2, 8, 0};
  bool started_ = false;
  std::mutex mutex_;
  std::vector<mixing::Voice*> voices_;
  SoftLimiter limiter_;
  Limiting limiting_;
  // Last, so that it closes first: its thread mixes until then.
  std::unique_ptr<AudioOutput> output_;
};

// The device over a mixer of its own. Its buffers share the mixer and may outlive the device;
// they go silent then.
class MixerAudioDevice : public AudioDevice {
 public:
  MixerAudioDevice();
  // The output closes; buffers left over fall silent.
  ~MixerAudioDevice() override;
  MixerAudioDevice(const MixerAudioDevice&) = delete;
  MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

  AudioResult SetCooperativeLevel(TComponent* owner, std::uint32_t level) override;
  AudioResult GetCaps(AudioCaps& caps) override;
  AudioResult SetSpeakerConfig(std::uint32_t config) override;
  AudioResult CreateSoundBuffer(const AudioBufferDesc& desc, std::unique_ptr<AudioBuffer>& buffer) override;
  AudioResult DuplicateSoundBuffer(AudioBuffer& original, std::unique_ptr<AudioBuffer>& duplicate) override;

  const std::shared_ptr<AudioMixer>& Mixer() const { return mixer_; }

 private:
  std::shared_ptr<AudioMixer> mixer_;
  std::uint32_t speakerConfig_ = SpeakerStereo;
};

}  // namespace velmora
