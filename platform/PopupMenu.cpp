#include "platform/PopupMenu.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Application.h"
#include "platform/Display.h"
#include "platform/PopupWindow.h"

namespace velmora {

namespace {
TPopupMenu* activeMenu = nullptr;

// Along one side of the screen: at the preferred position when the window fits from
// there, else at the flipped one, kept off the screen's start.
int Place(int at, int flipped, int size, int start, int length) {
  if (length <= 0 || at + size <= start + length) return at;
  return std::max(start, flipped);
}
}  // namespace

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner) {}

TPopupMenu::~TPopupMenu() {
  Close();
}

TPopupMenu* TPopupMenu::Active() { return activeMenu; }

bool TPopupMenu::HasWindow(const TForm* window) const {
  for (const TPopupWindow* w = window_.get(); w; w = w->Submenu())
    if (w == window) return true;
  return false;
}

TForm* TPopupMenu::Window() const { return window_.get(); }

int TPopupMenu::Highlighted() const { return open_ && window_ ? window_->Highlighted() : -1; }

void TPopupMenu::Popup(int screenX, int screenY) {
  if (activeMenu) activeMenu->Close();
  if (OnPopup) OnPopup(this);
  // The previous window may be the one whose event is being handled; it goes at the next opening.
  retired_ = std::move(window_);
  window_ = std::make_unique<TPopupWindow>(this, Items);
  open_ = true;
  activeMenu = this;
  // Right of and below the point, or left of or above it where the screen ends.
  ShowWindowAt(*window_, {screenX, screenY}, {screenX - window_->Width(), screenY - window_->Height()});
  SDL_RaiseWindow(window_->Window());
}

void TPopupMenu::ShowWindowAt(TPopupWindow& window, TPoint corner, TPoint flipped) {
  const TRect screen = UsableAreaInUnits(corner, CurrentScale());
  const int left = Place(corner.X, flipped.X, window.Width(), screen.Left, screen.Width());
  const int top = Place(corner.Y, flipped.Y, window.Height(), screen.Top, screen.Height());
  window.SetBounds(left, top);
  window.Show();
  window.SetBounds(left, top);  // some window systems place a window only once it is shown
}

void TPopupMenu::Close() {
  if (!open_) return;
  open_ = false;
  if (activeMenu == this) activeMenu = nullptr;
  window_->CloseSubmenu();
  window_->Hide();
}

void TPopupMenu::Choose(TMenuItem* item) {
  Close();
  item->Click();
}

}  // namespace velmora
