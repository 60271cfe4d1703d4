#include "platform/Control.h"

#include "platform/Form.h"

namespace velmora {

TControl::TControl(TForm* parent, int left, int top, int width, int height)
    : TComponent(parent), Left(left), Top(top), Width(width), Height(height), parent_(parent) {
  if (parent_) parent_->AddControl(this);
}

TControl::~TControl() {
  if (parent_) {
    Invalidate();
    parent_->RemoveControl(this);
  }
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Invalidate();
}

void TControl::Invalidate() {
  if (parent_) parent_->Invalidate(Rect(Left, Top, Left + Width, Top + Height));
}

void TControl::MouseDown(TMouseButton, TShiftState, int, int) {}
void TControl::MouseMoveInside(TShiftState, int, int) {}
void TControl::MouseUp(TMouseButton button, TShiftState, int x, int y) {
  if (button == TMouseButton::mbLeft && x >= 0 && y >= 0 && x < Width && y < Height && OnClick) OnClick(this);
}
void TControl::KeyDown(WORD&, TShiftState) {}
void TControl::TextInput(const std::string&) {}
void TControl::FocusChanged(bool) {}

}  // namespace velmora
