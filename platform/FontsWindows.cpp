#include <SDL.h>
#include <windows.h>

#include <filesystem>

#include "platform/Folders.h"
#include "platform/FontsSystem.h"
#include "platform/Paths.h"

namespace velmora {

namespace {

// Windows has no fontconfig and no IPA fonts of its own: the program ships them (with
// their license) in the fonts folder beside it.
const char* FileOf(FontFace face) { return face == FontFace::Fixed ? "ipag.ttf" : "ipagp.ttf"; }

std::filesystem::path ShippedFont(FontFace face) { return PathOf(DataFolder()) / "fonts" / FileOf(face); }

// The closest faces Windows itself has: the Japanese Gothic of Japanese Windows, then the
// sans-serif every Windows has.
std::filesystem::path SystemSubstitute() {
  wchar_t windows[MAX_PATH];
  const UINT length = ::GetWindowsDirectoryW(windows, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  for (const wchar_t* name : {L"msgothic.ttc", L"YuGothM.ttc", L"meiryo.ttc", L"arial.ttf"}) {
    const std::filesystem::path font = std::filesystem::path(windows) / L"Fonts" / name;
    std::error_code error;
    if (std::filesystem::is_regular_file(font, error)) return font;
  }
  return {};
}

}  // namespace

std::string FindFontFile(FontFace face, bool substitutesAllowed) {
  std::error_code error;
  if (const auto shipped = ShippedFont(face); std::filesystem::is_regular_file(shipped, error)) return Utf8Of(shipped);
  return substitutesAllowed ? Utf8Of(SystemSubstitute()) : std::string();
}

std::string MissingFontMessage(FontFace face) {
  return std::string("The font ") + FamilyOf(face) + " is missing: " + Utf8Of(ShippedFont(face)) +
         " is not there. Install Velmora again.";
}

// SDL opens the file by its UTF-8 name through the wide-character calls.
SDL_RWops* OpenFontBytes(const std::string& path) { return SDL_RWFromFile(path.c_str(), "rb"); }

}  // namespace velmora
