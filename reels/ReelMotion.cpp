/*
 * Hands each pending stop to the routine for the kind of game running, through virtual calls that
 * a player can override; the defaults pick the stop control's function by reel number.
 */
#include "reels/ReelMotion.h"

#include "machine/GameKind.h"
#include "reels/StopControl.h"

namespace velmora {

void StopRoutines::StopNormal(MachineState& m, int reel) {
  if (reel == 0) StopLeftReel(m);
  if (reel == 1) StopMiddleReel(m);
  if (reel == 2) StopRightReel(m);
}

void StopRoutines::StopBig(MachineState& m, int reel) {
  if (reel == 0) StopLeftReelBig(m);
  if (reel == 1) StopMiddleReelBig(m);
  if (reel == 2) StopRightReelBig(m);
}

// Takes no reel, because one call settles every pressed reel.
void StopRoutines::StopJac(MachineState& m) { StopReelJac(m); }

void DecidePressedStops(MachineState& m, StopRoutines& routines) {
  for (int r = 0; r < ReelCount; ++r) {
    if (!StopPending(m, r)) continue;
    switch (KindOf(m)) {
      case GameKind::Normal: routines.StopNormal(m, r); break;
      case GameKind::Jac: routines.StopJac(m); break;
      case GameKind::BigSmallRole: routines.StopBig(m, r); break;
    }
  }
}

}  // namespace velmora
