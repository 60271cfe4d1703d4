// The thirteen sounds of the machine.
#include "app/Unit1.h"

#include <cstdio>
#include <filesystem>

#include "platform/Application.h"
#include "platform/Folders.h"
#include "platform/Paths.h"
#include "sound/DSBuffer.h"

namespace velmora {

namespace {

struct SoundFile {
  const char* Name;
  bool Loop;
};

// DSBuffer1..DSBuffer13, by their names in the program's data folder.
constexpr SoundFile SoundFiles[13] = {
    {"big1.wav", false},  {"big2.wav", true},  {"chance.wav", true}, {"jacgame.wav", true}, {"reg.wav", false},
    {"single.wav", true}, {"payout.wav", false}, {"sin.wav", false}, {"window.wav", false}, {"stop.wav", false},
    {"start.wav", false}, {"bet.wav", false},  {"auto.wav", false},
};

// The machine plays on in silence without its sounds, as it must; a line on stderr says
// where they were looked for.
void WarnOfMissingSounds(const std::string& folder) {
  std::string missing;
  for (const SoundFile& file : SoundFiles)
    if (!std::filesystem::exists(PathOf(folder + file.Name))) missing += std::string(missing.empty() ? "" : " ") + file.Name;
  if (!missing.empty()) std::fprintf(stderr, "velmora: no sound %s in %s\n", missing.c_str(), folder.c_str());
}

}  // namespace

TDSBuffer& TForm1::DSBuffer(int number) { return *DSBuffers.at(static_cast<std::size_t>(number - 1)); }

void TForm1::CreateSounds() {
  for (auto& buffer : DSBuffers) buffer = std::make_unique<TDSBuffer>(this);
  // The machine's output: mono, 16 bit, at the default 22050 samples per second.
  DSBuffer(1).SetChannels(chMono);
  DSBuffer(1).SetBitsPerSample(bs16);
  DSBuffer(1).SetSpeakerConfig(scMono);
}

void TForm1::SetUpSounds() {
  const std::string folder = DataFolder();
  WarnOfMissingSounds(folder);
  for (auto& buffer : DSBuffers) buffer->Release();
  for (int n = 1; n <= 13; ++n) {
    try {
      DSBuffer(n).SetFileName(folder + SoundFiles[n - 1].Name);
    } catch (const std::exception&) {
      Application->MessageBox(std::string(SoundFiles[n - 1].Name) + "を読み込めません。", Application->Title, MB_OK);
    }
  }
  for (auto& buffer : DSBuffers) buffer->Init();
  for (auto& buffer : DSBuffers) buffer->SetSticky(true);
  for (int n = 1; n <= 13; ++n)
    if (SoundFiles[n - 1].Loop) DSBuffer(n).SetLoop(true);
}

void TForm1::ReleaseSounds() {
  for (auto& buffer : DSBuffers) {
    if (!buffer) continue;
    buffer->Stop();
    buffer->Release();
  }
}

void TForm1::PlaySound(SoundId id) { DSBuffer(id).Play(); }

void TForm1::StopSound(SoundId id) { DSBuffer(id).Stop(); }

void TForm1::SetSoundEnvironment(SoundId id, std::int32_t pan, std::int32_t volume, std::uint32_t frequency) {
  DSBuffer(id).SetAllEnvironment(pan, volume, frequency);
}

}  // namespace velmora
