#include "platform/PopupWindow.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Fonts.h"
#include "platform/MenuItem.h"
#include "platform/PopupMenu.h"
#include "platform/Text.h"
#include "platform/Timer.h"

namespace velmora {

namespace {

constexpr int ItemHeight = 22;
constexpr int SeparatorHeight = 9;
constexpr int CheckColumn = 24;  // room for the check mark left of the captions
constexpr int RightPadding = 24;
constexpr int Border = 1;
constexpr int FontSize = 13;
constexpr TColor Face = RGB(245, 245, 245);
constexpr TColor Edge = RGB(150, 150, 150);
constexpr TColor HighlightFace = RGB(0, 120, 215);
constexpr TColor DisabledText = RGB(150, 150, 150);

int HeightOf(const TMenuItem* item) { return item->IsSeparator() ? SeparatorHeight : ItemHeight; }

}  // namespace

TPoint TPopupWindow::SizeFor(const std::vector<TMenuItem*>& items) {
  int width = 120, height = 2 * Border + 4;
  for (const TMenuItem* item : items) {
    height += HeightOf(item);
    if (!item->IsSeparator())
      width = std::max(width, CheckColumn + TextExtent(UiFont(FontFace::Proportional, FontSize), item->Caption).X +
                                  RightPadding + 2 * Border);
  }
  return {width, height};
}

TPopupWindow::TPopupWindow(TPopupMenu* menu, const std::vector<TMenuItem*>& items)
    : TForm(nullptr, SizeFor(items).X, SizeFor(items).Y, TBorderStyle::bsNone,
            SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP),
      menu_(menu),
      items_(items) {
  int top = Border + 2;
  for (const TMenuItem* item : items_) {
    tops_.push_back(top);
    top += HeightOf(item);
  }
  hadKeyboard_ = SDL_GetKeyboardFocus() != nullptr;
  watch_ = std::make_unique<TTimer>(this, 30);
  watch_->OnTimer = [this](TObject*) { WatchOutsideClicks(); };
  Draw();
}

TPopupWindow::~TPopupWindow() = default;

int TPopupWindow::ItemAt(int x, int y) const {
  if (x < Border || x >= Width() - Border) return -1;
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (y >= tops_[i] && y < tops_[i] + HeightOf(items_[i])) return static_cast<int>(i);
  return -1;
}

void TPopupWindow::Highlight(int index) {
  if (index >= 0 && !items_[static_cast<std::size_t>(index)]->Selectable()) index = -1;
  if (index == highlighted_) return;
  highlighted_ = index;
  Draw();
}

void TPopupWindow::MoveHighlight(int direction) {
  const int count = static_cast<int>(items_.size());
  int index = highlighted_;
  for (int tries = 0; tries < count; ++tries) {
    if (index < 0)
      index = direction > 0 ? 0 : count - 1;
    else
      index = (index + direction + count) % count;
    if (items_[static_cast<std::size_t>(index)]->Selectable()) {
      Highlight(index);
      return;
    }
  }
}

void TPopupWindow::KeyDown(WORD& key, TShiftState) {
  switch (key) {
    case VK_UP:
      MoveHighlight(-1);
      break;
    case VK_DOWN:
      MoveHighlight(1);
      break;
    case VK_RETURN:
      if (highlighted_ >= 0) menu_->Choose(items_[static_cast<std::size_t>(highlighted_)]);
      break;
    case VK_ESCAPE:
      menu_->Close();
      break;
    default:
      break;
  }
}

void TPopupWindow::MouseDown(TMouseButton, TShiftState, int, int) {}

void TPopupWindow::MouseMove(TShiftState, int x, int y) { Highlight(ItemAt(x, y)); }

void TPopupWindow::MouseUp(TMouseButton button, TShiftState, int x, int y) {
  if (button == TMouseButton::mbMiddle) return;
  const int index = ItemAt(x, y);
  if (index >= 0 && items_[static_cast<std::size_t>(index)]->Selectable())
    menu_->Choose(items_[static_cast<std::size_t>(index)]);
}

void TPopupWindow::WatchOutsideClicks() {
  if (!menu_->IsOpen()) return;
  // The program lost the keyboard: the user went to another program's window.
  if (hadKeyboard_ && SDL_GetKeyboardFocus() == nullptr) {
    menu_->Close();
    return;
  }
  if (SDL_GetGlobalMouseState(nullptr, nullptr) == 0) return;
  // Over a window of ours the click arrives as an event and is handled there.
  if (SDL_GetMouseFocus() != nullptr) return;
  menu_->Close();
}

void TPopupWindow::Paint() { Draw(); }

void TPopupWindow::Draw() {
  TCanvas* c = Canvas();
  const int w = Width(), h = Height();
  c->Brush.Color = Edge;
  c->FillRect(Rect(0, 0, w, h));
  c->Brush.Color = Face;
  c->FillRect(Rect(Border, Border, w - Border, h - Border));
  TTF_Font* font = UiFont(FontFace::Proportional, FontSize);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const TMenuItem* item = items_[i];
    const int top = tops_[i];
    if (item->IsSeparator()) {
      c->Brush.Color = RGB(210, 210, 210);
      c->FillRect(Rect(Border + 4, top + SeparatorHeight / 2, w - Border - 4, top + SeparatorHeight / 2 + 1));
      continue;
    }
    const bool lit = static_cast<int>(i) == highlighted_;
    if (lit) {
      c->Brush.Color = HighlightFace;
      c->FillRect(Rect(Border + 2, top, w - Border - 2, top + ItemHeight));
    }
    const TColor ink = !item->Enabled ? DisabledText : lit ? clWhite : clBlack;
    if (item->Checked) {
      // A tick drawn with the pen, so it does not depend on the font having one.
      c->Pen.Color = ink;
      c->Pen.Width = 2;
      c->MoveTo(Border + 7, top + 11);
      c->LineTo(Border + 10, top + 14);
      c->LineTo(Border + 16, top + 7);
      c->Pen.Width = 1;
    }
    const TPoint size = TextExtent(font, item->Caption);
    DrawText(c->Surface(), font, Border + CheckColumn, top + (ItemHeight - size.Y) / 2, item->Caption, ink);
  }
  InvalidateAll();
}

}  // namespace velmora
