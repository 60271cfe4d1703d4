/*
 * Draws two glove poses as stacks of outlined shapes, painted back to front so that each later
 * shape hides the edges of those beneath it. Both poses start with the cuff and the palm, then add
 * fingers and end with the thumb. Each closed shape goes through part, which uses up the current
 * path, so the next shape starts clean.
 */
#include "Hands.h"

namespace art {
namespace {

// Fills the current path with the glove colour, darker toward its bottom,
// then outlines it.
void part(cairo_t* cr, const GloveStyle& s, double top, double bottom) {
  if (s.shaded)
    setVerticalGradient(cr, top, bottom, s.fill, s.shade);
  else
    setColor(cr, s.fill);
  // The path is kept for the stroke. Filling first leaves the whole outline visible, half of it
  // outside the shape.
  cairo_fill_preserve(cr);
  setColor(cr, s.line);
  cairo_set_line_width(cr, s.lineWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void roundedPart(cairo_t* cr, const GloveStyle& s, double x, double y, double w, double h, double r) {
  roundedRect(cr, x, y, w, h, r);
  part(cr, s, y, y + h);
}

void line(cairo_t* cr, const GloveStyle& s, double x0, double y0, double x1, double y1) {
  setColor(cr, s.line);
  // Creases are thinner than outlines: the default width 2.0 gives 1.2.
  cairo_set_line_width(cr, s.lineWidth * 0.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

void cuff(cairo_t* cr, const GloveStyle& s, double x, double y, double w, double h) {
  roundedPart(cr, s, x, y, w, h, 2.5);
  line(cr, s, x + 2, y + h / 2, x + w - 2, y + h / 2);
}

}  // namespace

void pointingGlove(cairo_t* cr, const GloveStyle& s) {
  cairo_save(cr);
  cuff(cr, s, 11, 38, 24, 8);
  // The palm reaches down to y 40 and the cuff begins at 38, so the overlap hides the cuff's upper
  // edge.
  roundedPart(cr, s, 7, 19, 30, 21, 7);
  // Folded fingers, back to front.
  roundedPart(cr, s, 29.5, 20.5, 8, 10, 3.8);
  roundedPart(cr, s, 23, 19, 8, 10.5, 3.8);
  roundedPart(cr, s, 16.5, 18, 8, 11, 3.8);
  // The index finger.
  cairo_new_path(cr);
  cairo_move_to(cr, 8.5, 28);
  cairo_line_to(cr, 8.5, 7.6);
  // With y pointing down, this half circle runs over the top from left to right. Its highest point
  // is 7.6 - 4 = 3.6, the fingertip point promised in the header, so moving it shifts where the
  // glove points.
  cairo_arc(cr, 12.5, 7.6, 4, kPi, 2 * kPi);
  cairo_line_to(cr, 16.5, 28);
  cairo_close_path(cr);
  part(cr, s, 3.6, 28);
  line(cr, s, 10.5, 16, 14.5, 16);
  // The thumb across the palm.
  cairo_new_path(cr);
  cairo_move_to(cr, 5, 30);
  cairo_curve_to(cr, 4, 25, 8, 23.5, 12, 25);
  cairo_line_to(cr, 21, 28);
  cairo_curve_to(cr, 24, 29, 23.5, 33.5, 20.5, 33.5);
  cairo_line_to(cr, 10, 34.5);
  cairo_curve_to(cr, 7, 34.8, 5.4, 33, 5, 30);
  cairo_close_path(cr);
  part(cr, s, 24, 35);
  cairo_restore(cr);
}

void fistGlove(cairo_t* cr, const GloveStyle& s) {
  cairo_save(cr);
  cuff(cr, s, 15, 36, 20, 9);
  roundedPart(cr, s, 9, 13, 31, 26, 8);
  // Curled fingers seen from the back: four knuckles in a row.
  roundedPart(cr, s, 32, 11.5, 8.5, 13, 4);
  roundedPart(cr, s, 25, 10, 8.5, 13.5, 4);
  roundedPart(cr, s, 17.5, 9.5, 8.5, 14, 4);
  roundedPart(cr, s, 10, 11, 8.5, 13, 4);
  // The thumb folded across the front.
  cairo_new_path(cr);
  cairo_move_to(cr, 8, 27);
  cairo_curve_to(cr, 7, 22, 11, 21.5, 14, 22.5);
  cairo_line_to(cr, 27, 25);
  cairo_curve_to(cr, 31, 26, 30.5, 31, 27, 31);
  cairo_line_to(cr, 12, 31.5);
  cairo_curve_to(cr, 9.5, 31.6, 8.3, 29.5, 8, 27);
  cairo_close_path(cr);
  part(cr, s, 22, 32);
  cairo_restore(cr);
}

}  // namespace art
