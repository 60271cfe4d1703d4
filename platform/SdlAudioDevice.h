#pragma once
// The audio device over SDL: static buffers mixed by a small software mixer in SDL's audio
// callback. The primary buffer's format is what the mixer produces; SDL converts it to
// whatever the hardware wants. Each buffer plays once or looping, at its own rate (resampled
// by linear interpolation), volume and pan.
//
// Stand-ins: the cooperative level is remembered and, as on the original API, the priority
// level is needed to set the primary format; the speaker configuration is remembered only;
// buffers are never lost; and since SDL keeps playing while the program is in the background,
// every buffer sounds as a sticky-focus buffer would.

#include <memory>

#include "platform/AudioDevice.h"

namespace velmora {

class SdlMixer;

class SdlAudioDevice : public AudioDevice {
 public:
  // Opens SDL's default audio output; fails with AudioNoDriver when there is none.
  static AudioResult Create(std::unique_ptr<AudioDevice>& device);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  AudioResult SetCooperativeLevel(TComponent* owner, std::uint32_t level) override;
  AudioResult GetCaps(AudioCaps& caps) override;
  AudioResult SetSpeakerConfig(std::uint32_t config) override;
  AudioResult CreateSoundBuffer(const AudioBufferDesc& desc, std::unique_ptr<AudioBuffer>& buffer) override;
  AudioResult DuplicateSoundBuffer(AudioBuffer& original, std::unique_ptr<AudioBuffer>& duplicate) override;

 private:
  explicit SdlAudioDevice(std::shared_ptr<SdlMixer> mixer);

  std::shared_ptr<SdlMixer> mixer_;  // shared with the buffers, which may outlive the device
  std::uint32_t speakerConfig_ = SpeakerStereo;
};

}  // namespace velmora
