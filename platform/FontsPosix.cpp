#include <SDL.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>

#include "platform/FontsSystem.h"

namespace velmora {

namespace {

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

}  // namespace

std::string FindFontFile(FontFace face, bool substitutesAllowed) {
  const char* family = FamilyOf(face);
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
    // Without substitutes fontconfig's closest match counts only when it is the family.
    if (FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
        (substitutesAllowed || std::string(reinterpret_cast<char*>(found)) == family) &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
      path = reinterpret_cast<char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return path;
}

std::string MissingFontMessage(FontFace face) {
  return std::string("The font ") + FamilyOf(face) + " is missing. Install the Debian package fonts-ipafont-gothic.";
}

SDL_RWops* OpenFontBytes(const std::string& path) {
  static std::map<std::string, std::unique_ptr<MappedFont>> mapped;
  auto& file = mapped[path];
  if (!file) file = std::make_unique<MappedFont>(path);
  if (file->Data != MAP_FAILED)
    if (SDL_RWops* bytes = SDL_RWFromConstMem(file->Data, static_cast<int>(file->Size))) return bytes;
  return SDL_RWFromFile(path.c_str(), "rb");
}

}  // namespace velmora
