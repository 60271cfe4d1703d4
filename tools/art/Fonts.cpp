/*
 * Finds two installed font files through fontconfig, opens them with FreeType and wraps them as
 * cairo faces held in the arrays below. loadFonts fills those arrays and has to run before text is
 * measured or drawn; releaseFonts empties them again. drawText measures through textWidth, which
 * selects the face through useFont, so a caller need not choose a font first.
 */
#include "Fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace art {
namespace {

FT_Library library = nullptr;
FT_Face faces[2] = {nullptr, nullptr};
cairo_font_face_t* cairoFaces[2] = {nullptr, nullptr};

// Finds the file of an installed family; only an exact family match counts,
// a fontconfig substitute would silently change every picture.
std::string fontFile(const char* family) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  std::string file;
  if (match) {
    FcChar8* name = nullptr;
    FcChar8* path = nullptr;
    bool exact = false;
    // A font can list several family names, for instance in different languages, so each one is
    // compared until the pattern has no more.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
      if (std::string(reinterpret_cast<char*>(name)) == family) exact = true;
    // The path string belongs to match, so it is copied into file before the pattern is destroyed.
    if (exact && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
      file = reinterpret_cast<char*>(path);
    FcPatternDestroy(match);
  }
  if (file.empty())
    throw std::runtime_error(std::string("font ") + family +
                             " not found: install the package fonts-ipafont-gothic");
  return file;
}

void loadFace(int index, const char* family) {
  const std::string file = fontFile(family);
  if (FT_New_Face(library, file.c_str(), 0, &faces[index]) != 0)
    throw std::runtime_error("cannot open font file " + file);
  cairoFaces[index] = cairo_ft_font_face_create_for_ft_face(faces[index], 0);
}

}  // namespace

void loadFonts() {
  if (!FcInit()) throw std::runtime_error("fontconfig cannot start");
  if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType cannot start");
  loadFace(0, "IPAGothic");
  loadFace(1, "IPAPGothic");
}

// The cairo faces go before the FreeType faces they wrap, and the FreeType library after both. The
// null tests let this run after a load that stopped halfway.
void releaseFonts() {
  for (int i = 0; i < 2; ++i) {
    if (cairoFaces[i]) cairo_font_face_destroy(cairoFaces[i]);
    if (faces[i]) FT_Done_Face(faces[i]);
    cairoFaces[i] = nullptr;
    faces[i] = nullptr;
  }
  if (library) FT_Done_FreeType(library);
  library = nullptr;
  cairo_debug_reset_static_data();
  FcFini();
}

void useFont(cairo_t* cr, Font font, double size) {
  cairo_set_font_face(cr, cairoFaces[font == Font::Gothic ? 0 : 1]);
  cairo_set_font_size(cr, size);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

double textWidth(cairo_t* cr, const std::string& text, Font font, double size) {
  // The font stays selected on the context. drawText relies on this, and because it measures
  // before cairo_save, the selection also outlasts drawText.
  useFont(cr, font, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  return ext.x_advance;
}

double drawText(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& style) {
  const double width = textWidth(cr, text, style.font, style.size);
  double left = x;
  if (style.align == Align::Centre) left = x - width / 2;
  if (style.align == Align::Right) left = x - width;
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, left, y);
  cairo_text_path(cr, text.c_str());
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (style.outline > 0) {
    setColor(cr, style.outlineColor);
    // A stroke is centred on the glyph edge, so half of it falls inside. With outline 2 and weight
    // 1 the stroke is 5 wide and reaches 2.5 outward; the text's own stroke then covers 0.5,
    // leaving 2 pixels of outline.
    cairo_set_line_width(cr, style.outline * 2 + style.weight);
    cairo_stroke_preserve(cr);
  }
  setColor(cr, style.color);
  if (style.weight > 0) {
    cairo_set_line_width(cr, style.weight);
    cairo_stroke_preserve(cr);
  }
  cairo_fill(cr);
  cairo_restore(cr);
  return width;
}

}  // namespace art
