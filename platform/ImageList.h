#pragma once
// Pictures of one size drawn with a mask colour: pixels of exactly that colour are left out.

#include <memory>
#include <vector>

#include "platform/Bitmap.h"

namespace velmora {

class TImageList : public TComponent {
 public:
  using TComponent::TComponent;

  int Width = 16;
  int Height = 16;

  void Clear() { images_.clear(); }
  int Count() const { return static_cast<int>(images_.size()); }
  // Adds a copy of the picture (cut or padded to the list's size); returns its index.
  int AddMasked(const TBitmap& picture, TColor mask);
  void Draw(TCanvas* canvas, int x, int y, int index) const;

 private:
  struct Image {
    std::unique_ptr<TBitmap> Picture;
    TColor Mask;
  };
  std::vector<Image> images_;
};

}  // namespace velmora
