// Assembles the 730x650 picture sheet from the face, the overlays cut from
// faces drawn in other states, the symbols and the small pieces.
#pragma once

#include <cstdint>

#include "Face.h"
#include "Pieces.h"
#include "Surface.h"

namespace art {

constexpr std::uint32_t kWhiteMask = argb(255, 255, 255);  // around the coin hand
constexpr std::uint32_t kBlueMask = argb(0, 0, 255);       // behind the tray's coins

// The layer of a masked picture in the picture's own coordinates, on clear.
Surface coinHandLayer();
Surface trayCoinLayer(int level);

// The layer laid over the background it will be drawn on; pixels the layer
// does not touch become the mask colour. A touched pixel that happens to
// come out as the mask colour is moved off it by one step.
Surface maskedPicture(const Surface& background, const Surface& layer, std::uint32_t mask);

Surface buildSheet(const Pieces& pieces);

}  // namespace art
