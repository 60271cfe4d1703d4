#pragma once
// A horizontal scroll bar with a flat look: an arrow at each end and a thumb between them.
// Clicking an arrow moves by SmallChange, clicking the track beside the thumb pages by
// LargeChange, dragging the thumb follows the mouse. Holding an arrow or the track repeats.

#include <functional>
#include <memory>

#include "platform/Control.h"

namespace velmora {

class TTimer;

class TScrollBar : public TControl {
 public:
  TScrollBar(TForm* parent, int left, int top, int width, int height);
  ~TScrollBar() override;

  // Runs whenever the position changes, whoever changes it.
  std::function<void(TObject*)> OnChange;

  int SmallChange = 1;
  int LargeChange = 1;

  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  // The position is always kept inside the range.
  void SetPosition(int position);
  void SetMin(int min) { SetParams(position_, min, max_); }
  void SetMax(int max) { SetParams(position_, min_, max); }
  void SetRange(int min, int max) { SetParams(position_, min, max); }
  void SetParams(int position, int min, int max);

  void PaintOn(SDL_Surface* target, int scale) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMoveInside(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  enum class Part { None, LeftArrow, RightArrow, PageLeft, PageRight, Thumb };
  int ArrowWidth() const;
  int TrackLength() const;
  int ThumbWidth() const;
  int ThumbLeft() const;
  // The bar at 1x.
  void PaintPixels(SDL_Surface* target);
  Part PartAt(int x) const;
  void Step(Part part);
  void Repeat();

  int min_ = 0, max_ = 100, position_ = 0;
  Part pressed_ = Part::None;
  int dragOffset_ = 0;
  int mouseX_ = 0;
  std::unique_ptr<TTimer> repeat_;
};

}  // namespace velmora
