/*
 * Creates audio devices through a factory kept in one static slot, or through SdlAudioDevice while
 * that slot is empty.
 */
#include "platform/AudioDevice.h"

#include "platform/SdlAudioDevice.h"

namespace velmora {

namespace {
AudioDeviceFactory& InstalledFactory() {
  static AudioDeviceFactory factory;
  return factory;
}
}  // namespace

void SetAudioDeviceFactory(AudioDeviceFactory factory) { InstalledFactory() = std::move(factory); }

AudioResult CreateAudioDevice(std::unique_ptr<AudioDevice>& device) {
  // The caller's old device is destroyed before a new one is made.
  device.reset();
  if (const auto& factory = InstalledFactory()) return factory(device);
  return SdlAudioDevice::Create(device);
}

}  // namespace velmora
