#pragma once
// A child control of a form, painted over the form's canvas when the form is presented.

#include <functional>
#include <string>

#include "platform/Types.h"

struct SDL_Surface;

namespace velmora {

class TForm;

class TControl : public TComponent {
 public:
  TControl(TForm* parent, int left, int top, int width, int height);
  ~TControl() override;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  int Left, Top, Width, Height;
  int Tag = 0;
  std::function<void(TObject*)> OnClick;
  std::function<void(TObject*, TShiftState, int x, int y)> OnMouseMove;

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  TForm* Parent() const { return parent_; }
  bool Contains(int x, int y) const { return x >= Left && y >= Top && x < Left + Width && y < Top + Height; }
  void Invalidate();

  // Drawing and input, in the control's own coordinates.
  virtual void PaintOn(SDL_Surface* target) = 0;
  virtual bool CanFocus() const { return false; }
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMoveInside(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void KeyDown(WORD& key, TShiftState shift);
  virtual void TextInput(const std::string& utf8);
  virtual void FocusChanged(bool focused);

 private:
  TForm* parent_;
  bool visible_ = true;
};

}  // namespace velmora
