#pragma once
// Anti-aliased text drawn onto a surface, and broken into the lines it is set in.

#include <string>
#include <vector>

#include "platform/Types.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace velmora {

// Draws UTF-8 text with its top-left at (x, y); wrapWidth > 0 wraps lines as WrapLines does
// (and \n breaks them).
void DrawText(SDL_Surface* target, TTF_Font* font, int x, int y, const std::string& text, TColor color,
              int wrapWidth = 0);
// Width and height the text takes, with the same wrapping.
TPoint TextExtent(TTF_Font* font, const std::string& text, int wrapWidth = 0);

// The text in lines: broken at "\n" and, with a width > 0, where a line grows too long for
// it. A line breaks at its last space; a path (a word with a / or \ in it) only after one of
// its separators, a name between them never split, however long; elsewhere between
// characters (Japanese), but never before a closing mark.
std::vector<std::string> WrapLines(TTF_Font* font, const std::string& text, int width);

}  // namespace velmora
