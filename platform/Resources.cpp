/*
 * Looks a name up in the embedded table by a linear scan, so of two entries whose names differ
 * only in case the first wins.
 */
#include "platform/Resources.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace velmora {

// Provided by the generated file that holds the bytes.
extern const EmbeddedResource EmbeddedResources[];
extern const std::size_t EmbeddedResourceCount;

namespace {
bool SameName(const char* a, const std::string& b) {
  const std::size_t n = std::strlen(a);
  // The lengths are compared first, because std::equal reads n characters of b without checking
  // its end.
  return n == b.size() && std::equal(a, a + n, b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

const EmbeddedResource* FindEmbeddedResource(const std::string& name) {
  for (std::size_t i = 0; i < EmbeddedResourceCount; ++i)
    if (SameName(EmbeddedResources[i].Name, name)) return &EmbeddedResources[i];
  return nullptr;
}

}  // namespace velmora
