/*
 * Builds a period's first machine from fresh load values, then copies in the few fields that
 * survive, the options and the record, and finally seeds the generator and draws the setting.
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

MachineState PeriodStartState(const MachineState& before, const PeriodOptions& options, const PeriodRecord& record,
                              std::uint32_t seconds, std::optional<std::int32_t> chosenSetting) {
  MachineState m;
  m.Playing = before.Playing;
  m.Seed = before.Seed;
  m.TimerRunsOwed = before.TimerRunsOwed;
  m.HitNumber = before.HitNumber;

  m.FrameWait = options.FrameWait;
  m.ReelStepNext = options.ReelStepNext;
  // Both step fields come from the same option, so the first spin already runs at the chosen
  // speed.
  m.ReelStep = StepOfSpeed(options.ReelStepNext);
  m.AssistOn = options.AssistOn;
  m.SoundOn = options.SoundOn;
  m.Credit = record.Credit;
  m.PlayCountBefore = record.PlayCountBefore;
  m.BigCount = record.BigCount;
  m.RegCount = record.RegCount;
  SetMiddleRowBlinking(m);
  m.SeedRandom(seconds);
  m.Setting = m.NextRandom() % SettingCount;
  // The value is taken unchecked and must be below SettingCount, since the lottery indexes its
  // denominators with it.
  if (chosenSetting) m.Setting = *chosenSetting;
  return m;
}

}  // namespace velmora
