// Measures a play period as a player has it, on the real windows and the real clock (run it
// under a display, e.g. bench/measure_play_period.sh): the time from start to the menu shown,
// the frame period against FrameWait + 5 ms, the CPU used in auto play, and resident memory.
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
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/Fonts.h"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  using namespace velmora;
  using Clock = std::chrono::steady_clock;
  const double seconds = argc > 1 ? std::stod(argv[1]) : 20.0;
  const int scale = argc > 2 ? std::stoi(argv[2]) : 1;
  const auto start = Clock::now();
  // The sounds and help page of the build sit beside the program, in the velmora folder.
  SetFolders("", ProgramFolder() + "../velmora/", "");
  TApplication application;
  application.Title = "ぱちすろ \"ベルモラ\"";
  application.ShowMainForm = false;
  application.SetScale(scale);
  RequireFonts();
  auto form1 = std::make_unique<TForm1>();
  application.MainForm = form1.get();
  application.ProcessMessages();
  const double startupMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  const double sinceExecMs = MsSinceProcessStart();

  // A registered player starts a period and switches auto play on.
  Members[0].Name = "Measure";
  Members[0].Set = true;
  Members[0].Coin = 5000;
  SelectedMember = 0;
  form1->Show();
  Machine.Playing = 1;
  form1->StartPlay();
  WORD a = 'A';
  form1->FormKeyDown(form1.get(), a, 0);

  // Every frame's period, and separately those of the frames in which the reels only turned:
  // a frame that pulls the lever or judges the stops also holds the bet animation, auto
  // play's pause before the next lever or a fanfare, and is long by design.
  std::vector<double> periods, spinningPeriods;
  auto last = Clock::now();
  bool lastWasSpinning = false;
  const double cpu0 = CpuSeconds();
  const auto measureStart = Clock::now();
  bool first = true;
  application.OnIdle = [&](TObject* sender, bool& done) {
    const auto now = Clock::now();
    const double period = std::chrono::duration<double, std::milli>(now - last).count();
    if (!first) periods.push_back(period);
    if (!first && lastWasSpinning) spinningPeriods.push_back(period);
    first = false;
    last = now;
    if (Machine.Credit < 100) Machine.Credit = 5000;
    if (Machine.PlayCount > 9000) Machine.PlayCount = 0;
    const auto game = Machine.PlayCount;
    const auto judged = Machine.Judged;
    form1->AppIdle(sender, done);
    lastWasSpinning = judged == 0 && Machine.Judged == 0 && Machine.PlayCount == game;
    if (std::chrono::duration<double>(Clock::now() - measureStart).count() > seconds) application.Terminate();
  };
  application.Run();
  const double wall = std::chrono::duration<double>(Clock::now() - measureStart).count();
  const double cpu = CpuSeconds() - cpu0;

  auto percentile = [](std::vector<double>& v, double q) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
  };
  std::printf("start to menu shown: %.0f ms from the process's start (%.0f ms of it in main)\n", sinceExecMs, startupMs);
  std::printf("frames at %dx: %zu over %.1f s, FrameWait + 5 = %d ms\n", application.Scale(), periods.size(), wall,
              Machine.FrameWait + 5);
  std::printf("  all frames: median %.2f ms, 99th percentile %.2f ms\n", percentile(periods, 0.5),
              percentile(periods, 0.99));
  std::printf("  frames of turning reels (%zu): median %.2f ms, 99th percentile %.2f ms, longest %.2f ms\n",
              spinningPeriods.size(), percentile(spinningPeriods, 0.5), percentile(spinningPeriods, 0.99),
              percentile(spinningPeriods, 1.0));
  std::printf("CPU in auto play: %.1f%% of one core\n", 100.0 * cpu / wall);
  std::printf("resident memory: %.1f MB\n", static_cast<double>(ResidentKiB()) / 1024.0);
  Machine.Playing = 0;
  application.OnIdle = nullptr;
  form1.reset();
  return 0;
}
