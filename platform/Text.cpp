#include "platform/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string_view>

#include "platform/Utf8.h"

namespace velmora {

namespace {

// Closing marks that may not begin a line; they stay at the end of the line before.
bool ClosesPhrase(char32_t ch) {
  return std::u32string_view(U"、。，．」｣』）】！？!?,.)").find(ch) != std::u32string_view::npos;
}

constexpr std::u32string_view Separators = U"/\\";
constexpr std::u32string_view SeparatorsAndSpace = U"/\\ ";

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

// Where a full line ends (its last character's end) and where the next one begins.
struct LineBreak {
  std::size_t End, Next;
};

constexpr std::size_t NoPath = std::u32string_view::npos;

// For each character of a paragraph, where the path it is part of begins (a path is a word
// with a separator in it); NoPath outside paths. Worked out once for the paragraph, so its
// breaking stays in proportion to its length.
std::vector<std::size_t> PathStarts(std::u32string_view text) {
  std::vector<std::size_t> starts(text.size(), NoPath);
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t end = std::min(text.find(U' ', from), text.size());
    if (text.substr(from, end - from).find_first_of(Separators) != std::u32string_view::npos)
      std::fill(starts.begin() + static_cast<std::ptrdiff_t>(from), starts.begin() + static_cast<std::ptrdiff_t>(end), from);
    from = end + 1;
  }
  return starts;
}

// A line from start on that cannot take the character at `at`, inside a path: it ends after
// the path's last separator on it (the root's alone ends no line); a path with none there
// goes to the next line whole, or, when the line holds nothing else, keeps its name whole up
// to the next separator.
LineBreak BreakInPath(std::u32string_view text, std::size_t start, std::size_t at, std::size_t pathStart) {
  const std::size_t from = std::max(start, pathStart + 1);
  const auto separator = from < at ? text.substr(from, at - from).find_last_of(Separators) : std::u32string_view::npos;
  if (separator != std::u32string_view::npos) return {from + separator + 1, from + separator + 1};
  if (pathStart > start) return {pathStart - 1, pathStart};  // the line ends before the path's space
  const std::size_t next = std::min(text.find_first_of(SeparatorsAndSpace, at), text.size());  // or the path's end
  const std::size_t end = next < text.size() && text[next] != U' ' ? next + 1 : next;
  return {end, end < text.size() && text[end] == U' ' ? end + 1 : end};
}

LineBreak BreakBefore(std::u32string_view text, const std::vector<std::size_t>& pathStarts, std::size_t start,
                      std::size_t at) {
  if (pathStarts[at] != NoPath) return BreakInPath(text, start, at, pathStarts[at]);
  const auto line = text.substr(start, at - start);
  if (const auto space = line.find_last_of(U' '); space != std::u32string_view::npos && text[at] != U' ')
    return {start + space, start + space + 1};  // the word after the space goes on with this character
  return {at, text[at] == U' ' ? at + 1 : at};  // no line starts with the space it broke at
}

// Each character joins the line while the line still fits (a line's width never shrinks as
// it grows), a closing mark even when it does not; the one that does not fit ends the line
// where BreakBefore says.
void Wrap(TTF_Font* font, const std::u32string& paragraph, int width, std::vector<std::string>& lines) {
  const std::vector<std::size_t> pathStarts = PathStarts(paragraph);
  std::size_t start = 0;  // the line being made runs from here
  std::size_t measuredFrom = std::u32string::npos, overflow = 0;
  bool broken = false;
  for (std::size_t i = 0; i < paragraph.size(); ++i) {
    if (i == start || ClosesPhrase(paragraph[i])) continue;
    if (measuredFrom != start) {
      measuredFrom = start;
      overflow = start + FitCount(font, paragraph, start, width);
    }
    if (i < overflow) continue;
    const LineBreak b = BreakBefore(paragraph, pathStarts, start, i);
    lines.push_back(CharsToUtf8(paragraph.substr(start, b.End - start)));
    broken = true;
    start = b.Next;
    if (start > i) i = start - 1;  // a long name taken whole: go on after it
  }
  if (!broken || start < paragraph.size()) lines.push_back(CharsToUtf8(paragraph.substr(start)));
}

SDL_Surface* Render(TTF_Font* font, const std::string& text, TColor color, int wrapWidth) {
  if (text.empty()) return nullptr;
  const SDL_Color c{static_cast<Uint8>(GetRValue(color)), static_cast<Uint8>(GetGValue(color)),
                    static_cast<Uint8>(GetBValue(color)), 255};
  if (wrapWidth <= 0 && text.find('\n') == std::string::npos) return TTF_RenderUTF8_Blended(font, text.c_str(), c);
  // The lines broken here, the font breaking only at their ends.
  std::string lines;
  for (const std::string& line : WrapLines(font, text, wrapWidth)) lines += (lines.empty() ? "" : "\n") + line;
  return TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), c, 0);
}

}  // namespace

std::vector<std::string> WrapLines(TTF_Font* font, const std::string& text, int width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const auto end = text.find('\n', start);
    const std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (width > 0)
      Wrap(font, Utf8ToChars(paragraph), width, lines);
    else
      lines.push_back(paragraph);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

void DrawText(SDL_Surface* target, TTF_Font* font, int x, int y, const std::string& text, TColor color,
              int wrapWidth) {
  SDL_Surface* rendered = Render(font, text, color, wrapWidth);
  if (!rendered) return;
  SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_BLEND);
  SDL_Rect to{x, y, rendered->w, rendered->h};
  SDL_BlitSurface(rendered, nullptr, target, &to);
  SDL_FreeSurface(rendered);
}

TPoint TextExtent(TTF_Font* font, const std::string& text, int wrapWidth) {
  SDL_Surface* rendered = Render(font, text, clBlack, wrapWidth);
  if (!rendered) return {0, TTF_FontHeight(font)};
  const TPoint size{rendered->w, rendered->h};
  SDL_FreeSurface(rendered);
  return size;
}

}  // namespace velmora
