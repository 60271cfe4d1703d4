/*
 * Keeps an off-screen picture in one owned SDL surface and lends that surface to the canvas that
 * draws on it. SetSize and the BMP loaders finish a new surface first and then hand it to Replace,
 * which swaps surface, size and canvas together. A failed allocation or load throws before the
 * swap, so the old picture stays.
 */
#include "platform/Bitmap.h"

#include <SDL.h>

#include <stdexcept>

#include "platform/Resources.h"

namespace velmora {

namespace {

// Every picture is kept as 32-bit XRGB, which holds any sheet colour exactly.
SDL_Surface* NewSurface(int width, int height) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (!s) throw std::runtime_error(std::string("Cannot create a picture: ") + SDL_GetError());
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
  return s;
}

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) { SetSize(width, height); }

TBitmap::~TBitmap() {
  if (surface_) SDL_FreeSurface(surface_);
}

// Takes ownership of the surface and frees the old one, so it must not be given the surface
// already held. Null leaves an empty picture.
void TBitmap::Replace(SDL_Surface* surface) {
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = surface;
  width_ = surface ? surface->w : 0;
  height_ = surface ? surface->h : 0;
  canvas_.Attach(surface_);
}

void TBitmap::SetSize(int width, int height) {
  if (width == width_ && height == height_ && surface_) return;
  if (width <= 0 || height <= 0) {
    Replace(nullptr);
    // A side of zero means no surface, but the other side is remembered: 10 by 0 keeps a width of
    // 10.
    width_ = width < 0 ? 0 : width;
    height_ = height < 0 ? 0 : height;
    return;
  }
  SDL_Surface* fresh = NewSurface(width, height);
  // The blit clips to what both sizes share: going from 10x10 to 20x5 keeps the top five rows.
  if (surface_) SDL_BlitSurface(surface_, nullptr, fresh, nullptr);
  Replace(fresh);
}

void TBitmap::LoadFromBmpBytes(const unsigned char* data, std::size_t size) {
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  // The 1 makes SDL close the stream even when loading fails.
  SDL_Surface* loaded = rw ? SDL_LoadBMP_RW(rw, 1) : nullptr;
  if (!loaded) throw std::runtime_error(std::string("Cannot read a picture: ") + SDL_GetError());
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  if (!converted) throw std::runtime_error(std::string("Cannot convert a picture: ") + SDL_GetError());
  SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_NONE);
  Replace(converted);
}

void TBitmap::LoadFromResourceName(const std::string& name) {
  const EmbeddedResource* resource = FindEmbeddedResource(name);
  if (!resource) throw std::runtime_error("Resource " + name + " not found");
  LoadFromBmpBytes(resource->Data, resource->Size);
}

void TBitmap::SaveToFile(const std::string& path) const {
  if (!surface_ || SDL_SaveBMP(surface_, path.c_str()) != 0)
    throw std::runtime_error("Cannot write " + path);
}

}  // namespace velmora
