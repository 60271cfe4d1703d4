#include "platform/SdlAudioDevice.h"

#include <SDL.h>

namespace velmora {

namespace {

// SDL's default output device, pulling the mix in its callback.
class SdlOutput : public AudioOutput {
 public:
  explicit SdlOutput(AudioMixer& mixer) : mixer_(mixer) {}
  ~SdlOutput() override { Close(); }
  SdlOutput(const SdlOutput&) = delete;
  SdlOutput& operator=(const SdlOutput&) = delete;

  AudioResult Open(const WaveFormatEx& format) override {
    Close();
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(format.SamplesPerSec);
    want.format = format.BitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(format.Channels);
    want.samples = 256;
    while (want.samples * 80 < want.freq) want.samples = static_cast<Uint16>(want.samples * 2);  // about 25 ms
    want.callback = &SdlOutput::Callback;
    want.userdata = this;
    // No changes allowed: SDL converts from this format to the hardware's, so the callback
    // is always asked for this one. Set before the device (which opens paused) can call.
    format_ = format;
    SDL_AudioSpec have{};
    id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    return id_ != 0 ? AudioOk : AudioFailed;
  }
  bool IsOpen() const override { return id_ != 0; }
  void Run() override { SDL_PauseAudioDevice(id_, 0); }

 private:
  static void SDLCALL Callback(void* self, Uint8* stream, int len) {
    auto& output = *static_cast<SdlOutput*>(self);
    output.mixer_.Mix(stream, static_cast<std::size_t>(len), output.format_);
  }

  void Close() {
    // Waits for the callback to return.
    if (id_ != 0) SDL_CloseAudioDevice(id_);
    id_ = 0;
  }

  AudioMixer& mixer_;
  WaveFormatEx format_{};
  SDL_AudioDeviceID id_ = 0;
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
  device.reset(new SdlAudioDevice());
  return AudioOk;
}

SdlAudioDevice::SdlAudioDevice() { Mixer()->SetOutput(std::make_unique<SdlOutput>(*Mixer())); }

SdlAudioDevice::~SdlAudioDevice() {
  Mixer()->SetOutput(nullptr);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace velmora
