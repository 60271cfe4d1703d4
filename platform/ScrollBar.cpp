/*
 * Turns mouse presses on a horizontal bar into positions within a range, and draws the result.
 * PartAt classifies a press into pressed_, which steers stepping, dragging, repeating and the
 * pressed colours until the left button is released. Every position change goes through SetParams,
 * which clamps, repaints and notifies. The thumb's place is not stored but computed from the
 * position, so painting and hit testing agree.
 */
#include "platform/ScrollBar.h"

#include <algorithm>

#include "platform/Timer.h"

namespace velmora {

namespace {
constexpr TColor Track = RGB(236, 236, 236);
constexpr TColor TrackPressed = RGB(200, 200, 200);
constexpr TColor ArrowFace = RGB(222, 222, 222);
constexpr TColor ArrowPressed = RGB(170, 170, 170);
constexpr TColor Glyph = RGB(80, 80, 80);
constexpr TColor Thumb = RGB(176, 176, 176);
constexpr TColor ThumbPressed = RGB(120, 120, 120);
constexpr TColor Outline = RGB(150, 150, 150);
constexpr std::uint32_t FirstRepeatMs = 400, RepeatMs = 60;

// A small triangle pointing left or right, centred in the box.
void DrawArrowGlyph(SDL_Surface* target, const TRect& box, bool pointsRight) {
  // In a box 16 high, half is 4: five columns of 9, 7, 5, 3 and 1 pixels narrow to the tip.
  const int half = std::max(2, box.Height() / 4);
  const int cx = box.Left + box.Width() / 2, cy = box.Top + box.Height() / 2;
  for (int i = 0; i <= half; ++i) {
    const int x = pointsRight ? cx - half / 2 + i : cx + half / 2 - i;
    const int reach = half - i;
    TControl::Fill(target, Rect(x, cy - reach, x + 1, cy + reach + 1), Glyph);
  }
}
}  // namespace

TScrollBar::TScrollBar(TForm* parent, int left, int top, int width, int height)
    : TControl(parent, left, top, width, height), repeat_(std::make_unique<TTimer>(nullptr, FirstRepeatMs, false)) {
  repeat_->OnTimer = [this](TObject*) { Repeat(); };
}

// Defined here because unique_ptr needs the complete TTimer to delete it, and the header only
// declares that type.
TScrollBar::~TScrollBar() = default;

void TScrollBar::SetPosition(int position) { SetParams(position, min_, max_); }

void TScrollBar::SetParams(int position, int min, int max) {
  // std::clamp needs min <= max, so an inverted range collapses onto min: SetMin(150) on 0..100
  // gives 150..150, position 150.
  if (max < min) max = min;
  const int clamped = std::clamp(position, min, max);
  const bool changed = clamped != position_;
  if (!changed && min == min_ && max == max_) return;
  min_ = min;
  max_ = max;
  position_ = clamped;
  Invalidate();
  // Called last, so a handler sees the new range and position; a change of range alone only
  // repaints.
  if (changed && OnChange) OnChange(this);
}

// At most half the width, so the arrows cannot overlap on a narrow bar.
int TScrollBar::ArrowWidth() const { return std::min(Height, Width / 2); }
int TScrollBar::TrackLength() const { return std::max(0, Width - 2 * ArrowWidth()); }
int TScrollBar::ThumbWidth() const { return std::min(std::max(8, Height), TrackLength()); }

int TScrollBar::ThumbLeft() const {
  const int room = TrackLength() - ThumbWidth();
  // An empty range would divide by zero below. At 200 by 16 pixels and 0..100, room is 200 - 32 -
  // 16 = 152, so position 50 puts the thumb at 16 + 76 = 92.
  if (max_ == min_ || room <= 0) return ArrowWidth();
  return ArrowWidth() + static_cast<int>(static_cast<long long>(room) * (position_ - min_) / (max_ - min_));
}

TScrollBar::Part TScrollBar::PartAt(int x) const {
  const int arrow = ArrowWidth();
  if (x < 0 || x >= Width) return Part::None;
  if (x < arrow) return Part::LeftArrow;
  if (x >= Width - arrow) return Part::RightArrow;
  if (x < ThumbLeft()) return Part::PageLeft;
  if (x >= ThumbLeft() + ThumbWidth()) return Part::PageRight;
  return Part::Thumb;
}

void TScrollBar::Step(Part part) {
  switch (part) {
    case Part::LeftArrow: SetPosition(position_ - SmallChange); break;
    case Part::RightArrow: SetPosition(position_ + SmallChange); break;
    case Part::PageLeft: SetPosition(position_ - LargeChange); break;
    case Part::PageRight: SetPosition(position_ + LargeChange); break;
    default: break;
  }
}

void TScrollBar::Repeat() {
  repeat_->SetInterval(RepeatMs);
  // Paging stops once the thumb has reached the pointer.
  if ((pressed_ == Part::PageLeft || pressed_ == Part::PageRight) && PartAt(mouseX_) != pressed_) return;
  Step(pressed_);
}

void TScrollBar::MouseDown(TMouseButton button, TShiftState, int x, int) {
  if (button != TMouseButton::mbLeft) return;
  mouseX_ = x;
  pressed_ = PartAt(x);
  if (pressed_ == Part::Thumb) {
    dragOffset_ = x - ThumbLeft();
  } else if (pressed_ != Part::None) {
    Step(pressed_);
    // An earlier hold leaves the short interval set, so the first delay is restored for each
    // press.
    repeat_->SetInterval(FirstRepeatMs);
    repeat_->SetEnabled(true);
  }
  Invalidate();
}

void TScrollBar::MouseMoveInside(TShiftState, int x, int) {
  // Recorded even without a drag, since Repeat compares it with the thumb while paging.
  mouseX_ = x;
  if (pressed_ != Part::Thumb) return;
  const int room = TrackLength() - ThumbWidth();
  if (room <= 0) return;
  // On that same bar, grabbing the thumb at 95 gives a drag offset of 3; moving to 96 gives offset
  // 77, and (77 * 100 * 2 + 152) / 304 is position 51.
  const int offset = std::clamp(x - dragOffset_ - ArrowWidth(), 0, room);
  // The nearest position to where the thumb is dragged.
  SetPosition(min_ + static_cast<int>((static_cast<long long>(offset) * (max_ - min_) * 2 + room) / (2 * room)));
}

void TScrollBar::MouseUp(TMouseButton button, TShiftState, int, int) {
  if (button != TMouseButton::mbLeft) return;
  pressed_ = Part::None;
  repeat_->SetEnabled(false);
  Invalidate();
}

void TScrollBar::PaintOn(SDL_Surface* target, int scale) {
  // No text: drawn at 1x and magnified, like the face around it.
  PaintMagnified(target, scale, [this](SDL_Surface* t) { PaintPixels(t); });
}

void TScrollBar::PaintPixels(SDL_Surface* target) {
  const int arrow = ArrowWidth();
  const bool paging = pressed_ == Part::PageLeft || pressed_ == Part::PageRight;
  // Painted back to front: the later fills stay a pixel inside, which leaves this one showing as
  // the border.
  Fill(target, Rect(0, 0, Width, Height), Outline);
  Fill(target, Rect(1, 1, Width - 1, Height - 1), paging ? TrackPressed : Track);
  const TRect left = Rect(0, 0, arrow, Height), right = Rect(Width - arrow, 0, Width, Height);
  Fill(target, Rect(left.Left + 1, 1, left.Right, Height - 1), pressed_ == Part::LeftArrow ? ArrowPressed : ArrowFace);
  Fill(target, Rect(right.Left, 1, right.Right - 1, Height - 1),
       pressed_ == Part::RightArrow ? ArrowPressed : ArrowFace);
  DrawArrowGlyph(target, left, false);
  DrawArrowGlyph(target, right, true);
  const int thumb = ThumbLeft();
  Fill(target, Rect(thumb + 1, 2, thumb + ThumbWidth() - 1, Height - 2),
       pressed_ == Part::Thumb ? ThumbPressed : Thumb);
}

}  // namespace velmora
