// The machine face, 484x452, drawn as the window shows it. A FaceState
// changes single parts, so every overlay picture can be cut from a face
// drawn in that state and always fits the face around it.
#pragma once

#include <array>

#include "Controls.h"
#include "Pieces.h"
#include "Surface.h"

namespace art {

struct FaceState {
  int leverKnob = 0;                        // 0 up, 1 down, 2 pulled
  LeverHand leverHand = LeverHand::None;
  std::array<bool, 3> stopLit{};            // dark by default
  int stopHand = -1;                        // reel whose button a finger presses
  bool windowPressed = false;
  bool sideLampsLit = false;
  bool centreLampLit = false;
  bool jacInLit = false;
  bool jacWinLit = false;
  int coinFrame = -1;    // -1 empty slot, 0..5 a coin sinking in
  int payoutFrame = -1;  // -1 none, 0..4 a coin falling into the tray
};

Surface renderFace(const Pieces& pieces, const FaceState& state);

}  // namespace art
