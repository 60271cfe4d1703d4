/*
 * Implements a single-line text field with caret, selection, clipboard paste and IME composition.
 * Typed, pasted and committed characters pass one by one through KeyPress to Insert, which checks
 * encoding and length. The text lives in chars_ as whole characters, with caret_ and selStart_ as
 * indexes into it. Code that alters any of these must finish with Changed, which rebuilds the
 * UTF-8 copy, scrolls to the caret and asks for a repaint. Composition text stays apart until it
 * is committed.
 */
#include "platform/Edit.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/ShiftJis.h"
#include "platform/Text.h"
#include "platform/Timer.h"
#include "platform/Utf8.h"

namespace velmora {

namespace {
constexpr int Padding = 2;
constexpr std::uint32_t BlinkMs = 530;
constexpr TColor SelectionFace = RGB(0, 120, 215);
constexpr char32_t Backspace = 8, Enter = 13, Escape = 27;
constexpr WORD VK_END = 35, VK_HOME = 36;

int TextWidth(TTF_Font* font, const std::u32string& chars) {
  int w = 0, h = 0;
  // Empty text and a failed measurement both count as width 0.
  if (chars.empty() || TTF_SizeUTF8(font, CharsToUtf8(chars).c_str(), &w, &h) != 0) return 0;
  return w;
}
}  // namespace

TEdit::TEdit(TForm* parent, int left, int top, int width, int height)
    : TControl(parent, left, top, width, height), blink_(std::make_unique<TTimer>(nullptr, BlinkMs, false)) {
  SetColor(clWhite);
  blink_->OnTimer = [this](TObject*) {
    caretOn_ = !caretOn_;
    Invalidate();
  };
}

TEdit::~TEdit() {
  // SDL's text input is switched on by gaining focus, so a field destroyed while focused has to
  // switch it off.
  if (focused_) SDL_StopTextInput();
}

// Takes the text as given: the encoding check and the length limit apply in Insert, not here.
void TEdit::SetText(const std::string& text) {
  chars_ = Utf8ToChars(text);
  caret_ = selStart_ = static_cast<int>(chars_.size());
  Changed();
}

void TEdit::SelectAll() {
  selStart_ = 0;
  caret_ = static_cast<int>(chars_.size());
  Changed();
}

void TEdit::SetFocus() {
  if (Parent()) Parent()->SetFocusedControl(this);
}

void TEdit::Changed() {
  text_ = CharsToUtf8(chars_);
  TTF_Font* font = UiFont(Font().Face, Font().Size);
  // Keep the caret inside the field.
  const int x = TextWidth(font, chars_.substr(0, static_cast<std::size_t>(caret_)));
  // The extra 1 leaves a column for the caret. A field 100 wide has room for 95, so a caret at 120
  // scrolls by 25.
  const int room = std::max(1, Width - 2 * Padding - 1);
  if (x - scroll_ > room) scroll_ = x - room;
  if (x < scroll_) scroll_ = x;
  // When text shrinks, scrolls back so that no room is wasted on the right: at scroll 25, text 110
  // wide fills only 85 of 95, so the scroll becomes 15.
  if (TextWidth(font, chars_) - scroll_ < room) scroll_ = std::max(0, TextWidth(font, chars_) - room);
  ShowCaretNow();
  PlaceTextInputRect();
  Invalidate();
}

void TEdit::ShowCaretNow() {
  caretOn_ = true;
  if (focused_) {
    blink_->SetEnabled(false);
    blink_->SetEnabled(true);
  }
}

// Measures at 1x, in the control's own coordinates, as mouse clicks need; PaintOn measures again
// with the scaled font.
int TEdit::TextX(int characters) const {
  return Padding - scroll_ +
         TextWidth(UiFont(Font().Face, Font().Size), chars_.substr(0, static_cast<std::size_t>(characters)));
}

void TEdit::PlaceTextInputRect() {
  if (!focused_) return;
  // The IME's candidate list opens at the caret (the rectangle is in the window's pixels).
  const int scale = CurrentScale();
  SDL_Rect r{(Left + TextX(caret_)) * scale, Top * scale, std::max(1, Width - TextX(caret_)) * scale, Height * scale};
  SDL_SetTextInputRect(&r);
}

void TEdit::FocusChanged(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  // An unfinished composition does not survive a change of focus in either direction.
  composition_.clear();
  if (focused_) {
    SDL_StartTextInput();
    PlaceTextInputRect();
    ShowCaretNow();
  } else {
    SDL_StopTextInput();
    blink_->SetEnabled(false);
  }
  Invalidate();
}

// The caret may stand at either end of the selection, hence the min and max. With nothing selected
// this erases nothing. It leaves the call to Changed to its caller.
void TEdit::DeleteSelection() {
  const int from = std::min(selStart_, caret_), to = std::max(selStart_, caret_);
  chars_.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
  caret_ = selStart_ = from;
}

void TEdit::Insert(char32_t ch) {
  if (!SjisEncodable(ch)) return;
  // The limit counts Shift_JIS bytes, not characters, and 0 means none. The selection is left out
  // because it is about to be replaced: with a limit of 8, a full field with 2 bytes selected
  // still takes a two-byte character, as 6 + 2 = 8. A refused character leaves the selection
  // alone.
  if (maxLength_ > 0) {
    const int from = std::min(selStart_, caret_), to = std::max(selStart_, caret_);
    std::u32string kept = chars_;
    kept.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    if (SjisByteCount(CharsToUtf8(kept)) + SjisByteCount(ch) > maxLength_) return;
  }
  DeleteSelection();
  chars_.insert(chars_.begin() + caret_, ch);
  caret_ = selStart_ = caret_ + 1;
  Changed();
}

void TEdit::KeyPress(char32_t ch) {
  // The handler runs before the filters, so it also hears Enter and Escape, which never change the
  // text.
  if (OnKeyPress) OnKeyPress(this, ch);
  if (ch == 0 || ch == Enter || ch == Escape) return;
  if (ch == Backspace) {
    if (HasSelection())
      DeleteSelection();
    else if (caret_ > 0)
      chars_.erase(static_cast<std::size_t>(--caret_), 1), selStart_ = caret_;
    Changed();
    return;
  }
  // Other control characters, such as a pasted tab, are dropped.
  if (ch < 0x20 || ch == 0x7F) return;
  Insert(ch);
}

void TEdit::KeyDown(WORD& key, TShiftState shift) {
  const int length = static_cast<int>(chars_.size());
  const bool extend = (shift & ssShift) != 0;
  auto moveTo = [&](int position) {
    // With Shift held, selStart_ stays behind as the fixed end of the selection; otherwise it
    // follows the caret and the selection closes.
    caret_ = std::clamp(position, 0, length);
    if (!extend) selStart_ = caret_;
    Changed();
  };
  if (!composition_.empty()) return;  // the IME has these keys while it composes
  if (shift & ssCtrl) {
    if (key == 'A') SelectAll();
    if (key == 'V') {
      if (char* clip = SDL_GetClipboardText()) {
        // Pasting works like typing: the first accepted character replaces the selection, and
        // those that do not fit are skipped one at a time.
        for (char32_t ch : Utf8ToChars(clip)) KeyPress(ch);
        SDL_free(clip);
      }
    }
    // Other Ctrl combinations end here, so Ctrl with an arrow key does not move the caret.
    return;
  }
  switch (key) {
    case VK_RETURN: KeyPress(Enter); break;
    case VK_ESCAPE: KeyPress(Escape); break;
    case VK_BACK: KeyPress(Backspace); break;
    case VK_DELETE:
      if (HasSelection())
        DeleteSelection();
      else if (caret_ < length)
        chars_.erase(static_cast<std::size_t>(caret_), 1);
      selStart_ = caret_;
      Changed();
      break;
    // Without Shift, an arrow key closes a selection at its edge instead of stepping: with 2 to 5
    // selected, Left goes to 2 and Right to 5.
    case VK_LEFT: moveTo(!extend && HasSelection() ? std::min(caret_, selStart_) : caret_ - 1); break;
    case VK_RIGHT: moveTo(!extend && HasSelection() ? std::max(caret_, selStart_) : caret_ + 1); break;
    case VK_HOME: moveTo(0); break;
    case VK_END: moveTo(length); break;
    default: break;
  }
}

void TEdit::TextInput(const std::string& utf8) {
  composition_.clear();
  for (char32_t ch : Utf8ToChars(utf8)) KeyPress(ch);
  // Needed even if no character was accepted, because the composition has to vanish from view.
  Invalidate();
}

void TEdit::TextEditing(const std::string& composition, int cursor) {
  composition_ = composition;
  compositionCursor_ = cursor;
  Invalidate();
}

void TEdit::MouseDown(TMouseButton button, TShiftState, int x, int) {
  if (button != TMouseButton::mbLeft) return;
  // The caret goes to the character boundary nearest the click.
  int best = 0;
  // The strict comparison keeps the left boundary on a tie: between boundaries at 10 and 20, a
  // click at 15 goes to 10.
  for (int i = 1; i <= static_cast<int>(chars_.size()); ++i)
    if (std::abs(TextX(i) - x) < std::abs(TextX(best) - x)) best = i;
  caret_ = selStart_ = best;
  Changed();
}

// Sets the text at the scaled font size, while Padding and scroll_ are kept in 1x pixels and
// multiplied. The line is drawn in pieces around the selection or the composition, each starting
// at the measured width of the characters before it.
void TEdit::PaintOn(SDL_Surface* target, int scale) {
  Fill(target, Rect(0, 0, Width * scale, Height * scale), Color());
  TTF_Font* font = UiFont(Font().Face, Font().Size * scale);
  const int height = TTF_FontHeight(font);
  const int top = (Height * scale - height) / 2;
  const int length = static_cast<int>(chars_.size());
  auto part = [&](int a, int b) {
    return CharsToUtf8(chars_.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a)));
  };
  // Where a character stands in the target: the text set at the scaled size.
  auto x = [&](int characters) {
    return (Padding - scroll_) * scale + TextWidth(font, chars_.substr(0, static_cast<std::size_t>(characters)));
  };
  int caretX = x(caret_);
  if (composition_.empty()) {
    const int from = std::min(selStart_, caret_), to = std::max(selStart_, caret_);
    DrawText(target, font, x(0), top, part(0, from), Font().Color);
    if (to > from) {
      // The highlight goes down before its text, which would otherwise be covered.
      Fill(target, Rect(x(from), top, x(to), top + height), SelectionFace);
      DrawText(target, font, x(from), top, part(from, to), clWhite);
    }
    DrawText(target, font, x(to), top, part(to, length), Font().Color);
  } else {
    // The IME's text stands underlined at the caret and pushes the rest to the right.
    const std::u32string composing = Utf8ToChars(composition_);
    const int width = TextWidth(font, composing);
    DrawText(target, font, x(0), top, part(0, caret_), Font().Color);
    DrawText(target, font, caretX, top, composition_, Font().Color);
    Fill(target, Rect(caretX, top + height - scale, caretX + width, top + height), Font().Color);
    DrawText(target, font, caretX + width, top, part(caret_, length), Font().Color);
    // The cursor is stored unchecked, so it is clamped here to the composition's length before it
    // is used as an index.
    const auto inside = static_cast<std::size_t>(std::clamp(compositionCursor_, 0, static_cast<int>(composing.size())));
    caretX += TextWidth(font, composing.substr(0, inside));
  }
  // Drawn last so that it stays on top, and one 1x pixel wide at any scale.
  if (focused_ && caretOn_) Fill(target, Rect(caretX, top, caretX + scale, top + height), Font().Color);
}

}  // namespace velmora
