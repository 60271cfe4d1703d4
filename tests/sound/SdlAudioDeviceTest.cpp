// The SDL mixer, heard through SDL's "disk" audio driver, which writes the mixed output to a
// file: level, looping, playback rate, volume and the limit on loud sums. The driver is told to write a
// buffer every millisecond, so a test takes milliseconds, not the sound's real duration.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/SdlAudioDevice.h"
#include "platform/SoftLimiter.h"
#include "sound/DSBuffer.h"
#include "WaveImages.h"

namespace velmora::test {
namespace {

// Sets SDL's audio environment for the test and puts the old one back.
class AudioEnvironment {
 public:
  AudioEnvironment(const char* driver, const std::string& file) {
    Set("SDL_AUDIODRIVER", driver);
    Set("SDL_DISKAUDIOFILE", file.c_str());
    Set("SDL_DISKAUDIODELAY", "1");
  }
  ~AudioEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) SDL_setenv(it->first.c_str(), it->second.c_str(), 1);
  }
  AudioEnvironment(const AudioEnvironment&) = delete;
  AudioEnvironment& operator=(const AudioEnvironment&) = delete;

 private:
  void Set(const char* name, const char* value) {
    const char* old = SDL_getenv(name);
    saved_.emplace_back(name, old ? old : "");  // empty counts as unset for SDL
    SDL_setenv(name, value, 1);
  }
  std::vector<std::pair<std::string, std::string>> saved_;
};

constexpr std::uint32_t OutputRate = 22050;
// What a sample of a sound playing alone becomes in the mix.
constexpr double Mixed(double sample) { return sample * SoftLimiter::Headroom; }
constexpr std::uint32_t BufferFlags = AudioBufferStatic | AudioBufferCtrlFrequency | AudioBufferCtrlPan |
                                      AudioBufferCtrlVolume | AudioBufferGetCurrentPosition2;

// 10 periods of 210 samples, starting and ending near the peak, so the first and last samples
// of the sound stand out from the silence around it.
std::vector<std::int16_t> Tone(double amplitude) {
  std::vector<std::int16_t> tone(2100);
  for (std::size_t i = 0; i < tone.size(); ++i)
    tone[i] = static_cast<std::int16_t>(std::lround(amplitude * std::cos(2 * std::numbers::pi * double(i) / 210.0)));
  return tone;
}

struct Playback {
  std::vector<std::int16_t> Samples;
  std::uint32_t FileRate = OutputRate;
  std::int32_t Volume = 0;
  std::uint32_t Frequency = 0;
  int Copies = 1;        // played at the same moment
  int LoopRounds = 0;    // looping: how many lengths of output to wait for
  bool StopAfterwards = false;  // then stop it and let the output run on
};

class SdlMixerTest : public ::testing::Test {
 protected:
  std::size_t stoppedAtSample = 0;  // output written when Stop was called, in samples
  void SetUp() override { ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the audio subsystem was left initialised"; }
  void TearDown() override { EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the device did not quit SDL audio"; }

  // Plays the sound on a fresh device and returns everything the device wrote, mono 16 bit.
  std::vector<std::int16_t> Render(const Playback& p) {
    const std::string file = folder.PathOf("output.raw");
    AudioEnvironment environment("disk", file);
    std::unique_ptr<AudioDevice> device;
    EXPECT_EQ(SdlAudioDevice::Create(device), AudioOk);
    if (!device) return {};
    std::unique_ptr<AudioBuffer> primary;
    std::vector<std::unique_ptr<AudioBuffer>> copies(static_cast<std::size_t>(p.Copies));
    {
      EXPECT_EQ(device->SetCooperativeLevel(nullptr, AudioLevelPriority), AudioOk);
      AudioBufferDesc desc;
      desc.Flags = AudioBufferPrimary;
      EXPECT_EQ(device->CreateSoundBuffer(desc, primary), AudioOk);
      EXPECT_EQ(primary->SetFormat({WaveFormatPcm, 1, OutputRate, OutputRate * 2, 2, 16, 0}), AudioOk);
      primary->Play(0, 0, AudioPlayLooping);

      const WaveFormatEx format{WaveFormatPcm, 1, p.FileRate, p.FileRate * 2, 2, 16, 0};
      const auto bytes = static_cast<std::uint32_t>(p.Samples.size() * 2);
      desc = {BufferFlags, bytes, &format};
      EXPECT_EQ(device->CreateSoundBuffer(desc, copies[0]), AudioOk);
      AudioRegion first, second;
      EXPECT_EQ(copies[0]->Lock(0, bytes, first, second, 0), AudioOk);
      std::memcpy(first.Data, p.Samples.data(), first.Bytes);
      EXPECT_EQ(copies[0]->Unlock(first, second), AudioOk);
      for (std::size_t i = 1; i < copies.size(); ++i)
        EXPECT_EQ(device->DuplicateSoundBuffer(*copies[0], copies[i]), AudioOk);
      for (auto& copy : copies) {
        EXPECT_EQ(copy->SetVolume(p.Volume), AudioOk);
        EXPECT_EQ(copy->SetFrequency(p.Frequency), AudioOk);
      }
    }
    // The device, and so the file, comes at the first play.
    const auto written = [&]() -> std::uintmax_t {
      std::error_code missing;
      const auto size = std::filesystem::file_size(file, missing);
      return missing ? 0 : size;
    };
    const auto startSize = written();
    for (auto& copy : copies) copy->Play(0, 0, p.LoopRounds > 0 ? AudioPlayLooping : 0);

    // A safety limit only; the waits normally end within milliseconds.
    const Uint64 giveUp = SDL_GetTicks64() + 10000;
    if (p.LoopRounds > 0) {
      const auto wanted = startSize + p.Samples.size() * 2 * std::uintmax_t(p.LoopRounds + 1) + 16384;
      while (written() < wanted && SDL_GetTicks64() < giveUp) SDL_Delay(1);
    } else {
      const auto playing = [&] {
        for (auto& copy : copies) {
          std::uint32_t status = 0;
          copy->GetStatus(status);
          if (status & AudioStatusPlaying) return true;
        }
        return false;
      };
      while (playing() && SDL_GetTicks64() < giveUp) SDL_Delay(1);
    }
    EXPECT_LT(SDL_GetTicks64(), giveUp) << "the output did not move on";
    if (p.StopAfterwards) {
      for (auto& copy : copies) copy->Stop();
      stoppedAtSample = static_cast<std::size_t>((written() - startSize) / 2);
      const auto wanted = written() + 8 * 1024 * 2;
      while (written() < wanted && SDL_GetTicks64() < giveUp) SDL_Delay(1);
    }
    copies.clear();
    primary.reset();
    device.reset();  // closes the output, which flushes the file

    std::ifstream in(file, std::ios::binary);
    const std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> out(raw.size() / 2);
    std::memcpy(out.data(), raw.data(), out.size() * 2);
    return out;
  }

  TempFolder folder;
};

// The sound in the output: from its first to its last sample that is not near silence.
struct Span {
  std::size_t First = 0, Length = 0;
};
Span SoundIn(const std::vector<std::int16_t>& out) {
  Span s;
  std::size_t last = 0;
  bool found = false;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (std::abs(out[i]) < 64) continue;
    if (!found) s.First = i;
    found = true;
    last = i;
  }
  if (found) s.Length = last - s.First + 1;
  return s;
}

double RmsOf(const std::vector<std::int16_t>& v, std::size_t first, std::size_t length) {
  double sum = 0;
  for (std::size_t i = first; i < first + length; ++i) sum += double(v[i]) * v[i];
  return std::sqrt(sum / double(length));
}

TEST_F(SdlMixerTest, PlaysTheSamplesAsTheyAreAtFullVolumeLessTheHeadroom) {
  const auto tone = Tone(16000);
  const auto out = Render({tone});
  const Span s = SoundIn(out);
  ASSERT_EQ(s.Length, tone.size());
  double worst = 0;
  for (std::size_t i = 0; i < tone.size(); ++i) worst = std::max(worst, std::abs(out[s.First + i] - Mixed(tone[i])));
  EXPECT_LE(worst, 1);
  EXPECT_NEAR(RmsOf(out, s.First, s.Length), Mixed(16000) / std::numbers::sqrt2, 50);
}

TEST_F(SdlMixerTest, VolumeIsInHundredthsOfADecibel) {
  const auto tone = Tone(16000);
  for (const std::int32_t volume : {-400, -600}) {  // -400: the goal fanfare, amplitude x 10^(-0.2)
    const auto out = Render({tone, OutputRate, volume});
    const Span s = SoundIn(out);
    ASSERT_EQ(s.Length, tone.size());
    const double ratio = RmsOf(out, s.First, s.Length) / Mixed(RmsOf(tone, 0, tone.size()));
    EXPECT_NEAR(ratio, std::pow(10.0, volume / 2000.0), 0.002) << volume;
  }
}

TEST_F(SdlMixerTest, PlaybackRateChangesTheDuration) {
  struct Row {
    const char* Name;
    std::uint32_t FileRate, Frequency;
    double Stretch;
  };
  const Row rows[] = {
      {"twice the file's rate", OutputRate, 2 * OutputRate, 0.5},
      {"0 is the file's own rate", OutputRate / 2, 0, 2.0},
      {"menu music rate", OutputRate, 20000, OutputRate / 20000.0},
  };
  const auto tone = Tone(16000);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    const auto out = Render({tone, row.FileRate, 0, row.Frequency});
    const Span s = SoundIn(out);
    EXPECT_NEAR(double(s.Length), double(tone.size()) * row.Stretch, 3);
    // Between the samples the curve is interpolated, not held.
    double worst = 0;
    for (std::size_t i = 0; double(i) / row.Stretch < double(tone.size() - 1); ++i) {
      const double ideal = Mixed(16000) * std::cos(2 * std::numbers::pi * (double(i) / row.Stretch) / 210.0);
      worst = std::max(worst, std::abs(out[s.First + i] - ideal));
    }
    EXPECT_LE(worst, 6);
  }
}

TEST_F(SdlMixerTest, ALoopingSoundGoesOnSeamlessly) {
  const auto tone = Tone(16000);
  const auto out = Render({tone, OutputRate, 0, 0, 1, 5});
  const Span s = SoundIn(out);
  ASSERT_GE(s.Length, 5 * tone.size());
  double worst = 0;
  for (std::size_t i = 0; i < 5 * tone.size(); ++i)
    worst = std::max(worst, std::abs(out[s.First + i] - Mixed(tone[i % tone.size()])));
  EXPECT_LE(worst, 1);
}

TEST_F(SdlMixerTest, StopSilencesALoopWithinOneMixingBuffer) {
  const auto tone = Tone(16000);
  Playback p{tone, OutputRate, 0, 0, 1, 3};
  p.StopAfterwards = true;
  const auto out = Render(p);
  ASSERT_GT(out.size(), stoppedAtSample + 4096);
  ASSERT_GT(stoppedAtSample, 3 * tone.size()) << "stopped after three rounds of the loop";
  // The device mixes 512 samples (23 ms) at a time: one buffer may already be on its way.
  // The stop point is read from the file's size, which lags by the writer's 4 KiB buffer.
  int loudAfter = 0;
  for (std::size_t i = stoppedAtSample + 512 + 2048; i < out.size(); ++i) loudAfter = std::max(loudAfter, std::abs(int(out[i])));
  EXPECT_EQ(loudAfter, 0);

  int loudBefore = 0;
  for (std::size_t i = 0; i < stoppedAtSample; ++i) loudBefore = std::max(loudBefore, std::abs(int(out[i])));
  EXPECT_GT(loudBefore, Mixed(15000)) << "it sounded until the stop";
}

TEST_F(SdlMixerTest, LoudCopiesTogetherAreHeldBelowFullScaleInsteadOfClippingOrWrappingAround) {
  // A constant level, so the sum is the same wherever the second copy happens to start.
  const std::vector<std::int16_t> loud(2100, 29000);
  const auto out = Render({loud, OutputRate, 0, 0, 2});
  const Span s = SoundIn(out);
  ASSERT_GE(s.Length, loud.size());
  const double ceiling = SoftLimiter::Ceiling * 32767;
  const double held = SoftLimiter::Limited(static_cast<float>(Mixed(2 * 29000.0 / 32768))) * 32767;
  std::size_t atHeldLevel = 0;
  for (std::size_t i = s.First; i < s.First + s.Length; ++i) {
    ASSERT_GT(out[i], 0) << "sample " << i << " wrapped around";
    ASSERT_LT(out[i], ceiling) << "sample " << i;
    atHeldLevel += std::abs(out[i] - held) <= 2;
  }
  // The copies start at most one device buffer apart.
  EXPECT_GE(atHeldLevel, loud.size() - 1024 - SoftLimiter::Lookahead);
}

// A sound played before the primary's format is set opens the output in the default
// primary format, 22050 Hz stereo 8 bit, and is heard in it on both sides.
TEST_F(SdlMixerTest, BeforeAFormatIsSetTheOutputOpensInTheDefaultFormatAtTheFirstPlay) {
  const std::string file = folder.PathOf("output.raw");
  AudioEnvironment environment("disk", file);
  std::unique_ptr<AudioDevice> device;
  ASSERT_EQ(SdlAudioDevice::Create(device), AudioOk);
  EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is opened before it is needed";

  const auto tone = Tone(16000);
  const WaveFormatEx format{WaveFormatPcm, 1, OutputRate, OutputRate * 2, 2, 16, 0};
  const auto bytes = static_cast<std::uint32_t>(tone.size() * 2);
  const AudioBufferDesc desc{BufferFlags, bytes, &format};
  std::unique_ptr<AudioBuffer> sound;
  ASSERT_EQ(device->CreateSoundBuffer(desc, sound), AudioOk);
  AudioRegion first, second;
  ASSERT_EQ(sound->Lock(0, bytes, first, second, 0), AudioOk);
  std::memcpy(first.Data, tone.data(), first.Bytes);
  ASSERT_EQ(sound->Unlock(first, second), AudioOk);
  ASSERT_EQ(sound->Play(0, 0, 0), AudioOk);
  const Uint64 giveUp = SDL_GetTicks64() + 10000;
  std::uint32_t status = AudioStatusPlaying;
  while ((status & AudioStatusPlaying) && SDL_GetTicks64() < giveUp) sound->GetStatus(status);
  sound.reset();
  device.reset();

  std::ifstream in(file, std::ios::binary);
  const std::vector<unsigned char> out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t firstLoud = out.size();
  for (std::size_t i = 0; i < out.size() && firstLoud == out.size(); ++i)
    if (std::abs(int(out[i]) - 128) > 2) firstLoud = i & ~std::size_t{1};
  ASSERT_LT(firstLoud + 2 * tone.size(), out.size()) << "the tone is in the output";
  double worst = 0;
  for (std::size_t i = 0; i < tone.size(); ++i)
    for (std::size_t side = 0; side < 2; ++side)
      worst = std::max(worst, std::abs(out[firstLoud + 2 * i + side] - (Mixed(tone[i]) / 256 + 128)));
  EXPECT_LE(worst, 1);
}

TEST_F(SdlMixerTest, WithoutAnOutputTheDeviceIsNotMadeAndSoundsStaySilent) {
  AudioEnvironment environment("no-such-driver", folder.PathOf("unused.raw"));
  std::unique_ptr<AudioDevice> device;
  EXPECT_EQ(SdlAudioDevice::Create(device), AudioNoDriver);
  EXPECT_EQ(device, nullptr);

  SetAudioDeviceFactory(nullptr);  // the program's own choice
  TComponent owner;
  TDSBuffer sound(&owner);
  sound.SetFileName(folder.Write("tone.wav", SimpleWave(Ramp(100))));
  EXPECT_FALSE(sound.Init());
  EXPECT_FALSE(sound.Initialized());
  EXPECT_EQ(TCustomDSBuffer::ReferenceCount(), 0u);
  sound.Play();
  sound.Stop();
}

}  // namespace
}  // namespace velmora::test
