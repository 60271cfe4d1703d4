#pragma once
// A machine face that writes down every call as a short line of text, in order, and keeps
// simulated time. Tests read the log whole or filtered by the kind of call.

#include <functional>
#include <string>
#include <vector>

#include "machine/MachineState.h"
#include "rules/MachineFace.h"

namespace velmora::testing {

inline const char* LeverPoseName(LeverPose pose) {
  static const char* const names[] = {"up", "down", "pulled"};
  return names[static_cast<int>(pose)];
}

inline const char* HandName(LeverHand hand) {
  static const char* const names[] = {"away", "resting", "pulling"};
  return names[static_cast<int>(hand)];
}

inline const char* HandName(StopHand hand) {
  static const char* const names[] = {"away", "on-dark", "on-lit"};
  return names[static_cast<int>(hand)];
}

inline const char* LampName(Lamp lamp) {
  static const char* const names[] = {"LeftSide", "RightSide", "Center", "JacWins", "JacIns"};
  return names[static_cast<int>(lamp)];
}

inline const char* ControlName(Control control) {
  static const char* const names[] = {"Lever", "PulledLever", "LeftStop", "MiddleStop", "RightStop", "WindowButton"};
  return names[static_cast<int>(control)];
}

inline const char* TimerName(LampTimer t) {
  switch (t) {
    case LampTimer::BingoLine: return "BingoLine";
    case LampTimer::RedLamp: return "RedLamp";
    case LampTimer::BCount: return "BCount";
  }
  return "?";
}

class RecordingFace : public MachineFace {
 public:
  // With a machine attached, BlinkCells runs the winning-cell blinker on it as the timer does
  // and logs the cells it drew ("blink lit 1 4 7 dark 2").
  explicit RecordingFace(MachineState* machine = nullptr) : machine_(machine) {}

  std::vector<std::string> log;
  std::int64_t elapsedMs = 0;
  std::int64_t startSeconds = 1'700'000'000;
  int goals = 0;
  std::function<void()> onPause;  // runs inside every pause, as a message handler would
  std::function<void()> onGoal;   // what the window does at the goal (it ends the period)

  // The log lines that start with one of the given words.
  std::vector<std::string> Only(std::initializer_list<std::string> words) const {
    std::vector<std::string> out;
    for (const auto& line : log)
      for (const auto& w : words)
        if (line.compare(0, w.size(), w) == 0 && (line.size() == w.size() || line[w.size()] == ' ')) {
          out.push_back(line);
          break;
        }
    return out;
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : log) n += l == line;
    return n;
  }

  void ShowLever(LeverPose pose) override { Log("lever " + std::string(LeverPoseName(pose))); }
  void ShowLeverHand(LeverHand hand) override { Log("hand lever " + std::string(HandName(hand))); }
  void ShowStopHand(int reel, StopHand hand) override { Log("hand stop " + N(reel) + " " + HandName(hand)); }
  void LightLamp(Lamp lamp, bool lit) override {
    Log("lamp " + std::string(LampName(lamp)) + (lit ? " lit" : " dark"));
  }
  void LightFirstLamps(Lamp row, int count) override { Log("lamps " + std::string(LampName(row)) + " " + N(count)); }
  void ShowCounter(std::int32_t value, CounterKind kind) override { Log("counter " + N(value) + " " + N(kind)); }
  // Logs the mark the history would show, so the expectations read as the face draws them.
  void ShowHistory(std::int32_t games, BonusKindValue kind, std::int32_t coins, std::int32_t newRow) override {
    Log("history " + N(games) + " " + N(HistoryMarkOf(kind)) + " " + N(coins) + " " + N(newRow));
  }
  void PlotGraph() override { Log("graph"); }
  void DrawBetFrame(int frame) override { Log("bet " + N(frame)); }
  void RestoreCoinSlot() override { Log("slot"); }
  void DrawTray(int level) override { Log("tray " + N(level)); }
  void DrawPayoutFrame(int frame, int level) override { Log("paid " + N(frame) + " " + N(level)); }
  void RedrawReelsLit() override { Log("reels lit"); }
  void BlinkCells() override {
    std::string line = "blink";
    if (machine_ != nullptr) line += RunBlinker(*machine_);
    Log(line);
  }
  void SetLampTimer(LampTimer t, bool enabled) override {
    Log("timer " + std::string(TimerName(t)) + (enabled ? " on" : " off"));
  }
  void SendCursorTo(Control control) override { Log("cursor " + std::string(ControlName(control))); }
  void PlaySound(SoundId s) override { Log("play " + N(s)); }
  void StopSound(SoundId s) override { Log("stop " + N(s)); }
  void SetSoundEnvironment(SoundId s, std::int32_t pan, std::int32_t volume, std::uint32_t freq) override {
    Log("env " + N(s) + " " + N(pan) + " " + N(volume) + " " + std::to_string(freq));
  }
  void Pause(int rounds, int sleepMs) override {
    Log("pause " + N(rounds) + "x" + N(sleepMs));
    elapsedMs += static_cast<std::int64_t>(rounds) * sleepMs;
    if (onPause) onPause();
  }
  std::int64_t CurrentSeconds() override { return startSeconds + elapsedMs / 1000; }
  void GoalReached() override {
    Log("goal");
    ++goals;
    if (onGoal) onGoal();
  }

 private:
  static std::string N(long long v) { return std::to_string(v); }
  void Log(std::string line) { log.push_back(std::move(line)); }

  // The blinker's order: each reel top to bottom; a blinking cell flips between lit and dark.
  static std::string RunBlinker(MachineState& m) {
    std::string lit, dark;
    for (int r = 0; r < 3; ++r)
      for (int row = 2; row >= 0; --row) {
        const int cell = r * 3 + row;
        if (m.LineBlink[cell] != 1) continue;
        if (m.LineBlinkDark[cell] == 0) {
          m.LineBlinkDark[cell] = 1;
          dark += " " + N(cell);
        } else {
          m.LineBlinkDark[cell] = 0;
          lit += " " + N(cell);
        }
      }
    std::string out;
    if (!lit.empty()) out += " lit" + lit;
    if (!dark.empty()) out += " dark" + dark;
    return out;
  }

  MachineState* machine_;
};

}  // namespace velmora::testing
