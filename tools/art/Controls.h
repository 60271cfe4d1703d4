// The moving and lighting parts of the machine face, each drawn at its
// place on the machine window. The face draws them in their resting state;
// every overlay picture is the face drawn again with one part changed.
#pragma once

#include <cairo.h>

namespace art {

enum class LeverHand { None, Resting, Pushing };

void drawSideLamp(cairo_t* cr, double x, double y, bool lit);
void drawCentreLamp(cairo_t* cr, bool lit);
void drawJacInRow(cairo_t* cr, bool lit);
void drawJacWinRow(cairo_t* cr, bool lit);

void drawLever(cairo_t* cr, int knob);  // 0 up, 1 down, 2 pulled
void drawLeverHand(cairo_t* cr, LeverHand hand);
void drawStopButton(cairo_t* cr, int reel, bool lit);
void drawStopHand(cairo_t* cr, int reel);
void drawWindowButton(cairo_t* cr, bool pressed);
void drawCoinSlot(cairo_t* cr, int frame);  // -1 empty, 0..5 a coin sinking in

void drawTray(cairo_t* cr);
void drawPayoutCoin(cairo_t* cr, int frame);  // 0..4 a coin falling into the tray
// Only the coins of tray level 1..5, on a clear layer.
void drawTrayCoins(cairo_t* cr, int level);
// Only the hand with its coin, on a clear layer.
void drawCoinHand(cairo_t* cr);

void drawCoin(cairo_t* cr, double cx, double cy, double rx, double ry);

}  // namespace art
