#pragma once
// A popup menu: its own borderless window at the mouse. Up and Down move the highlight,
// ENTER chooses, ESC or a click outside closes it; a click on an item chooses that item.
// The chosen item's OnClick runs after the window has closed.
//
// While it is open, keys typed into any window of the program go to the menu, and a click
// on another window of the program only closes it.

#include <memory>
#include <vector>

#include "platform/MenuItem.h"
#include "platform/Types.h"

namespace velmora {

class TForm;
class TPopupWindow;

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* owner = nullptr);
  ~TPopupMenu() override;
  TPopupMenu(const TPopupMenu&) = delete;
  TPopupMenu& operator=(const TPopupMenu&) = delete;

  // The items, top to bottom; the menu does not own them.
  std::vector<TMenuItem*> Items;
  void Add(TMenuItem* item) { Items.push_back(item); }

  // Opens the menu with its top-left corner at a point of the screen.
  void Popup(int screenX, int screenY);
  void Close();
  bool IsOpen() const { return open_; }
  // The highlighted item, -1 for none.
  int Highlighted() const;
  // The menu's window (kept hidden between openings), for tests and the input routing.
  TForm* Window() const;

  // The popup menu that is open now, if any.
  static TPopupMenu* Active();

 private:
  friend class TPopupWindow;
  void Choose(TMenuItem* item);

  std::unique_ptr<TPopupWindow> window_, retired_;
  bool open_ = false;
};

}  // namespace velmora
