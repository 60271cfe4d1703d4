#include "platform/PopupMenu.h"

#include <SDL.h>

#include <algorithm>

#include "platform/PopupWindow.h"

namespace velmora {

namespace {
TPopupMenu* activeMenu = nullptr;

// The usable area of the display that holds the point, or of the first display.
SDL_Rect UsableBoundsAt(int x, int y) {
  SDL_Rect bounds{0, 0, 0, 0};
  const int displays = SDL_GetNumVideoDisplays();
  for (int d = 0; d < displays; ++d) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(d, &r) != 0) continue;
    if (d == 0) bounds = r;
    if (x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h) return r;
  }
  return bounds;
}

// Opens to the right and below the point, or to the left or above where the screen ends.
int Place(int at, int size, int start, int length) {
  if (length <= 0 || at + size <= start + length) return at;
  return std::max(start, at - size);
}
}  // namespace

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner) {}

TPopupMenu::~TPopupMenu() {
  Close();
}

TPopupMenu* TPopupMenu::Active() { return activeMenu; }

TForm* TPopupMenu::Window() const { return window_.get(); }

int TPopupMenu::Highlighted() const { return open_ && window_ ? window_->Highlighted() : -1; }

void TPopupMenu::Popup(int screenX, int screenY) {
  if (activeMenu) activeMenu->Close();
  // The previous window may be the one whose event is being handled; it goes at the next opening.
  retired_ = std::move(window_);
  window_ = std::make_unique<TPopupWindow>(this, Items);
  const SDL_Rect screen = UsableBoundsAt(screenX, screenY);
  const int left = Place(screenX, window_->Width(), screen.x, screen.w);
  const int top = Place(screenY, window_->Height(), screen.y, screen.h);
  window_->SetBounds(left, top);
  open_ = true;
  activeMenu = this;
  window_->Show();
  window_->SetBounds(left, top);  // some window systems place a window only once it is shown
  SDL_RaiseWindow(window_->Window());
}

void TPopupMenu::Close() {
  if (!open_) return;
  open_ = false;
  if (activeMenu == this) activeMenu = nullptr;
  window_->Hide();
}

void TPopupMenu::Choose(TMenuItem* item) {
  Close();
  item->Click();
}

}  // namespace velmora
