/*
 * Draws a caption as one or more lines, placed by alignment and layout within the control's box.
 * Lines breaks the caption at 1x and caches the result, which both AdjustSize and PaintOn use. The
 * setters request a repaint, and those for the caption and auto-size also refit the width.
 */
#include "platform/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/Text.h"

namespace velmora {

namespace {

int TextWidth(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

}  // namespace

TLabel::TLabel(TForm* parent, int left, int top, int width, int height) : TControl(parent, left, top, width, height) {}

void TLabel::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Invalidate();
  AdjustSize();
}

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustSize();
}

void TLabel::AdjustSize() {
  // With word wrap on, the lines depend on Width, so fitting Width to the lines would be circular.
  if (!autoSize_ || wordWrap_) return;
  TTF_Font* font = UiFont(Font().Face, Font().Size);
  int width = 0;
  for (const std::string& line : Lines()) width = std::max(width, TextWidth(font, line));
  if (width == Width) return;
  // Invalidated at the old width and again at the new one, so a label shrinking from 120 to 80
  // also repaints the 40 pixels it gives up.
  Invalidate();
  Width = width;
  Invalidate();
}

void TLabel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Invalidate();
}

void TLabel::SetLayout(TTextLayout layout) {
  layout_ = layout;
  Invalidate();
}

void TLabel::SetWordWrap(bool wrap) {
  wordWrap_ = wrap;
  Invalidate();
}

void TLabel::SetTransparent(bool transparent) {
  transparent_ = transparent;
  Invalidate();
}

const std::vector<std::string>& TLabel::Lines() const {
  // Without wrapping the width is recorded as 0, so resizing the label keeps the cached lines. The
  // returned reference shows new contents once a later call rebuilds them.
  LinesMadeFrom from{caption_, wordWrap_ ? Width : 0, Font().Face, Font().Size, wordWrap_};
  if (from == linesMadeFrom_) return lines_;
  lines_ = WrapLines(UiFont(Font().Face, Font().Size), caption_, wordWrap_ ? Width : 0);
  linesMadeFrom_ = std::move(from);
  return lines_;
}

void TLabel::PaintOn(SDL_Surface* target, int scale) {
  const int width = Width * scale, height = Height * scale;
  if (!transparent_) Fill(target, Rect(0, 0, width, height), Color());
  if (caption_.empty()) return;
  // The lines break where they do at 1x, so the layout is the same at every scale; they are
  // set with the font at the scaled size.
  const std::vector<std::string>& lines = Lines();
  TTF_Font* font = UiFont(Font().Face, Font().Size * scale);
  const int lineHeight = TTF_FontHeight(font);
  const int total = lineHeight * static_cast<int>(lines.size());
  int y = 0;
  // A Height of 20 at scale 2 is 40 pixels, so two lines of 15 start at y = 5. Text taller than
  // the label gets a negative y and starts above its top edge.
  if (layout_ == TTextLayout::tlCenter) y = (height - total) / 2;
  if (layout_ == TTextLayout::tlBottom) y = height - total;
  for (const std::string& line : lines) {
    const int w = TextWidth(font, line);
    int x = 0;
    if (alignment_ == TAlignment::taCenter) x = (width - w) / 2;
    if (alignment_ == TAlignment::taRightJustify) x = width - w;
    DrawText(target, font, x, y, line, Font().Color);
    y += lineHeight;
  }
}

}  // namespace velmora
