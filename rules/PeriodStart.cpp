/*
 * Puts the machine into the state a period starts from; SeedRandom has to come before the draw, so
 * that the setting comes from the generator as `seconds` seeded it.
 */
#include "rules/PeriodStart.h"

#include "machine/ReelState.h"

namespace velmora {

void SetMiddleRowBlinking(MachineState& m) {
  for (const int cell : MiddleRowCells) {
    m.LineBlink[static_cast<std::size_t>(cell)] = 1;
    m.LineBlinkDark[static_cast<std::size_t>(cell)] = 0;
  }
}

void StartPeriod(MachineState& m, const PeriodOptions& options, std::uint32_t seconds) {
  m.FrameWait = options.FrameWait;
  m.ReelStepNext = options.ReelStepNext;
  m.ReelStep = StepOfSpeed(options.ReelStepNext);
  m.Credit = options.Credit;
  SetMiddleRowBlinking(m);
  m.SeedRandom(seconds);
  m.Setting = m.NextRandom() % SettingCount;
}

}  // namespace velmora
