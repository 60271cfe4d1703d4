#pragma once
// The Japanese Gothic faces of the windows: IPAGothic stands in for the fixed face,
// IPAPGothic for the proportional one. Found where the system keeps them (FontsSystem.h).

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace velmora {

enum class FontFace { Fixed, Proportional };

// Throws with a message that names the package to install when a face is missing.
void RequireFonts();
// From now on a missing face is stood in for by whatever font the system has closest to
// it, so that a box can still tell the player what is wrong; RequireFonts then throws only
// when the system has no font at all.
void AllowSubstituteFonts();
// A cached font of the face at a pixel height; owned by the cache.
TTF_Font* UiFont(FontFace face, int pixelHeight, bool bold = false);
void CloseFonts();

}  // namespace velmora
