/*
 * Opens SDL_ttf fonts on demand and caches them by face, pixel height and boldness, with a second
 * cache for the font file of each face. UiFont finds the file, starts SDL_ttf if needed and opens
 * the font. CloseFonts frees the open fonts but keeps the file paths.
 */
#include "platform/Fonts.h"

#include <SDL_ttf.h>

#include <map>
#include <stdexcept>
#include <tuple>

#include "platform/FontsSystem.h"

namespace velmora {

namespace {

bool substitutesAllowed = false;

std::map<std::tuple<FontFace, int, bool>, TTF_Font*>& Cache() {
  static std::map<std::tuple<FontFace, int, bool>, TTF_Font*> cache;
  return cache;
}

std::map<FontFace, std::string>& FontFiles() {
  static std::map<FontFace, std::string> files;
  return files;
}

const std::string& FontFile(FontFace face) {
  auto& files = FontFiles();
  auto it = files.find(face);
  if (it == files.end()) it = files.emplace(face, FindFontFile(face, substitutesAllowed)).first;
  if (it->second.empty()) {
    // A failed search is forgotten, so a later call searches again, for instance once substitutes
    // are allowed.
    files.erase(it);
    throw std::runtime_error(MissingFontMessage(face));
  }
  return it->second;
}

TTF_Font* OpenFont(FontFace face, int pixelHeight) {
  SDL_RWops* bytes = OpenFontBytes(FontFile(face));
  return bytes ? TTF_OpenFontRW(bytes, 1, pixelHeight) : nullptr;
}

}  // namespace

const char* FamilyOf(FontFace face) { return face == FontFace::Fixed ? "IPAGothic" : "IPAPGothic"; }

void AllowSubstituteFonts() {
  substitutesAllowed = true;
  // Fonts and paths found under the stricter rule are dropped, so pointers from earlier UiFont
  // calls become invalid.
  CloseFonts();
  FontFiles().clear();
}

void RequireFonts() {
  FontFile(FontFace::Fixed);
  FontFile(FontFace::Proportional);
}

TTF_Font* UiFont(FontFace face, int pixelHeight, bool bold) {
  auto key = std::make_tuple(face, pixelHeight, bold);
  if (auto it = Cache().find(key); it != Cache().end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
  TTF_Font* font = OpenFont(face, pixelHeight);
  if (!font) throw std::runtime_error(std::string("Cannot open a font: ") + TTF_GetError());
  if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  Cache()[key] = font;
  return font;
}

void CloseFonts() {
  // Fonts must be closed before TTF_Quit shuts the library down.
  for (auto& [key, font] : Cache()) TTF_CloseFont(font);
  Cache().clear();
  if (TTF_WasInit()) TTF_Quit();
}

}  // namespace velmora
