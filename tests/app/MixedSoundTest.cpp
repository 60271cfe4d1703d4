// The machine's real sounds, mixed as the program mixes them, through a whole BIG in auto play.
// The mixer's output is taken by the test instead of a sound device, in step with the
// virtual clock: whenever the machine's time moves, the mix is made up to the new moment, so
// every cue sounds at the millisecond the machine makes it, as it would on a real device.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>

#include "app/MachineWindowFixture.h"
#include "menu/Unit4.h"
#include "platform/AudioMixer.h"
#include "platform/Folders.h"
#include "sound/Wave.h"

namespace velmora::test {
namespace {

constexpr std::uint32_t OutputRate = 22050;
constexpr int FullScale = 32767;

// The mix, taken by the test.
class PulledOutput : public AudioOutput {
 public:
  AudioResult Open(const WaveFormatEx&) override {
    open_ = true;
    return AudioOk;
  }
  bool IsOpen() const override { return open_; }
  void Run() override {}

 private:
  bool open_ = false;
};

// Virtual time that tells when it has moved.
class ObservedClock : public VirtualClock {
 public:
  std::function<void()> Moved;
  void Sleep(std::uint32_t ms) override {
    VirtualClock::Sleep(ms);
    if (Moved) Moved();
  }
  void WaitForEvent(std::uint32_t timeoutMs) override {
    VirtualClock::WaitForEvent(timeoutMs);
    if (Moved) Moved();
  }
};

// A cue as the machine made it, at the output sample where it took effect.
struct TimedCue {
  std::string Text;
  std::size_t At;
};

class MixedSoundTest : public MachineWindowTest {
 protected:
  MixedSoundTest() {
    namespace fs = std::filesystem;
    const fs::path sounds = fs::path(programFolder) / "share";
    fs::create_directories(sounds);
    for (const auto& f : fs::directory_iterator(fs::path(VELMORA_SOURCE_DIR) / "resources"))
      if (f.path().extension() == ".wav") fs::copy_file(f.path(), sounds / f.path().filename());
    SetFolders(programFolder, sounds.string() + "/", userDataFolder);
    SetAudioDeviceFactory([this](std::unique_ptr<AudioDevice>& device) {
      auto mixing = std::make_unique<MixerAudioDevice>();
      mixer = mixing->Mixer();
      mixer->SetOutput(std::make_unique<PulledOutput>());
      device = std::move(mixing);
      return AudioOk;
    });
    InstallClock(observed);
    form.reset();
    form = std::make_unique<ScriptedForm1>();
    app->MainForm = form.get();
    started = timeGetTime();
    observed->Moved = [this] { MixUntilNow(); };
  }
  ~MixedSoundTest() override { observed->Moved = nullptr; }

  // The cues made since the last move took effect where the output stands; then the mix
  // goes on up to the clock's moment.
  void MixUntilNow() {
    for (; cuesSeen < form->Cues.size(); ++cuesSeen) cues.push_back({form->Cues[cuesSeen], output.size()});
    const std::uint64_t due = std::uint64_t{timeGetTime() - started} * OutputRate / 1000;
    if (due <= output.size()) return;
    const std::size_t from = output.size();
    output.resize(due);
    const WaveFormatEx& format = mixer->Format();
    ASSERT_EQ(format.Channels, 1);
    ASSERT_EQ(format.BitsPerSample, 16);
    ASSERT_EQ(format.SamplesPerSec, OutputRate);
    mixer->Mix(reinterpret_cast<std::uint8_t*>(output.data() + from), (due - from) * 2, format);
  }

  std::shared_ptr<ObservedClock> observed = std::make_shared<ObservedClock>();
  std::shared_ptr<AudioMixer> mixer;
  std::uint32_t started = 0;
  std::vector<std::int16_t> output;
  std::vector<TimedCue> cues;
  std::size_t cuesSeen = 0;
};

// DSBuffer1..DSBuffer13's files.
constexpr const char* SoundFiles[13] = {"big1.wav", "big2.wav",   "chance.wav", "jacgame.wav", "reg.wav",
                                        "single.wav", "payout.wav", "sin.wav",  "window.wav",  "stop.wav",
                                        "start.wav", "bet.wav",    "auto.wav"};

// A sound file's samples.
std::vector<std::int16_t> SamplesOf(const std::string& path) {
  TWave wave(path);
  const WaveFormatEx* format = nullptr;
  const std::uint8_t* samples = nullptr;
  std::uint32_t count = 0;
  if (!wave.GetWaveData(format, samples, count)) return {};
  std::vector<std::int16_t> out(count / 2);
  std::memcpy(out.data(), samples, out.size() * 2);
  return out;
}

int PeakOf(const std::vector<std::int16_t>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  int peak = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(int{s[i]}));
  return peak;
}

double Db(double ratio) { return 20 * std::log10(ratio); }

// A sound file's peak as the mix gives it when the sound plays alone.
double AlonePeak(const std::vector<std::int16_t>& samples) { return PeakOf(samples) * double{SoftLimiter::Headroom}; }

struct Cue {
  std::string Verb;  // play, stop, env
  int Sound = 0;
  std::uint32_t Frequency = 0;  // of env
  std::size_t At = 0;
};

Cue Parsed(const TimedCue& timed) {
  Cue cue;
  std::istringstream words(timed.Text);
  std::int32_t pan = 0, volume = 0;
  words >> cue.Verb >> cue.Sound >> pan >> volume >> cue.Frequency;
  cue.At = timed.At;
  return cue;
}

TEST_F(MixedSoundTest, EverySoundAloneComesOutAtItsOwnPeakLessTheHeadroom) {
  form->StopSound(SoundChance);  // the menu's music, at the file's own rate again
  form->SetSoundEnvironment(SoundChance, 0, 0, 0);
  Sleep(100);
  mixer->TakeLimiting();
  for (int id = SoundBig1; id <= SoundAuto; ++id) {
    const char* name = SoundFiles[id - 1];
    SCOPED_TRACE(name);
    const auto samples = SamplesOf(programFolder + "share/" + name);
    ASSERT_FALSE(samples.empty());
    const std::size_t from = output.size();
    form->PlaySound(static_cast<SoundId>(id));
    Sleep(static_cast<std::uint32_t>(samples.size() * 1000 / OutputRate) + 100);  // once through
    form->StopSound(static_cast<SoundId>(id));
    Sleep(100);
    const int peak = PeakOf(output, from, output.size());
    EXPECT_NEAR(peak, AlonePeak(samples), 1.0);
    // The machine's noises and its music, from the quietest to the loudest.
    EXPECT_GE(Db(peak / 32768.0), -11.0);
    EXPECT_LE(Db(peak / 32768.0), -5.0);
  }
  EXPECT_EQ(mixer->TakeLimiting().LimitedFrames, 0u) << "the limiter never touched a sound alone";
}

TEST_F(MixedSoundTest, ABigInAutoPlayNeverClipsAndEveryCueKeepsItsLevel) {
  // Started from the menu, as a player starts: its music stops, the start jingle sounds.
  Members[0] = TSetMember{};
  Members[0].Name = "Tester";
  Members[0].Set = true;
  Members[0].Coin = 500;
  SelectedMember = 0;
  Form4->Panel1Click(Form4);
  ASSERT_EQ(Machine.Playing, 1);
  Machine.SeedRandom(77);
  Machine.FlagBig = 1;  // granted and waiting for its line
  enum Phase { Before, Running, Ended } phase = Before;
  form->OnJudge = [&] {
    form->TForm1::JudgeResult();
    if (Machine.BonusKind == BonusBig) phase = Running;
    if (phase == Running && Machine.BonusKind != BonusBig) {
      phase = Ended;
      Machine.AutoPlay = 0;
    }
  };
  mixer->TakeLimiting();
  Key('A');
  for (int i = 0; i < 400000 && phase != Ended && !HasFatalFailure(); ++i) Frame();
  ASSERT_EQ(phase, Ended);
  Sleep(2000);  // the last sounds ring out

  std::size_t clipped = 0;
  for (std::int16_t s : output) clipped += std::abs(int{s}) >= FullScale;
  const AudioMixer::Limiting limiting = mixer->TakeLimiting();
  const double limitedShare = double(limiting.LimitedFrames) / double(limiting.Frames);
  std::printf("%.1f s mixed, %zu cues: peak %.2f dBFS, %zu full-scale samples; the limiter on %.2f%% of the frames, "
              "down to %.2f dB\n",
              double(output.size()) / OutputRate, cues.size(), Db(PeakOf(output) / 32768.0), clipped,
              100 * limitedShare, Db(limiting.LeastGain));
  EXPECT_EQ(clipped, 0u);
  EXPECT_LE(PeakOf(output), SoftLimiter::Ceiling * FullScale + 0.5);
  // Where sounds meet, the limiter rarely works, and gently: no cue loses more than 1 dB.
  EXPECT_LT(limitedShare, 0.05);
  EXPECT_GE(Db(limiting.LeastGain), -1.0);

  // Every play of a sound is heard at least at its own level less 3 dB (the others may add
  // to it, or cancel a little of it), up to the ceiling.
  std::map<int, std::vector<std::int16_t>> files;
  for (int id = SoundBig1; id <= SoundAuto; ++id) files[id] = SamplesOf(programFolder + "share/" + SoundFiles[id - 1]);
  std::vector<Cue> parsed;
  for (const TimedCue& c : cues) parsed.push_back(Parsed(c));
  std::map<int, std::uint32_t> rates;
  std::map<int, int> plays;
  for (std::size_t c = 0; c < parsed.size(); ++c) {
    const Cue& cue = parsed[c];
    if (cue.Verb == "env") rates[cue.Sound] = cue.Frequency;
    if (cue.Verb != "play") continue;
    const auto& samples = files[cue.Sound];
    const double rate = rates[cue.Sound] != 0 ? rates[cue.Sound] : OutputRate;
    // It sounds until its end, or until it is played again or stopped.
    std::size_t end = cue.At + static_cast<std::size_t>(double(samples.size()) * OutputRate / rate);
    for (std::size_t d = c + 1; d < parsed.size(); ++d)
      if (parsed[d].Sound == cue.Sound && parsed[d].Verb != "env") {
        end = std::min(end, parsed[d].At);
        break;
      }
    const double heard = PeakOf(output, cue.At, end + SoftLimiter::Lookahead);
    EXPECT_GE(Db(heard / AlonePeak(samples)), -3.0) << SoundFiles[cue.Sound - 1] << " played at sample " << cue.At;
    ++plays[cue.Sound];
  }
  // The period had what it was chosen for: coins, stops, the lever, the BIG's music and its JAC games.
  for (const SoundId id : {SoundBig1, SoundBig2, SoundJacGame, SoundPayout, SoundStop, SoundStart, SoundBet})
    EXPECT_GT(plays[id], 0) << SoundFiles[id - 1];
}

}  // namespace
}  // namespace velmora::test
