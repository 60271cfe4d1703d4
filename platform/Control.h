#pragma once
// A child control of a form, painted over the form's canvas when the form is presented.

#include <functional>
#include <string>

#include "platform/Fonts.h"
#include "platform/Types.h"

struct SDL_Surface;

namespace velmora {

class TForm;

// The font a control draws its text with; the size is in pixels.
struct TFont {
  FontFace Face = FontFace::Proportional;
  int Size = 12;
  TColor Color = clBlack;
  bool operator==(const TFont&) const = default;
};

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

  // Background colour and text font; a change repaints the control.
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);
  void SetFontColor(TColor color) { SetFont(TFont{font_.Face, font_.Size, color}); }

  // Paints the control over what lies under it. The target holds the control's area at the
  // window's scale (Width x Height times the scale): a control with text sets it at the
  // scaled size, so it stays sharp.
  virtual void PaintOn(SDL_Surface* target, int scale) = 0;
  // Fills a rectangle of a control's drawing surface (in its pixels).
  static void Fill(SDL_Surface* target, const TRect& r, TColor color);

 protected:
  // For a control without text: draws it at 1x and magnifies every pixel to a square.
  static void PaintMagnified(SDL_Surface* target, int scale, const std::function<void(SDL_Surface*)>& draw);

 public:
  // Input, in the control's own coordinates.
  virtual bool CanFocus() const { return false; }
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMoveInside(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void KeyDown(WORD& key, TShiftState shift);
  virtual void TextInput(const std::string& utf8);
  // The IME's text being composed (empty when composition ends) and its cursor in characters.
  virtual void TextEditing(const std::string& composition, int cursor);
  // Keyboard focus: the control is its visible form's focused control.
  virtual void FocusChanged(bool focused);

 private:
  TForm* parent_;
  bool visible_ = true;
  TColor color_ = clSilver;
  TFont font_;
};

}  // namespace velmora
