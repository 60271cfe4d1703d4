#pragma once
// A popup menu: its own borderless window at the mouse. Up and Down move the highlight,
// ENTER chooses, ESC or a click outside closes it; a click on an item chooses that item.
// The chosen item's OnClick runs after the window has closed.
//
// An item with sub-items opens a submenu in a window beside its own: when the pointer
// rests on it, when it is clicked, or by RIGHT or ENTER. LEFT or ESC closes the submenu
// and gives the keyboard back to the window it came from.
//
// While it is open, keys typed into any window of the program go to the menu, and a click
// on another window of the program only closes it.

#include <functional>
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

  // Called just before the menu opens, to bring its items up to date.
  std::function<void(TObject*)> OnPopup;

  // Opens the menu with its top-left corner at a point of the screen.
  void Popup(int screenX, int screenY);
  void Close();
  bool IsOpen() const { return open_; }
  // The highlighted item, -1 for none.
  int Highlighted() const;
  // The menu's window (kept hidden between openings), for tests and the input routing.
  // It passes the keys on to the deepest open submenu.
  TForm* Window() const;

  // Whether the window is one of the menu's: its own, or a submenu's open now.
  bool HasWindow(const TForm* window) const;

  // The popup menu that is open now, if any.
  static TPopupMenu* Active();

 private:
  friend class TPopupWindow;
  void Choose(TMenuItem* item);
  // Shows a window of the menu with its top-left corner at a point of the screen (in the
  // windows' coordinates), or, on each side where it would run off the usable screen, at
  // the flipped point.
  static void ShowWindowAt(TPopupWindow& window, TPoint corner, TPoint flipped);

  std::unique_ptr<TPopupWindow> window_, retired_;
  bool open_ = false;
};

}  // namespace velmora
