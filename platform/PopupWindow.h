#pragma once
// The borderless window of an open popup menu: it draws the items and turns the keys and
// the mouse into a highlight and a choice.

#include <memory>
#include <vector>

#include "platform/Form.h"

namespace velmora {

class TMenuItem;
class TPopupMenu;
class TTimer;

class TPopupWindow : public TForm {
 public:
  TPopupWindow(TPopupMenu* menu, const std::vector<TMenuItem*>& items);
  ~TPopupWindow() override;

  int Highlighted() const { return highlighted_; }
  // Item index at a point of the window, -1 for none.
  int ItemAt(int x, int y) const;
  // The window's size for these items.
  static TPoint SizeFor(const std::vector<TMenuItem*>& items);

 protected:
  void Paint() override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  void Highlight(int index);
  void MoveHighlight(int direction);
  // A button pressed on some other program's window, or the keyboard going to one, closes the menu.
  void WatchOutsideClicks();
  void Draw();

  TPopupMenu* menu_;
  std::vector<TMenuItem*> items_;
  std::vector<int> tops_;  // top of each item
  int highlighted_ = -1;
  bool hadKeyboard_ = false;
  std::unique_ptr<TTimer> watch_;
};

}  // namespace velmora
