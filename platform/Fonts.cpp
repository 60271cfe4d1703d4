#include "platform/Fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <stdexcept>
#include <tuple>

namespace velmora {

namespace {

const char* FamilyOf(FontFace face) { return face == FontFace::Fixed ? "IPAGothic" : "IPAPGothic"; }

// The file of exactly this family, or empty when fontconfig only has a substitute.
std::string FindFontFile(const char* family) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  if (!pattern) return {};
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string path;
  if (match) {
    FcChar8* found = nullptr;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
        std::string(reinterpret_cast<char*>(found)) == family &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
      path = reinterpret_cast<char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return path;
}

std::map<std::tuple<FontFace, int, bool>, TTF_Font*>& Cache() {
  static std::map<std::tuple<FontFace, int, bool>, TTF_Font*> cache;
  return cache;
}

const std::string& FontFile(FontFace face) {
  static std::map<FontFace, std::string> files;
  auto it = files.find(face);
  if (it == files.end()) it = files.emplace(face, FindFontFile(FamilyOf(face))).first;
  if (it->second.empty())
    throw std::runtime_error(std::string("The font ") + FamilyOf(face) +
                             " is missing. Install the Debian package fonts-ipafont-gothic.");
  return it->second;
}

}  // namespace

void RequireFonts() {
  FontFile(FontFace::Fixed);
  FontFile(FontFace::Proportional);
}

TTF_Font* UiFont(FontFace face, int pixelHeight, bool bold) {
  auto key = std::make_tuple(face, pixelHeight, bold);
  if (auto it = Cache().find(key); it != Cache().end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
  TTF_Font* font = TTF_OpenFont(FontFile(face).c_str(), pixelHeight);
  if (!font) throw std::runtime_error(std::string("Cannot open a font: ") + TTF_GetError());
  if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  Cache()[key] = font;
  return font;
}

void CloseFonts() {
  for (auto& [key, font] : Cache()) TTF_CloseFont(font);
  Cache().clear();
  if (TTF_WasInit()) TTF_Quit();
}

}  // namespace velmora
