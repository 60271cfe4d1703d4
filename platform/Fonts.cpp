#include "platform/Fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define VELMORA_MAP_FONTS 1
#endif

#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>

namespace velmora {

namespace {

const char* FamilyOf(FontFace face) { return face == FontFace::Fixed ? "IPAGothic" : "IPAPGothic"; }

bool substitutesAllowed = false;

// The file of exactly this family, or empty when fontconfig only has a substitute (which
// it gives when substitutes are allowed, and it has a font at all).
std::string FindFontFile(const char* family) {
  // A substitute is a Gothic (sans-serif) face, as the windows are designed for.
  const std::string wanted = substitutesAllowed ? std::string(family) + ",sans-serif" : std::string(family);
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(wanted.c_str()));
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
        (substitutesAllowed || std::string(reinterpret_cast<char*>(found)) == family) &&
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

#if VELMORA_MAP_FONTS
// A font file mapped into memory for as long as the program runs. FreeType reads a few
// bytes here and there for every glyph it loads; through stdio that is a seek and a read
// each time, while a mapping costs nothing and shares its pages with other programs.
struct MappedFont {
  void* Data = MAP_FAILED;
  std::size_t Size = 0;
  explicit MappedFont(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
      Size = static_cast<std::size_t>(info.st_size);
      Data = ::mmap(nullptr, Size, PROT_READ, MAP_PRIVATE, fd, 0);
    }
    ::close(fd);
  }
  ~MappedFont() {
    if (Data != MAP_FAILED) ::munmap(Data, Size);
  }
  MappedFont(const MappedFont&) = delete;
  MappedFont& operator=(const MappedFont&) = delete;
};
#endif

std::map<FontFace, std::string>& FontFiles() {
  static std::map<FontFace, std::string> files;
  return files;
}

const std::string& FontFile(FontFace face) {
  auto& files = FontFiles();
  auto it = files.find(face);
  if (it == files.end()) it = files.emplace(face, FindFontFile(FamilyOf(face))).first;
  if (it->second.empty()) {
    files.erase(it);
    throw std::runtime_error(std::string("The font ") + FamilyOf(face) +
                             " is missing. Install the Debian package fonts-ipafont-gothic.");
  }
  return it->second;
}

TTF_Font* OpenFont(FontFace face, int pixelHeight) {
  const std::string& path = FontFile(face);
#if VELMORA_MAP_FONTS
  static std::map<FontFace, std::unique_ptr<MappedFont>> mapped;
  auto& file = mapped[face];
  if (!file) file = std::make_unique<MappedFont>(path);
  if (file->Data != MAP_FAILED)
    if (SDL_RWops* bytes = SDL_RWFromConstMem(file->Data, static_cast<int>(file->Size)))
      return TTF_OpenFontRW(bytes, 1, pixelHeight);
#endif
  return TTF_OpenFont(path.c_str(), pixelHeight);
}

}  // namespace

void AllowSubstituteFonts() {
  substitutesAllowed = true;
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
  for (auto& [key, font] : Cache()) TTF_CloseFont(font);
  Cache().clear();
  if (TTF_WasInit()) TTF_Quit();
}

}  // namespace velmora
