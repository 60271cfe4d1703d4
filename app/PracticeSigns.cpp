/*
 * Puts the practice signs on the machine window and words the closing box. Show builds the caption
 * from the text stored at construction, so repeated calls do not pile up the word. The plate
 * covers part of the face and therefore passes its mouse events on to the window's own handlers,
 * if set.
 */
#include "app/PracticeSigns.h"

#include "app/FaceLayout.h"
#include "platform/Form.h"

namespace velmora {

namespace {
constexpr const char* PracticeWord = "練習";
// The colours of the face's BIG plate: white on red.
constexpr TColor PlateColor = RGB(200, 24, 40);
}  // namespace

PracticeSigns::FacePlate::FacePlate(TForm& window)
    : TLabel(&window, layout::PracticePlate.X, layout::PracticePlate.Y, layout::PracticePlate.W,
             layout::PracticePlate.H) {
  SetCaption(PracticeWord);
  SetColor(PlateColor);
  SetFont(TFont{FontFace::Proportional, 14, clWhite});
  SetAlignment(TAlignment::taCenter);
  SetLayout(TTextLayout::tlCenter);
  Hide();
}

void PracticeSigns::FacePlate::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // Left and Top turn label coordinates into window coordinates: x 5 on a plate at Left 100 is
  // passed on as 105.
  if (Parent()->OnMouseDown) Parent()->OnMouseDown(Parent(), button, shift, Left + x, Top + y);
}

void PracticeSigns::FacePlate::MouseMoveInside(TShiftState shift, int x, int y) {
  if (Parent()->OnMouseMove) Parent()->OnMouseMove(Parent(), shift, Left + x, Top + y);
}

void PracticeSigns::FacePlate::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (Parent()->OnMouseUp) Parent()->OnMouseUp(Parent(), button, shift, Left + x, Top + y);
}

PracticeSigns::PracticeSigns(TForm& window) : window_(window), caption_(window.Caption()), plate_(window) {}

void PracticeSigns::Show(bool practice) {
  window_.SetCaption(practice ? caption_ + " " + PracticeWord : caption_);
  plate_.SetVisible(practice);
}

std::string PracticeSigns::EndText(std::optional<std::int32_t> hiddenSetting) {
  std::string text = "練習を終わります。\n\n";
  // The machine counts settings from 0, so a held 5 is told as 6.
  if (hiddenSetting) text += "この練習は｢設定 " + std::to_string(*hiddenSetting + 1) + "｣でした。\n";
  return text + "プレーヤーの記録は練習の前のままです。";
}

}  // namespace velmora
