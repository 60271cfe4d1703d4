// The two Japanese Gothic faces of the game, loaded by file through
// fontconfig so that no local font configuration changes the pictures.
#pragma once

#include <cairo.h>

#include <string>

#include "Surface.h"

namespace art {

enum class Font { Gothic, PGothic };  // IPAGothic (fixed), IPAPGothic (proportional)

// Loads both faces; throws with a message naming the package if one is missing.
void loadFonts();
void releaseFonts();

// Selects the face and size with fixed rendering options (grey antialiasing,
// no hinting), so the output is the same whatever the desktop settings are.
void useFont(cairo_t* cr, Font font, double size);

enum class Align { Left, Centre, Right };

struct TextStyle {
  Font font = Font::PGothic;
  double size = 12;
  Rgb color{1, 1, 1};
  double weight = 0;        // extra stroke width in pixels, a bolder look
  double outline = 0;       // dark outline width, 0 for none
  Rgb outlineColor{0, 0, 0};
  Align align = Align::Left;
};

// Draws text with its baseline at y; x is the left edge, centre or right
// edge by the alignment. Returns the advance width.
double drawText(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& style);
double textWidth(cairo_t* cr, const std::string& text, Font font, double size);

}  // namespace art
