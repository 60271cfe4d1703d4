/*
 * Keeps each picture as its own bitmap of the list's size with the mask as its SDL colour key, so
 * that Draw is a plain copy by index.
 */
#include "platform/ImageList.h"

#include <SDL.h>

namespace velmora {

int TImageList::AddMasked(const TBitmap& picture, TColor mask) {
  auto copy = std::make_unique<TBitmap>(Width, Height);
  // What a smaller picture leaves uncovered stays in the mask colour and is not drawn.
  copy->Canvas()->Brush.Color = mask;
  copy->Canvas()->FillRect(Rect(0, 0, Width, Height));
  copy->Canvas()->Draw(0, 0, picture);
  // A colour key drops exactly the mask colour: a hard edge, never a blend.
  SDL_Surface* s = copy->Canvas()->Surface();
  SDL_SetColorKey(s, SDL_TRUE,
                  SDL_MapRGB(s->format, static_cast<Uint8>(GetRValue(mask)), static_cast<Uint8>(GetGValue(mask)),
                             static_cast<Uint8>(GetBValue(mask))));
  images_.push_back({std::move(copy), mask});
  return Count() - 1;
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index) const {
  // A null canvas or unknown index draws nothing.
  if (!canvas || index < 0 || index >= Count()) return;
  const TCanvas* source = images_[static_cast<std::size_t>(index)].Picture->Canvas();
  canvas->CopyRect(Rect(x, y, x + Width, y + Height), *source, Rect(0, 0, Width, Height));
}

}  // namespace velmora
