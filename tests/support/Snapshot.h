#pragma once
// Pictures of what a window shows, for looking at and for comparing with what should be there.

#include <string>

#include "platform/Bitmap.h"
#include "platform/Form.h"

namespace velmora::test {

// The window as the player sees it (canvas and controls), written as a BMP file.
void SaveFormImage(TForm& form, const std::string& path);

// True when the canvas area at (x, y) equals the picture's area (sx, sy, w, h) pixel by pixel.
bool AreaEquals(const TCanvas& canvas, int x, int y, const TCanvas& picture, int sx, int sy, int w, int h);
inline bool ShowsPicture(const TCanvas& canvas, int x, int y, const TBitmap& picture) {
  return AreaEquals(canvas, x, y, *picture.Canvas(), 0, 0, picture.Width(), picture.Height());
}

}  // namespace velmora::test
