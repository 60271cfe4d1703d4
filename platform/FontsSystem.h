#pragma once
// Where the system keeps the faces (one file per system): fontconfig on Linux, the font
// files shipped beside the program on Windows.

#include <string>

#include "platform/Fonts.h"

struct SDL_RWops;

namespace velmora {

const char* FamilyOf(FontFace face);
// The face's file, or empty when the system has none; with substitutes allowed, the file of
// the closest face the system has.
std::string FindFontFile(FontFace face, bool substitutesAllowed);
// What the player is told when a face is missing: what to install.
std::string MissingFontMessage(FontFace face);
// The font file's bytes for SDL_ttf, which closes them with the font; null when unreadable.
SDL_RWops* OpenFontBytes(const std::string& path);

}  // namespace velmora
