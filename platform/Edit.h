#pragma once
// A single-line text field. Typed text arrives through the window system's text input
// (IME composition included, shown inline at the caret); every typed character, and ENTER
// (13), ESC (27) and BACKSPACE (8) from the keyboard, first passes OnKeyPress, which may
// swallow it by setting it to 0. MaxLength counts Shift-JIS bytes (0 = no limit); a
// character that would pass it is dropped, and so is one Shift-JIS cannot store.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Control.h"

namespace velmora {

class TTimer;

class TEdit : public TControl {
 public:
  TEdit(TForm* parent, int left, int top, int width, int height);
  ~TEdit() override;

  std::function<void(TObject*, char32_t& key)> OnKeyPress;

  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int bytes) { maxLength_ = bytes; }
  // Selects the whole text; typing replaces it.
  void SelectAll();
  bool HasSelection() const { return selStart_ != caret_; }
  // Caret position in characters.
  int CaretPosition() const { return caret_; }
  bool Focused() const { return focused_; }
  // Makes this field the form's focused control.
  void SetFocus();
  const std::string& Composition() const { return composition_; }

  bool CanFocus() const override { return true; }
  void PaintOn(SDL_Surface* target, int scale) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void TextInput(const std::string& utf8) override;
  void TextEditing(const std::string& composition, int cursor) override;
  void FocusChanged(bool focused) override;

 private:
  // Passes one character through OnKeyPress and, unless swallowed, applies it.
  void KeyPress(char32_t ch);
  void Insert(char32_t ch);
  void DeleteSelection();
  void Changed();
  void ShowCaretNow();
  int TextX(int characters) const;
  void PlaceTextInputRect();

  std::u32string chars_;  // the text, one entry per character
  std::string text_;      // the same in UTF-8
  int maxLength_ = 0;
  int caret_ = 0, selStart_ = 0;
  int scroll_ = 0;  // pixels of text hidden left of the field
  bool focused_ = false;
  bool caretOn_ = false;
  std::string composition_;
  int compositionCursor_ = 0;
  std::unique_ptr<TTimer> blink_;
};

}  // namespace velmora
