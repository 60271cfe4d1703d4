// A mock of the machine in play, composed from the finished sheet the way
// the game composes its window; for looking at the art as a player would.
#pragma once

#include <string>

#include "Surface.h"

namespace art {

Surface composeMock(const Surface& sheet);
void writePng(const Surface& picture, const std::string& path, int scale);

}  // namespace art
