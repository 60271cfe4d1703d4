#pragma once
// The borderless window of an open popup menu, or of one of its submenus: it draws the
// items and turns the keys and the mouse into a highlight, a submenu and a choice.
//
// The menu's own window (the root) takes the keys of the whole menu and passes them on to
// the deepest open submenu. Each window opens at most one submenu at a time, for one of
// its items, in a window of its own beside it.

#include <memory>
#include <vector>

#include "platform/Form.h"

namespace velmora {

class TMenuItem;
class TPopupMenu;
class TTimer;

class TPopupWindow : public TForm {
 public:
  // parent is the window whose item opened this one as its submenu; none for the root.
  TPopupWindow(TPopupMenu* menu, const std::vector<TMenuItem*>& items, TPopupWindow* parent = nullptr);
  ~TPopupWindow() override;

  int Highlighted() const { return highlighted_; }
  // The submenu open from this window, nullptr for none.
  TPopupWindow* Submenu() const { return submenu_.get(); }
  // Item index at a point of the window, -1 for none.
  int ItemAt(int x, int y) const;
  // The window's size for these items.
  static TPoint SizeFor(const std::vector<TMenuItem*>& items);
  // Closes the submenu open from this window, and those open from it.
  void CloseSubmenu();

 protected:
  void Paint() override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void PaintOver(SDL_Surface* target, int scale) override;

 private:
  bool IsRoot() const { return parent_ == nullptr; }
  TMenuItem* ItemOf(int index) const { return items_[static_cast<std::size_t>(index)]; }
  bool OpensSubmenu(int index) const;
  void Highlight(int index);
  void MoveHighlight(int direction);
  void HighlightFirst();

  // A key of the menu, taken by the deepest open window.
  void MenuKey(WORD key);
  TPopupWindow& Deepest() { return submenu_ ? submenu_->Deepest() : *this; }
  // ENTER or a click on an item: its submenu opens, or it is chosen.
  void Activate(int index, bool highlightFirst);
  void OpenSubmenu(int index, bool highlightFirst);
  void ShowSubmenuBeside(int index);
  // The pointer stayed on one item for the delay: its submenu opens, any other closes.
  void FollowRestingPointer();
  void RestartSubmenuDelay();
  // The pointer is on the submenu open from this window: it stays open, its item lit.
  void KeepSubmenuOpen();

  // A button pressed on some other program's window, or the keyboard going to one, closes the menu.
  void WatchOutsideClicks();
  void Draw();
  void DrawItem(int index);
  // The colour of an item's caption and marks.
  TColor InkOf(int index) const;

  TPopupMenu* menu_;
  TPopupWindow* parent_;
  std::vector<TMenuItem*> items_;
  std::vector<int> tops_;  // top of each item
  int highlighted_ = -1;
  int submenuItem_ = -1;  // the item whose submenu is open, -1 for none
  std::unique_ptr<TPopupWindow> submenu_;
  // The submenu closed last: it may be the window whose event is being handled, so it goes
  // only when the next one closes.
  std::unique_ptr<TPopupWindow> retiredSubmenu_;
  std::unique_ptr<TTimer> submenuDelay_;
  bool hadKeyboard_ = false;
  std::unique_ptr<TTimer> watch_;  // the root's only
};

}  // namespace velmora
