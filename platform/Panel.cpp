/*
 * Paints a bevelled face with a centred caption and follows a left-button press on it. down_ tells
 * that a press is in progress, and pressedLook_ whether the bevel is drawn sunk. MouseDown sets
 * both, MouseMoveInside changes only the look, and MouseUp clears both before passing the event to
 * TControl.
 */
#include "platform/Panel.h"

#include <SDL_ttf.h>

#include <cmath>

#include "platform/Text.h"

namespace velmora {

namespace {
// Moves each channel from one colour towards the other: 100 towards 255 by 0.55 gives 185.25,
// rounded to 185.
TColor Mix(TColor from, TColor to, double amount) {
  auto mix = [&](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * amount)); };
  return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
             mix(GetBValue(from), GetBValue(to)));
}
}  // namespace

TPanel::TPanel(TForm* parent, int left, int top, int width, int height) : TControl(parent, left, top, width, height) {}

void TPanel::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Invalidate();
}

void TPanel::SetBevelWidth(int width) {
  bevelWidth_ = width;
  Invalidate();
}

void TPanel::PaintOn(SDL_Surface* target, int scale) {
  const TColor light = Mix(Color(), clWhite, 0.55), dark = Mix(Color(), clBlack, 0.45);
  const TColor topLeft = pressedLook_ ? dark : light, bottomRight = pressedLook_ ? light : dark;
  const int width = Width * scale, height = Height * scale;
  Fill(target, Rect(0, 0, width, height), Color());
  // Each pass draws a ring one pixel wide, a step further in, so a bevel of 3 at scale 2 takes
  // six. The bottom edge is drawn after the left and takes their shared corner; the right edge
  // starts one pixel lower, leaving the top right corner to the top edge.
  for (int i = 0; i < bevelWidth_ * scale; ++i) {
    Fill(target, Rect(i, i, width - i, i + 1), topLeft);                         // top
    Fill(target, Rect(i, i, i + 1, height - i), topLeft);                        // left
    Fill(target, Rect(i, height - i - 1, width - i, height - i), bottomRight);   // bottom
    Fill(target, Rect(width - i - 1, i + 1, width - i, height - i), bottomRight);  // right
  }
  if (caption_.empty()) return;
  TTF_Font* font = UiFont(Font().Face, Font().Size * scale);
  const TPoint size = TextExtent(font, caption_);
  const int shift = pressedLook_ ? scale : 0;
  DrawText(target, font, (width - size.X) / 2 + shift, (height - size.Y) / 2 + shift, caption_, Font().Color);
}

void TPanel::MouseDown(TMouseButton button, TShiftState, int, int) {
  if (button != TMouseButton::mbLeft) return;
  down_ = pressedLook_ = true;
  Invalidate();
}

void TPanel::MouseMoveInside(TShiftState, int x, int y) {
  // Dragging off the panel raises it and dragging back sinks it again. With no press in progress
  // this is false, so plain hovering changes nothing.
  const bool inside = down_ && x >= 0 && y >= 0 && x < Width && y < Height;
  if (inside == pressedLook_) return;
  pressedLook_ = inside;
  Invalidate();
}

void TPanel::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button != TMouseButton::mbLeft) return;
  down_ = pressedLook_ = false;
  Invalidate();
  TControl::MouseUp(button, shift, x, y);
}

}  // namespace velmora
