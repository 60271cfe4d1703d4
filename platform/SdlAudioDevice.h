#pragma once
// The audio device over SDL: the mixer (AudioMixer.h) in SDL's audio callback. SDL converts
// the mixer's format to whatever the hardware wants.

#include <memory>

#include "platform/AudioMixer.h"

namespace velmora {

class SdlAudioDevice : public MixerAudioDevice {
 public:
  // Opens SDL's default audio output; fails with AudioNoDriver when there is none.
  static AudioResult Create(std::unique_ptr<AudioDevice>& device);
  ~SdlAudioDevice() override;

 private:
  SdlAudioDevice();
};

}  // namespace velmora
