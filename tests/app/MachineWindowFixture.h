#pragma once
// The real machine window on the headless backend and the virtual clock, with the routines
// a test wants to script (stop decisions, the judgement, the game-over) replaceable.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "menu/Members.h"
#include "platform/FakeAudioDevice.h"
#include "support/Support.h"

namespace velmora::test {

class ScriptedForm1 : public TForm1 {
 public:
  std::function<void(MachineState&, int reel)> OnStopNormal;
  std::function<void()> OnJudge;
  std::function<void()> OnGameOver;
  std::int64_t CoinsBet = 0;
  int Judgements = 0;
  int GameOvers = 0;

  void StopNormal(MachineState& m, int reel) override {
    if (OnStopNormal)
      OnStopNormal(m, reel);
    else
      TForm1::StopNormal(m, reel);
  }
  // Every sound cue the machine makes, as "play N", "stop N" or "env N pan volume frequency".
  std::vector<std::string> Cues;
  std::function<void(SoundId)> OnPlaySound;
  void PlaySound(SoundId id) override {
    Cues.push_back("play " + std::to_string(id));
    if (OnPlaySound) OnPlaySound(id);
    TForm1::PlaySound(id);
  }
  void StopSound(SoundId id) override {
    Cues.push_back("stop " + std::to_string(id));
    TForm1::StopSound(id);
  }
  void SetSoundEnvironment(SoundId id, std::int32_t pan, std::int32_t volume, std::uint32_t frequency) override {
    Cues.push_back("env " + std::to_string(id) + " " + std::to_string(pan) + " " + std::to_string(volume) + " " +
                   std::to_string(frequency));
    TForm1::SetSoundEnvironment(id, pan, volume, frequency);
  }
  int Count(const std::string& cue) const { return static_cast<int>(std::count(Cues.begin(), Cues.end(), cue)); }

  void PullLever() override {
    const std::int32_t before = Machine.Credit;
    TForm1::PullLever();
    CoinsBet += before - Machine.Credit;
  }
  void JudgeResult() override {
    ++Judgements;
    if (OnJudge)
      OnJudge();
    else
      TForm1::JudgeResult();
  }
  void GameOver() override {
    ++GameOvers;
    if (OnGameOver)
      OnGameOver();
    else
      TForm1::GameOver();
  }
};

class MachineWindowTest : public HeadlessTest {
 protected:
  MachineWindowTest() {
    // A fake sound device: no real device is opened, and set-ups that fail cost no time.
    audio = std::make_shared<FakeAudio>();
    SetAudioDeviceFactory(audio->Factory());
    Machine = MachineState{};
    form = std::make_unique<ScriptedForm1>();
    app->MainForm = form.get();
  }
  ~MachineWindowTest() override {
    form.reset();
    Machine = MachineState{};
    SetAudioDeviceFactory(nullptr);
  }

  // One frame of the frame loop, as the application's idle handler runs it.
  bool Frame() {
    bool done = true;
    form->AppIdle(form.get(), done);
    return done;
  }

  // Prepares a game in progress: all reels spinning from a position, with the given step.
  void Spin(std::int32_t pos, std::int32_t stepIndex) {
    MachineState& m = Machine;
    m.Playing = 1;
    m.ReelPos = {pos, pos, pos};
    m.ReelStepNext = stepIndex;
    m.ReelStep = StepTable[static_cast<std::size_t>(stepIndex - 1)];
    m.ReelStopped = {0, 0, 0};
    m.StopPressed = {0, 0, 0};
    m.StopDone = {0, 0, 0};
    m.SlipCount = {4, 4, 4};
    m.SpinFrames = 0;
    m.SpinSubCount = 0;
    m.Judged = 0;
  }

  // Starts a play period for a registered player in slot 1, as the menu's start command does.
  void StartPeriod(std::int32_t coins = 777) {
    Members[0] = TSetMember{};
    Members[0].Name = "Tester";
    Members[0].Set = true;
    Members[0].Coin = coins;
    SelectedMember = 0;
    form->Show();
    Machine.Playing = 1;
    form->StartPlay();
  }

  // Frames until the game in progress is judged (or a frame limit passes).
  void PlayUntilJudged(int maxFrames = 2000) {
    for (int i = 0; i < maxFrames && Machine.Judged == 0 && Machine.Playing == 1; ++i) Frame();
  }

  void Key(WORD key) {
    PushKeyDown(form->WindowId(), key);
    PushKeyUp(form->WindowId(), key);
    app->ProcessMessages();
  }

  std::shared_ptr<FakeAudio> audio;
  std::unique_ptr<ScriptedForm1> form;
};

}  // namespace velmora::test
