#pragma once
// The stop controls: when a stop button has been pressed, each chooses how many symbols
// (0..4) its reel slides on before it halts, from the lottery flags, the stop order and
// what the standing reels show. Each sets SlipCount[r] (or leaves the 4 from the lever)
// and StopDone[r] = 1.

#include "machine/MachineState.h"

namespace velmora {

// Ordinary games.
void StopLeftReel(MachineState& m);
void StopMiddleReel(MachineState& m);
void StopRightReel(MachineState& m);

// The small-role games of a BIG.
void StopLeftReelBig(MachineState& m);
void StopMiddleReelBig(MachineState& m);
void StopRightReelBig(MachineState& m);

// JAC games: one routine decides every reel whose stop is pending.
void StopReelJac(MachineState& m);

class SlideChoice;
struct StopDecisionInput;

// The decisions of the routines above up to their draw, from their declared input alone (a JAC
// decision never draws).
SlideChoice NormalStopChoice(const StopDecisionInput& in);
SlideChoice BigStopChoice(const StopDecisionInput& in);
SlideChoice JacStopChoice(const StopDecisionInput& in);

}  // namespace velmora
