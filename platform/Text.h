#pragma once
// Anti-aliased text drawn onto a surface.

#include <string>

#include "platform/Types.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace velmora {

// Draws UTF-8 text with its top-left at (x, y); wrapWidth > 0 wraps lines (and \n breaks them).
void DrawText(SDL_Surface* target, TTF_Font* font, int x, int y, const std::string& text, TColor color,
              int wrapWidth = 0);
// Width and height the text takes, with the same wrapping.
TPoint TextExtent(TTF_Font* font, const std::string& text, int wrapWidth = 0);

}  // namespace velmora
