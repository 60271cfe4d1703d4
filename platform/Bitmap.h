#pragma once
// An off-screen picture with its own canvas.

#include <memory>
#include <string>

#include "platform/Canvas.h"

namespace velmora {

class TBitmap : public TObject {
 public:
  TBitmap();
  TBitmap(int width, int height);
  ~TBitmap() override;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  // Resizes the picture; new pixels are black, kept pixels keep their colour.
  void SetSize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Loads a BMP embedded in the executable under this name (case does not matter).
  void LoadFromResourceName(const std::string& name);
  // Loads a BMP from bytes in memory.
  void LoadFromBmpBytes(const unsigned char* data, std::size_t size);
  // Writes the picture as a BMP file (for developers' tools and tests).
  void SaveToFile(const std::string& path) const;

  TCanvas* Canvas() { return &canvas_; }
  const TCanvas* Canvas() const { return &canvas_; }

 private:
  void Replace(SDL_Surface* surface);

  SDL_Surface* surface_ = nullptr;
  TCanvas canvas_;
  int width_ = 0, height_ = 0;
};

}  // namespace velmora
