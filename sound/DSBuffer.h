#pragma once
// The sound components. TCustomDSBuffer holds what every sound shares: the audio device, its
// primary buffer (playing from the first Init on), the device capabilities and the output
// format. TDSBuffer is one sound: one WAV file in a static buffer, with up to sixteen copies
// that can sound at once, looping, and pan, volume and rate for all copies.
//
// A failure never reaches the caller: it releases the component, which then ignores Play,
// Stop, SetAllEnvironment and Restore, so a missing sound silences only itself.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/AudioDevice.h"
#include "platform/Types.h"

namespace velmora {

enum TChannels { chMono, chStereo };
enum TSamplesPerSec { ss8000, ss11025, ss22050, ss44100 };
enum TBitsPerSample { bs8, bs16 };
enum TSpeakerConfig {
  scHeadphone,
  scMono,
  scQuad,
  scStereo,
  scStereoWide,
  scStereoNarrow,
  scStereoMin,
  scStereoMax,
  scSurround
};

class TCustomDSBuffer : public TComponent {
 public:
  // The owner is the window the sounds belong to; it is handed to the device's focus level.
  explicit TCustomDSBuffer(TComponent* owner);
  ~TCustomDSBuffer() override;
  TCustomDSBuffer(const TCustomDSBuffer&) = delete;
  TCustomDSBuffer& operator=(const TCustomDSBuffer&) = delete;

  // Takes a reference on the shared device, creating and starting it on the first one.
  virtual bool Init();
  // Restores the primary buffer if the device lost it.
  virtual bool Restore();
  // Gives the reference back; the last one frees the device.
  virtual void Release();
  virtual void Play() {}
  virtual void Stop() {}

  // Releases the component. The reason is for the reader of the code only.
  void DSBError(const char* reason);

  static AudioDevice* GetlpDS() { return FlpDS.get(); }
  static AudioBuffer* GetlpPrimaryBuff() { return FlpPrimaryBuff.get(); }
  static AudioCaps GetDSCaps() { return FDSCaps; }

  // The output settings are shared by every component and used when the device is created;
  // a write is ignored while this component is initialised.
  TChannels GetChannels() const { return FChannels; }
  void SetChannels(TChannels value);
  TSamplesPerSec GetSamplesPerSec() const { return FSamplesPerSec; }
  void SetSamplesPerSec(TSamplesPerSec value);
  TBitsPerSample GetBitsPerSample() const { return FBitsPerSample; }
  void SetBitsPerSample(TBitsPerSample value);
  TSpeakerConfig GetSpeakerConfig() const { return FSpeakerConfig; }
  void SetSpeakerConfig(TSpeakerConfig value);

  bool Initialized() const { return FInitialized; }
  static std::uint32_t ReferenceCount() { return FdwCount; }

 protected:
  bool FInitialized = false;

 private:
  static std::unique_ptr<AudioDevice> FlpDS;
  static std::unique_ptr<AudioBuffer> FlpPrimaryBuff;
  static AudioCaps FDSCaps;
  static std::uint32_t FdwCount;
  static TChannels FChannels;
  static TSamplesPerSec FSamplesPerSec;
  static TBitsPerSample FBitsPerSample;
  static TSpeakerConfig FSpeakerConfig;
};

class TDSBuffer : public TCustomDSBuffer {
 public:
  static constexpr int MaxCount = 16;

  explicit TDSBuffer(TComponent* owner);
  ~TDSBuffer() override;

  // Base Init, then the file into slot 0 and its copies into the other slots.
  bool Init() override;
  // Refills slot 0 from the file if the device lost its memory.
  bool Restore() override;
  void Release() override;
  // Plays the next copy from its beginning, once or looping.
  void Play() override;
  // Stops and rewinds every copy.
  void Stop() override;

  bool SetWaveBuffer(const std::uint8_t* samples, std::uint32_t count);
  void MultiplyBuffer();

  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& value);
  int Count() const { return FCount; }
  void SetCount(int value);
  bool Loop() const { return FLoop; }
  void SetLoop(bool value);
  bool Sticky() const { return FSticky; }
  void SetSticky(bool value);

  // The copy the next Play uses.
  AudioBuffer* GetBuffer() const { return FlpSecondaryBuff[static_cast<std::size_t>(FPlayIndex)].get(); }
  // Pan -10000..10000, volume in hundredths of a decibel (0 full), frequency in samples per
  // second (0: the file's own rate), for every copy and every later play.
  void SetAllEnvironment(std::int32_t Pan, std::int32_t Volume, std::uint32_t Frequency);

 private:
  std::string FFileName;
  int FCount = 1;
  int FPlayIndex = 0;
  bool FLoop = false;
  bool FSticky = false;
  // Slot 0 holds the buffer made from the file, slots 1..Count-1 duplicates sharing its samples.
  std::array<std::unique_ptr<AudioBuffer>, MaxCount> FlpSecondaryBuff;
};

}  // namespace velmora
