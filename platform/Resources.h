#pragma once
// Files embedded into the executable at build time, found by name without regard to case.

#include <cstddef>
#include <string>

namespace velmora {

struct EmbeddedResource {
  const char* Name;  // file name without extension, e.g. "BitmapAll"
  const unsigned char* Data;
  std::size_t Size;
};

// Returns nullptr when no resource has that name.
const EmbeddedResource* FindEmbeddedResource(const std::string& name);

}  // namespace velmora
