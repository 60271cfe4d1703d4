/*
 * Draws and measures text by rendering it through SDL_ttf into a temporary surface, which each
 * call frees again. Both functions share one render step, so a measured size matches what is drawn
 * with the same font, text and wrap width.
 */
#include "platform/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace velmora {

namespace {
SDL_Surface* Render(TTF_Font* font, const std::string& text, TColor color, int wrapWidth) {
  // Null, here or from a failed render, means nothing to draw; TextExtent then reports width 0 and
  // one font height.
  if (text.empty()) return nullptr;
  const SDL_Color c{static_cast<Uint8>(GetRValue(color)), static_cast<Uint8>(GetGValue(color)),
                    static_cast<Uint8>(GetBValue(color)), 255};
  if (wrapWidth > 0 || text.find('\n') != std::string::npos)
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), c, static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0));
  return TTF_RenderUTF8_Blended(font, text.c_str(), c);
}
}  // namespace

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
