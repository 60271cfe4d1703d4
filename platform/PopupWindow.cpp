#include "platform/PopupWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "platform/Application.h"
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
constexpr int ArrowColumn = 16;  // room for the arrow of an item that opens a submenu
constexpr int RightPadding = 24;
constexpr int Border = 1;
constexpr int Padding = 2;  // between the border and the first and last items
constexpr int FontSize = 13;
// How long the pointer rests on an item before its submenu opens (or another closes), so
// that a pointer passing over changes nothing.
constexpr std::uint32_t SubmenuDelayMs = 250;
constexpr TColor Face = RGB(245, 245, 245);
constexpr TColor Edge = RGB(150, 150, 150);
constexpr TColor HighlightFace = RGB(0, 120, 215);
constexpr TColor DisabledText = RGB(150, 150, 150);

int HeightOf(const TMenuItem* item) { return item->IsSeparator() ? SeparatorHeight : ItemHeight; }

// A tick drawn with the pen, so it does not depend on the font having one.
void DrawCheckMark(TCanvas& c, int top, TColor ink) {
  c.Pen.Color = ink;
  c.Pen.Width = 2;
  c.MoveTo(Border + 7, top + 11);
  c.LineTo(Border + 10, top + 14);
  c.LineTo(Border + 16, top + 7);
  c.Pen.Width = 1;
}

// A small solid triangle pointing right, its tip a little inside the right edge; drawn
// column by column, for the same reason as the tick.
void DrawSubmenuArrow(TCanvas& c, int right, int top, TColor ink) {
  constexpr int HalfHeight = 4;
  const int middle = top + ItemHeight / 2;
  const int tip = right - 8;
  c.Brush.Color = ink;
  for (int half = HalfHeight; half >= 0; --half) {
    const int x = tip - half;
    c.FillRect(Rect(x, middle - half, x + 1, middle + half + 1));
  }
}

}  // namespace

TPoint TPopupWindow::SizeFor(const std::vector<TMenuItem*>& items) {
  int width = 120, height = 2 * (Border + Padding);
  for (const TMenuItem* item : items) {
    height += HeightOf(item);
    if (item->IsSeparator()) continue;
    const int arrow = item->HasItems() ? ArrowColumn : 0;
    width = std::max(width, CheckColumn + TextExtent(UiFont(FontFace::Proportional, FontSize), item->Caption).X +
                                RightPadding + arrow + 2 * Border);
  }
  return {width, height};
}

TPopupWindow::TPopupWindow(TPopupMenu* menu, const std::vector<TMenuItem*>& items, TPopupWindow* parent)
    : TForm(nullptr, SizeFor(items).X, SizeFor(items).Y, TBorderStyle::bsNone,
            SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP),
      menu_(menu),
      parent_(parent),
      items_(items) {
  int top = Border + Padding;
  for (const TMenuItem* item : items_) {
    tops_.push_back(top);
    top += HeightOf(item);
  }
  submenuDelay_ = std::make_unique<TTimer>(this, SubmenuDelayMs, false);
  submenuDelay_->OnTimer = [this](TObject*) { FollowRestingPointer(); };
  if (IsRoot()) {
    hadKeyboard_ = SDL_GetKeyboardFocus() != nullptr;
    watch_ = std::make_unique<TTimer>(this, 30);
    watch_->OnTimer = [this](TObject*) { WatchOutsideClicks(); };
  }
  Draw();
}

TPopupWindow::~TPopupWindow() = default;

int TPopupWindow::ItemAt(int x, int y) const {
  if (x < Border || x >= Width() - Border) return -1;
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (y >= tops_[i] && y < tops_[i] + HeightOf(items_[i])) return static_cast<int>(i);
  return -1;
}

bool TPopupWindow::OpensSubmenu(int index) const { return index >= 0 && ItemOf(index)->HasItems(); }

void TPopupWindow::Highlight(int index) {
  if (index >= 0 && !ItemOf(index)->Selectable()) index = -1;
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
    if (ItemOf(index)->Selectable()) {
      Highlight(index);
      return;
    }
  }
}

void TPopupWindow::HighlightFirst() {
  Highlight(-1);
  MoveHighlight(1);
}

void TPopupWindow::KeyDown(WORD& key, TShiftState) { Deepest().MenuKey(key); }

void TPopupWindow::MenuKey(WORD key) {
  submenuDelay_->SetEnabled(false);  // the keyboard takes over from a resting pointer
  switch (key) {
    case VK_UP:
      MoveHighlight(-1);
      break;
    case VK_DOWN:
      MoveHighlight(1);
      break;
    case VK_RIGHT:
      if (OpensSubmenu(highlighted_)) OpenSubmenu(highlighted_, true);
      break;
    case VK_RETURN:
      if (highlighted_ >= 0) Activate(highlighted_, true);
      break;
    case VK_LEFT:
      if (!IsRoot()) parent_->CloseSubmenu();
      break;
    case VK_ESCAPE:
      if (IsRoot())
        menu_->Close();
      else
        parent_->CloseSubmenu();
      break;
    default:
      break;
  }
}

void TPopupWindow::Activate(int index, bool highlightFirst) {
  TMenuItem* item = ItemOf(index);
  if (!item->Selectable()) return;
  if (item->HasItems())
    OpenSubmenu(index, highlightFirst);
  else
    menu_->Choose(item);
}

void TPopupWindow::OpenSubmenu(int index, bool highlightFirst) {
  submenuDelay_->SetEnabled(false);
  Highlight(index);
  if (submenuItem_ != index) {
    CloseSubmenu();
    submenu_ = std::make_unique<TPopupWindow>(menu_, ItemOf(index)->Items, this);
    submenuItem_ = index;
    ShowSubmenuBeside(index);
  }
  if (highlightFirst) submenu_->HighlightFirst();
}

void TPopupWindow::ShowSubmenuBeside(int index) {
  // Right of this window with its first item level with the parent item; where the screen
  // ends, left of it, and with its last item level with the parent item at the bottom.
  const int itemTop = Top() + tops_[static_cast<std::size_t>(index)];
  const TPoint right{Left() + Width(), itemTop - Border - Padding};
  const TPoint left{Left() - submenu_->Width(), itemTop + ItemHeight + Border + Padding - submenu_->Height()};
  TPopupMenu::ShowWindowAt(*submenu_, right, left);
}

void TPopupWindow::CloseSubmenu() {
  if (!submenu_) return;
  submenu_->CloseSubmenu();
  // Without a window manager a window takes the keyboard when it is shown; hidden with it,
  // the keyboard would go nowhere, which the outside-click watch takes for the user going
  // to another program. It comes back here instead.
  if (SDL_GetKeyboardFocus() == submenu_->Window()) SDL_SetWindowInputFocus(Window());
  submenu_->Hide();
  retiredSubmenu_ = std::move(submenu_);
  submenuItem_ = -1;
}

void TPopupWindow::RestartSubmenuDelay() {
  submenuDelay_->SetEnabled(false);
  submenuDelay_->SetEnabled(true);
}

void TPopupWindow::FollowRestingPointer() {
  submenuDelay_->SetEnabled(false);
  if (!Visible() || highlighted_ == submenuItem_) return;
  if (OpensSubmenu(highlighted_))
    OpenSubmenu(highlighted_, false);
  else
    CloseSubmenu();
}

void TPopupWindow::KeepSubmenuOpen() {
  submenuDelay_->SetEnabled(false);
  Highlight(submenuItem_);
  if (!IsRoot()) parent_->KeepSubmenuOpen();
}

void TPopupWindow::MouseDown(TMouseButton, TShiftState, int, int) {}

void TPopupWindow::MouseMove(TShiftState, int x, int y) {
  if (!IsRoot()) parent_->KeepSubmenuOpen();
  const int before = highlighted_;
  Highlight(ItemAt(x, y));
  if (highlighted_ != before) RestartSubmenuDelay();
}

void TPopupWindow::MouseUp(TMouseButton button, TShiftState, int x, int y) {
  if (button == TMouseButton::mbMiddle) return;
  const int index = ItemAt(x, y);
  if (index >= 0) Activate(index, false);
}

void TPopupWindow::WatchOutsideClicks() {
  if (!menu_->IsOpen()) return;
  // The program lost the keyboard: the user went to another program's window.
  if (hadKeyboard_ && SDL_GetKeyboardFocus() == nullptr) {
    menu_->Close();
    return;
  }
  if (SDL_GetGlobalMouseState(nullptr, nullptr) == 0) return;
  // Over a window of ours (a submenu's included) the click arrives as an event and is
  // handled there.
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
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) DrawItem(i);
  InvalidateAll();
}

void TPopupWindow::DrawItem(int index) {
  TCanvas& c = *Canvas();
  const TMenuItem* item = ItemOf(index);
  const int top = tops_[static_cast<std::size_t>(index)];
  const int w = Width();
  if (item->IsSeparator()) {
    c.Brush.Color = RGB(210, 210, 210);
    c.FillRect(Rect(Border + 4, top + SeparatorHeight / 2, w - Border - 4, top + SeparatorHeight / 2 + 1));
    return;
  }
  const bool lit = index == highlighted_;
  if (lit) {
    c.Brush.Color = HighlightFace;
    c.FillRect(Rect(Border + 2, top, w - Border - 2, top + ItemHeight));
  }
  const TColor ink = InkOf(index);
  if (item->Checked) DrawCheckMark(c, top, ink);
  if (item->HasItems()) DrawSubmenuArrow(c, w - Border, top, ink);
}

TColor TPopupWindow::InkOf(int index) const {
  return !ItemOf(index)->Enabled ? DisabledText : index == highlighted_ ? clWhite : clBlack;
}

// The captions are set at the window's scale over the magnified canvas, so they stay sharp.
void TPopupWindow::PaintOver(SDL_Surface* target, int scale) {
  TTF_Font* font = UiFont(FontFace::Proportional, FontSize * scale);
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const TMenuItem* item = ItemOf(i);
    if (item->IsSeparator()) continue;
    const TPoint size = TextExtent(font, item->Caption);
    const int top = tops_[static_cast<std::size_t>(i)] * scale + (ItemHeight * scale - size.Y) / 2;
    DrawText(target, font, (Border + CheckColumn) * scale, top, item->Caption, InkOf(i));
  }
}

}  // namespace velmora
