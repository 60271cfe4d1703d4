// The cartoon glove that plays the machine: the cursors, the hands on the
// stop buttons and the lever, and the coin hand all use these shapes.
// Shapes are drawn in a 48x48 design box; callers set the transform.
#pragma once

#include <cairo.h>

#include "Surface.h"

namespace art {

struct GloveStyle {
  Rgb fill = hex(0xfbfaf4);
  Rgb shade = hex(0xd9d6cc);  // the lower side of each part
  Rgb line = hex(0x15181f);
  double lineWidth = 2.0;      // in design units
  bool shaded = true;
};

// Index finger up; the fingertip's top is at design point (12.5, 3.6).
void pointingGlove(cairo_t* cr, const GloveStyle& style);
// Closed fist seen from the back, knuckles up, cuff down.
void fistGlove(cairo_t* cr, const GloveStyle& style);

}  // namespace art
