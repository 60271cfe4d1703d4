// Measures a play period as a player has it, on the real windows and the real clock (run it
// under a display, e.g. bench/measure_play_period.sh): the time from start to the menu shown,
// the frame period against FrameWait, the CPU used in auto play, and resident memory.
//   velmora-measure [SECONDS] [SCALE] [default|fastest]
// "fastest" moves the two speed bars to the fastest ends a player can choose.
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "menu/Members.h"
#include "platform/Application.h"
#include "platform/Folders.h"
#include "platform/Fonts.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

double Ms(SteadyClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Milliseconds since the kernel started this process (so the program's loading counts too);
// the start time is kept in clock ticks, so this is good to about 10 ms.
double MsSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));  // the name may hold spaces
  std::string field;
  for (int n = 3; n <= 22 && fields >> field; ++n) {}
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double startedMs = std::stod(field) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6 - startedMs;
}

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// What one frame did, as the machine window's own steps report it.
struct FrameSteps {
  int judgements = 0;
  int levers = 0;
  int pauses = 0;
  double pauseMs = 0;  // time spent inside the pauses by design
};

// The machine window, watched through the steps it already lets a subclass take over: the
// judgement, the lever and the pauses (the bet, the payout, the fanfares, auto play's wait
// before the next lever). Each is passed straight on; only a count and a clock read are added.
class WatchedForm1 : public velmora::TForm1 {
 public:
  FrameSteps steps;

  void JudgeResult() override {
    ++steps.judgements;
    TForm1::JudgeResult();
  }
  void PullLever() override {
    ++steps.levers;
    TForm1::PullLever();
  }
  void Pause(int rounds, int sleepMs) override {
    // A pause processes messages; should a handler pause inside it, the time counts once.
    if (pauseDepth_++ > 0) {
      TForm1::Pause(rounds, sleepMs);
      --pauseDepth_;
      return;
    }
    ++steps.pauses;
    const auto start = SteadyClock::now();
    TForm1::Pause(rounds, sleepMs);
    steps.pauseMs += Ms(SteadyClock::now() - start);
    --pauseDepth_;
  }

 private:
  int pauseDepth_ = 0;
};

// A frame is judged when the stops were judged in it (it also holds the payout, a fanfare
// and auto play's pause and next lever); paused when it held a pause or a lever without a
// judgement; turning when reels turned in it and nothing else happened; standing otherwise.
enum class FrameKind { Judged, Paused, Turning, Standing };

FrameKind Classify(const FrameSteps& steps, bool reelsTurning) {
  if (steps.judgements > 0) return FrameKind::Judged;
  if (steps.pauses > 0 || steps.levers > 0) return FrameKind::Paused;
  return reelsTurning ? FrameKind::Turning : FrameKind::Standing;
}

struct Periods {
  std::vector<double> whole;    // the frame's period, start to start
  std::vector<double> outside;  // the same less its pauses by design
  void Add(double period, double pauseMs) {
    whole.push_back(period);
    outside.push_back(period - pauseMs);
  }
};

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

void PrintPeriods(const char* name, const Periods& p, bool withPauses) {
  if (p.whole.empty()) return;
  std::printf("  %s (%zu): median %.2f ms, 99th percentile %.2f ms, longest %.2f ms\n", name, p.whole.size(),
              Percentile(p.whole, 0.5), Percentile(p.whole, 0.99), Percentile(p.whole, 1.0));
  if (withPauses)
    std::printf("    outside their pauses: median %.2f ms, 99th percentile %.2f ms, longest %.2f ms\n",
                Percentile(p.outside, 0.5), Percentile(p.outside, 0.99), Percentile(p.outside, 1.0));
}

}  // namespace

int main(int argc, char** argv) {
  using namespace velmora;
  const double seconds = argc > 1 ? std::stod(argv[1]) : 20.0;
  const int scale = argc > 2 ? std::stoi(argv[2]) : 1;
  const std::string speed = argc > 3 ? argv[3] : "default";
  if (speed != "default" && speed != "fastest") {
    std::fprintf(stderr, "usage: velmora-measure [SECONDS] [SCALE] [default|fastest]\n");
    return 2;
  }
  const auto start = SteadyClock::now();
  // The sounds and help page of the build sit beside the program, in the velmora folder.
  SetFolders("", ProgramFolder() + "../velmora/", "");
  TApplication application;
  application.Title = "ぱちすろ \"ベルモラ\"";
  application.ShowMainForm = false;
  application.SetScale(scale);
  RequireFonts();
  auto form1 = std::make_unique<WatchedForm1>();
  application.MainForm = form1.get();
  application.ProcessMessages();
  const double startupMs = Ms(SteadyClock::now() - start);
  const double sinceExecMs = MsSinceProcessStart();

  // A new player (the default speed) starts a period and switches auto play on.
  Members[0].Name = "Measure";
  Members[0].Set = true;
  Members[0].Coin = 5000;
  SelectedMember = 0;
  form1->Show();
  Machine.Playing = 1;
  form1->StartPlay();
  if (speed == "fastest") {
    // As a player drags them: the shortest frame wait, the largest reel step.
    form1->ScrollBar1.SetPosition(form1->ScrollBar1.Min());
    form1->ScrollBar2.SetPosition(form1->ScrollBar2.Max());
  }
  WORD a = 'A';
  form1->FormKeyDown(form1.get(), a, 0);

  // A frame's period runs from the start of its frame-loop call to the start of the next,
  // so the messages processed between the two count for the frame before.
  Periods all, judged, paused, turning, standing;
  auto last = SteadyClock::now();
  FrameKind lastKind = FrameKind::Standing;
  double lastPauseMs = 0;
  const double cpu0 = CpuSeconds();
  const auto measureStart = SteadyClock::now();
  bool first = true;
  application.OnIdle = [&](TObject* sender, bool& done) {
    const auto now = SteadyClock::now();
    if (!first) {
      const double period = Ms(now - last);
      all.Add(period, lastPauseMs);
      Periods& kind = lastKind == FrameKind::Judged    ? judged
                      : lastKind == FrameKind::Paused  ? paused
                      : lastKind == FrameKind::Turning ? turning
                                                       : standing;
      kind.Add(period, lastPauseMs);
    }
    first = false;
    last = now;
    // Keep the period running: no game over, no goal message waiting for an answer.
    if (Machine.Credit < 100 || Machine.Credit > 9000) Machine.Credit = 5000;
    if (Machine.PlayCount > 9000) Machine.PlayCount = 0;
    const bool reelsTurning = std::any_of(Machine.ReelStopped.begin(), Machine.ReelStopped.end(),
                                          [](Flag stopped) { return stopped == 0; });
    form1->steps = {};
    form1->AppIdle(sender, done);
    lastKind = Classify(form1->steps, reelsTurning);
    lastPauseMs = form1->steps.pauseMs;
    if (std::chrono::duration<double>(SteadyClock::now() - measureStart).count() > seconds) application.Terminate();
  };
  application.Run();
  const double wall = std::chrono::duration<double>(SteadyClock::now() - measureStart).count();
  const double cpu = CpuSeconds() - cpu0;

  const int frameWait = Machine.FrameWait;
  std::printf("start to menu shown: %.0f ms from the process's start (%.0f ms of it in main)\n", sinceExecMs, startupMs);
  std::printf("frames at %dx, %s speed (FrameWait %d ms, reels %d px a frame): %zu over %.1f s\n", application.Scale(),
              speed.c_str(), frameWait, Machine.ReelStep, all.whole.size(), wall);
  PrintPeriods("all frames", all, false);
  PrintPeriods("frames of turning reels", turning, false);
  PrintPeriods("judged frames", judged, true);
  PrintPeriods("frames with a pause or lever only", paused, true);
  PrintPeriods("frames of standing reels", standing, false);
  const double turningP99 = Percentile(turning.whole, 0.99);
  std::printf("turning reels' 99th percentile %.2f ms against FrameWait + 6 = %d ms: %s\n", turningP99, frameWait + 6,
              turning.whole.empty() ? "no frames" : turningP99 <= frameWait + 6 ? "within" : "over");
  std::printf("bonuses in auto play: %d BIG, %d REG\n", Machine.BigCount, Machine.RegCount);
  std::printf("CPU in auto play: %.2f%% of one core\n", 100.0 * cpu / wall);
  std::printf("resident memory: %.1f MB\n", static_cast<double>(ResidentKiB()) / 1024.0);
  Machine.Playing = 0;
  application.OnIdle = nullptr;
  form1.reset();
  return 0;
}
