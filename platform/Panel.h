#pragma once
// A bevelled panel used as a button: a raised 3-pixel bevel around a coloured face with a
// centred caption. While the mouse holds it down the bevel is sunk.

#include <string>

#include "platform/Control.h"

namespace velmora {

class TPanel : public TControl {
 public:
  TPanel(TForm* parent, int left, int top, int width, int height);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int width);

  void PaintOn(SDL_Surface* target, int scale) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMoveInside(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  std::string caption_;
  int bevelWidth_ = 3;
  bool down_ = false, pressedLook_ = false;
};

}  // namespace velmora
