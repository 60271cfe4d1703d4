/*
 * Gives form controls their shared behaviour: joining and leaving the parent form, asking it to
 * repaint, and default input handlers. The setters compare first and invalidate only on a real
 * change. Painting itself is left to derived classes, which can use Fill and PaintMagnified.
 */
#include "platform/Control.h"

#include <SDL.h>

#include "platform/Form.h"
#include "platform/Pixels.h"

namespace velmora {

TControl::TControl(TForm* parent, int left, int top, int width, int height)
    : TComponent(parent), Left(left), Top(top), Width(width), Height(height), parent_(parent) {
  if (parent_) parent_->AddControl(this);
}

TControl::~TControl() {
  if (parent_) {
    // The area is reported while the control is still on the form, so that what lay under it gets
    // painted again.
    Invalidate();
    parent_->RemoveControl(this);
  }
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  // A hidden control cannot keep the keyboard.
  if (!visible_ && parent_ && parent_->FocusedControl() == this) parent_->SetFocusedControl(nullptr);
  Invalidate();
}

// Uses the current bounds. Left, Top, Width and Height are plain fields that repaint nothing when
// written, so code that moves a control must invalidate both the old and the new place.
void TControl::Invalidate() {
  if (parent_) parent_->Invalidate(Rect(Left, Top, Left + Width, Top + Height));
}

void TControl::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Invalidate();
}

void TControl::SetFont(const TFont& font) {
  if (font == font_) return;
  font_ = font;
  Invalidate();
}

void TControl::Fill(SDL_Surface* target, const TRect& r, TColor color) {
  const SDL_Rect box{r.Left, r.Top, r.Width(), r.Height()};
  if (box.w <= 0 || box.h <= 0) return;
  SDL_FillRect(target, &box,
               SDL_MapRGB(target->format, static_cast<Uint8>(GetRValue(color)), static_cast<Uint8>(GetGValue(color)),
                          static_cast<Uint8>(GetBValue(color))));
}

void TControl::PaintMagnified(SDL_Surface* target, int scale, const std::function<void(SDL_Surface*)>& draw) {
  if (scale == 1) {
    draw(target);
    return;
  }
  // Works on a 1x copy: a target 90 pixels wide at scale 3 becomes 30 wide. If the copy cannot be
  // made, the control is left unpainted.
  SDL_Surface* small =
      SDL_CreateRGBSurfaceWithFormat(0, target->w / scale, target->h / scale, 32, target->format->format);
  if (!small) return;
  SDL_SetSurfaceBlendMode(small, SDL_BLENDMODE_NONE);
  Reduce(target, small, scale);  // what lies under the control, as it is at 1x
  draw(small);
  Magnify(small, Rect(0, 0, small->w, small->h), target, 0, 0, scale);
  SDL_FreeSurface(small);
}

void TControl::MouseDown(TMouseButton, TShiftState, int, int) {}
void TControl::MouseMoveInside(TShiftState, int, int) {}
void TControl::MouseUp(TMouseButton button, TShiftState, int x, int y) {
  // A click counts only if the left button is released inside the control; x equal to Width is
  // already outside.
  if (button == TMouseButton::mbLeft && x >= 0 && y >= 0 && x < Width && y < Height && OnClick) OnClick(this);
}
void TControl::KeyDown(WORD&, TShiftState) {}
void TControl::TextInput(const std::string&) {}
void TControl::TextEditing(const std::string&, int) {}
void TControl::FocusChanged(bool) {}

}  // namespace velmora
