/*
 * Tests each requested scale against both the screen's limit and the scale in use, so the outcome
 * of one key step decides what the next may do.
 */
#include "app/DisplayScale.h"

#include <algorithm>

#include "app/Unit1.h"
#include "menu/SettingsFile.h"
#include "platform/Application.h"

namespace velmora {

int LargestScaleForTheMachine(int width) { return Application->LargestScaleFitting(width, FaceHeight, false); }

// With current 4 and largest 2, 3 passes for being smaller, while 4 and 5 fail.
bool ScaleAllowed(int factor, int current, int largest) {
  return factor >= 1 && factor <= TApplication::MaxScale && (factor <= largest || factor < current);
}

int ScaleAfterSteps(int current, const std::vector<int>& steps, int largest) {
  for (const int step : steps)
    if (ScaleAllowed(current + step, current, largest)) current += step;
  return current;
}

int ScaleAtStart(const TIniFile& settings) {
  const int kept = ReadDisplayScale(settings);
  if (kept == 0) return Application->LargestScaleFitting(FaceWidth, FaceHeight, true);
  return std::min(kept, LargestScaleForTheMachine());
}

}  // namespace velmora
