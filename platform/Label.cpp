#include "platform/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/Text.h"
#include "platform/Utf8.h"

namespace velmora {

namespace {

int TextWidth(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Closing marks that may not begin a line; they stay at the end of the line before.
bool ClosesPhrase(char32_t ch) {
  return std::u32string_view(U"、。，．」｣』）】！？!?,.)").find(ch) != std::u32string_view::npos;
}

// How many characters of the text from start on fit in the width, as the font sets them.
// The font measures a stretch that doubles until the fit ends inside it, so the work stays
// in proportion to the line, however long the text after it.
std::size_t FitCount(TTF_Font* font, const std::u32string& text, std::size_t start, int width) {
  if (width <= 0) return 0;
  for (std::size_t stretch = 32;; stretch *= 2) {
    const std::size_t length = std::min(stretch, text.size() - start);
    int extent = 0, count = static_cast<int>(length);  // a font that cannot measure fits everything
    TTF_MeasureUTF8(font, CharsToUtf8(text.substr(start, length)).c_str(), width, &extent, &count);
    if (static_cast<std::size_t>(count) < length || start + length == text.size())
      return static_cast<std::size_t>(count);
  }
}

// Each character joins the line while the line still fits (a line's width never shrinks as
// it grows), a closing mark even when it does not; the one that does not fit begins the next
// line, with the word before it when the line has a space to break at.
void Wrap(TTF_Font* font, const std::u32string& paragraph, int width, std::vector<std::string>& lines) {
  std::size_t start = 0;  // the line being made runs from here
  std::size_t measuredFrom = std::u32string::npos, overflow = 0;
  for (std::size_t i = 0; i < paragraph.size(); ++i) {
    const char32_t ch = paragraph[i];
    if (i == start || ClosesPhrase(ch)) continue;
    if (measuredFrom != start) {
      measuredFrom = start;
      overflow = start + FitCount(font, paragraph, start, width);
    }
    if (i < overflow) continue;
    const auto line = std::u32string_view(paragraph).substr(start, i - start);
    if (const auto space = line.find_last_of(U' '); space != std::u32string_view::npos && ch != U' ') {
      lines.push_back(CharsToUtf8(std::u32string(line.substr(0, space))));
      start += space + 1;  // the word after the space goes on with this character
    } else {
      lines.push_back(CharsToUtf8(std::u32string(line)));
      start = ch == U' ' ? i + 1 : i;  // no line starts with the space it broke at
    }
  }
  lines.push_back(CharsToUtf8(paragraph.substr(start)));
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
  if (!autoSize_ || wordWrap_) return;
  TTF_Font* font = UiFont(Font().Face, Font().Size);
  int width = 0;
  for (const std::string& line : Lines()) width = std::max(width, TextWidth(font, line));
  if (width == Width) return;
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
  LinesMadeFrom from{caption_, wordWrap_ ? Width : 0, Font().Face, Font().Size, wordWrap_};
  if (from == linesMadeFrom_) return lines_;
  TTF_Font* font = UiFont(Font().Face, Font().Size);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const auto end = caption_.find('\n', start);
    const std::string paragraph = caption_.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (wordWrap_)
      Wrap(font, Utf8ToChars(paragraph), Width, lines);
    else
      lines.push_back(paragraph);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  lines_ = std::move(lines);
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
