/*
 * Plays wave files through one shared audio device, with several copies of a sound so that it can
 * overlap itself. The device, its primary buffer and their format are static and counted by
 * FdwCount: an Init that finds no device creates them, and the last Release frees them. TDSBuffer
 * adds secondary buffers: Init loads the file into slot 0 and duplicates it, and Play takes the
 * slots in turn. Failures passed to DSBError release the component, so after a false from Init or
 * Restore it has to be initialized again before it sounds.
 */
#include "sound/DSBuffer.h"

#include <algorithm>
#include <cstring>

#include "sound/Wave.h"

namespace velmora {

// Defined before the primary buffer: statics are destroyed in reverse order, so a device still
// open at exit outlives its buffer.
std::unique_ptr<AudioDevice> TCustomDSBuffer::FlpDS;
std::unique_ptr<AudioBuffer> TCustomDSBuffer::FlpPrimaryBuff;
AudioCaps TCustomDSBuffer::FDSCaps;
std::uint32_t TCustomDSBuffer::FdwCount = 0;
TChannels TCustomDSBuffer::FChannels = chStereo;
TSamplesPerSec TCustomDSBuffer::FSamplesPerSec = ss22050;
TBitsPerSample TCustomDSBuffer::FBitsPerSample = bs8;
TSpeakerConfig TCustomDSBuffer::FSpeakerConfig = scStereo;

namespace {

constexpr std::uint16_t ChannelCount(TChannels c) { return c == chMono ? 1 : 2; }
constexpr std::uint16_t BitCount(TBitsPerSample b) { return b == bs8 ? 8 : 16; }

// The enumerator is the index, so the enum's order and the table's have to change together;
// SpeakerCode relies on the same.
constexpr std::uint32_t SampleRate(TSamplesPerSec s) {
  constexpr std::uint32_t rates[] = {8000, 11025, 22050, 44100};
  return rates[s];
}

constexpr std::uint32_t SpeakerCode(TSpeakerConfig s) {
  constexpr std::uint32_t codes[] = {
      SpeakerHeadphone,
      SpeakerMono,
      SpeakerQuad,
      SpeakerStereo,
      SpeakerWithGeometry(SpeakerStereo, 20),
      SpeakerWithGeometry(SpeakerStereo, 10),
      SpeakerWithGeometry(SpeakerStereo, 5),
      SpeakerWithGeometry(SpeakerStereo, 180),
      SpeakerSurround,
  };
  return codes[s];
}

// DirectSound lets pan, volume and frequency be changed only on buffers created with these flags,
// and SetAllEnvironment changes all three.
constexpr std::uint32_t SecondaryFlags = AudioBufferStatic | AudioBufferCtrlFrequency | AudioBufferCtrlPan |
                                         AudioBufferCtrlVolume | AudioBufferGetCurrentPosition2;

}  // namespace

// --- TCustomDSBuffer ---

TCustomDSBuffer::TCustomDSBuffer(TComponent* owner) : TComponent(owner) {}

// A derived destructor has already released its own part; this gives back the reference.
TCustomDSBuffer::~TCustomDSBuffer() { TCustomDSBuffer::Release(); }

bool TCustomDSBuffer::Init() {
  // Gives back a reference held from an earlier Init, so a repeated call does not count this
  // component twice.
  Release();
  // Count and flag are set before anything can fail: Release does nothing without the flag, and
  // through it DSBError takes the reference back and drops a half-made device.
  ++FdwCount;
  FInitialized = true;
  // Later components share the device as it is.
  if (FlpDS) return true;

  if (!AudioSucceeded(CreateAudioDevice(FlpDS))) {
    DSBError("DirectSoundの作成に失敗");
    return false;
  }
  if (!AudioSucceeded(FlpDS->SetCooperativeLevel(Owner, AudioLevelPriority))) {
    DSBError("協調レベルの設定に失敗");
    return false;
  }
  FDSCaps = AudioCaps{};
  FDSCaps.Size = sizeof(AudioCaps);
  if (!AudioSucceeded(FlpDS->GetCaps(FDSCaps))) {
    DSBError("サウンド・デバイスのハードウェア性能を取得に失敗");
    return false;
  }
  if (!AudioSucceeded(FlpDS->SetSpeakerConfig(SpeakerCode(FSpeakerConfig)))) {
    DSBError("スピーカーの設定に失敗");
    return false;
  }
  if (!FlpPrimaryBuff) {
    AudioBufferDesc desc;
    desc.Flags = AudioBufferPrimary;
    if (!AudioSucceeded(FlpDS->CreateSoundBuffer(desc, FlpPrimaryBuff))) {
      DSBError("プライマリ・バッファの作成に失敗");
      return false;
    }
    WaveFormatEx format{};
    format.FormatTag = WaveFormatPcm;
    format.Channels = ChannelCount(FChannels);
    format.SamplesPerSec = SampleRate(FSamplesPerSec);
    format.BitsPerSample = BitCount(FBitsPerSample);
    // The default stereo, 8 bits and 22050 Hz give 2 bytes a frame and 44100 bytes a second.
    format.BlockAlign = static_cast<std::uint16_t>(format.Channels * (format.BitsPerSample / 8));
    format.AvgBytesPerSec = format.BlockAlign * format.SamplesPerSec;
    format.ExtraSize = 0;
    if (!AudioSucceeded(FlpPrimaryBuff->SetFormat(format))) {
      DSBError("フォーマットの設定に失敗");
      return false;
    }
  }
  // The device mixes from now on, so a sound starts without starting the mixer.
  FlpPrimaryBuff->Play(0, 0, AudioPlayLooping);
  return true;
}

bool TCustomDSBuffer::Restore() {
  if (!FInitialized) return false;
  std::uint32_t status = 0;
  if (!AudioSucceeded(FlpPrimaryBuff->GetStatus(status))) {
    DSBError("RestoreでGetStatusに失敗");
    return false;
  }
  if (status & AudioStatusBufferLost) FlpPrimaryBuff->Restore();
  return true;
}

void TCustomDSBuffer::Release() {
  // A second call ends here, so the base destructor can follow a derived one without giving the
  // reference back twice.
  if (!FInitialized) return;
  if (--FdwCount == 0) {
    // The buffer goes before the device that made it.
    FlpPrimaryBuff.reset();
    FlpDS.reset();
  }
  FInitialized = false;
}

// The reason is not used; callers count on the release, after which Play and Stop return at once.
void TCustomDSBuffer::DSBError(const char* /*reason*/) { Release(); }

// The value is shared by all components but read only when the device is set up, so a change waits
// until the last user has released it. The same goes for the three setters below.
void TCustomDSBuffer::SetChannels(TChannels value) {
  if (!FInitialized) FChannels = value;
}
void TCustomDSBuffer::SetSamplesPerSec(TSamplesPerSec value) {
  if (!FInitialized) FSamplesPerSec = value;
}
void TCustomDSBuffer::SetBitsPerSample(TBitsPerSample value) {
  if (!FInitialized) FBitsPerSample = value;
}
void TCustomDSBuffer::SetSpeakerConfig(TSpeakerConfig value) {
  if (!FInitialized) FSpeakerConfig = value;
}

// --- TDSBuffer ---

TDSBuffer::TDSBuffer(TComponent* owner) : TCustomDSBuffer(owner) {}

// Destruction does not reach a derived Release through the base destructor, so it is called here.
TDSBuffer::~TDSBuffer() { Release(); }

bool TDSBuffer::Init() {
  if (!TCustomDSBuffer::Init()) return false;
  if (FlpSecondaryBuff[0]) return true;

  AudioBufferDesc desc;
  desc.Flags = SecondaryFlags | (FSticky ? AudioBufferStickyFocus : 0);

  TWave wave;  // freed on every way out
  if (!wave.LoadFromFile(FFileName)) {
    DSBError("Waveファイルの読み込みに失敗");
    return false;
  }
  const std::uint8_t* samples = nullptr;
  std::uint32_t count = 0;
  if (!wave.GetWaveData(desc.Format, samples, count)) {
    DSBError("データ取得に失敗");
    return false;
  }
  // Sized to the samples exactly, so SetWaveBuffer's lock of `count` bytes spans the whole buffer.
  desc.BufferBytes = count;
  if (!AudioSucceeded(GetlpDS()->CreateSoundBuffer(desc, FlpSecondaryBuff[0]))) {
    DSBError("セカンダリ・バッファの作成に失敗");
    return false;
  }
  if (!SetWaveBuffer(samples, count)) {
    DSBError("サウンド・バッファへの書きこみに失敗");
    return false;
  }
  // Comes last, so that the copies are made from a slot 0 that already holds its samples.
  MultiplyBuffer();
  return true;
}

bool TDSBuffer::Restore() {
  if (!TCustomDSBuffer::Restore()) return false;
  std::uint32_t status = 0;
  if (!AudioSucceeded(FlpSecondaryBuff[0]->GetStatus(status))) {
    DSBError("RestoreでGetStatusに失敗");
    return false;
  }
  if ((status & AudioStatusBufferLost) == 0) return true;

  // Only slot 0 comes back; its duplicates are left as they are.
  FlpSecondaryBuff[0]->Restore();
  // Restoring a lost buffer brings back its memory but not its contents, so the samples are read
  // from the file again.
  TWave wave(FFileName);
  const WaveFormatEx* format = nullptr;
  const std::uint8_t* samples = nullptr;
  std::uint32_t count = 0;
  if (!wave.GetWaveData(format, samples, count)) {
    DSBError("Restoreでデータ取得に失敗");
    return false;
  }
  if (!SetWaveBuffer(samples, count)) {
    DSBError("Restoreでサウンド・バッファへの書きこみに失敗");
    return false;
  }
  return true;
}

void TDSBuffer::Release() {
  if (!FInitialized) return;
  // The slots go first, since the base Release may free the device they were made on.
  for (auto& slot : FlpSecondaryBuff) slot.reset();
  TCustomDSBuffer::Release();
}

void TDSBuffer::Play() {
  if (!FInitialized) return;
  // A copy the device refused to make leaves its turn to the original.
  AudioBuffer* buffer = GetBuffer() ? GetBuffer() : FlpSecondaryBuff[0].get();
  std::uint32_t status = 0;
  if (!AudioSucceeded(buffer->GetStatus(status))) {
    DSBError("Play()でGetStatusに失敗");
    return;
  }
  // The copy whose turn it is may still be sounding: with 3 copies, a fourth quick Play cuts the
  // first one off and starts it over.
  if (status & AudioStatusPlaying) {
    buffer->Stop();
    buffer->SetCurrentPosition(0);
  }
  if (buffer->Play(0, 0, FLoop ? AudioPlayLooping : 0) == AudioBufferLost) Restore();
  // Restore may have failed and released everything; the rotation still moves on.
  if (++FPlayIndex >= FCount) FPlayIndex = 0;
}

void TDSBuffer::Stop() {
  if (!FInitialized) return;
  for (int i = 0; i < FCount; ++i) {
    if (auto& slot = FlpSecondaryBuff[static_cast<std::size_t>(i)]) {
      slot->Stop();
      slot->SetCurrentPosition(0);
    }
  }
  FPlayIndex = 0;
}

bool TDSBuffer::SetWaveBuffer(const std::uint8_t* samples, std::uint32_t count) {
  AudioRegion first, second;
  if (!AudioSucceeded(FlpSecondaryBuff[0]->Lock(0, count, first, second, 0))) {
    DSBError("Lockに失敗");
    return false;
  }
  // The locked range can come in two pieces; for 1000 bytes split into 600 and 400, the second
  // copy reads on from sample byte 600.
  std::memcpy(first.Data, samples, first.Bytes);
  if (second.Data != nullptr) std::memcpy(second.Data, samples + first.Bytes, second.Bytes);
  if (!AudioSucceeded(FlpSecondaryBuff[0]->Unlock(first, second))) {
    DSBError("Unlockに失敗");
    return false;
  }
  return true;
}

void TDSBuffer::MultiplyBuffer() {
  // Clears the slots beyond FCount too, so a lowered count leaves no old copies behind.
  for (std::size_t i = 1; i < FlpSecondaryBuff.size(); ++i) FlpSecondaryBuff[i].reset();
  for (std::size_t i = 1; i < static_cast<std::size_t>(FCount); ++i)
    GetlpDS()->DuplicateSoundBuffer(*FlpSecondaryBuff[0], FlpSecondaryBuff[i]);  // a refusal leaves the slot empty
}

// Fixed while initialized, because Restore reads the file again into a buffer sized for it.
void TDSBuffer::SetFileName(const std::string& value) {
  if (!FInitialized) FFileName = value;
}

void TDSBuffer::SetCount(int value) {
  // Zero and negative counts become 1, so the original in slot 0 is always in the rotation.
  FCount = std::clamp(value, 1, MaxCount);
  // More than one copy cannot loop.
  if (FCount > 1) SetLoop(false);
  // The old index could lie beyond the new count.
  FPlayIndex = 0;
  if (FInitialized) MultiplyBuffer();
}

void TDSBuffer::SetLoop(bool value) {
  // A looping sound has exactly one copy.
  if (value) SetCount(1);
  FLoop = value;
}

void TDSBuffer::SetSticky(bool value) {
  if (!FInitialized) FSticky = value;
}

void TDSBuffer::SetAllEnvironment(std::int32_t Pan, std::int32_t Volume, std::uint32_t Frequency) {
  // The values are not kept, so a call before Init has no effect on the buffers made later.
  if (!FInitialized) return;
  for (int i = 0; i < FCount; ++i) {
    if (auto& slot = FlpSecondaryBuff[static_cast<std::size_t>(i)]) {
      slot->SetPan(Pan);
      slot->SetVolume(Volume);
      slot->SetFrequency(Frequency);
    }
  }
}

}  // namespace velmora
