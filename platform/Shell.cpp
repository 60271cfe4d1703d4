#include "platform/Shell.h"

#include <SDL.h>

#include <filesystem>

namespace velmora {

bool OpenDocument(const std::string& path) {
  std::error_code error;
  const auto full = std::filesystem::absolute(path, error);
  if (error || !std::filesystem::is_regular_file(full, error)) return false;
  // A file URL is handed to the desktop's opener; no shell ever sees the path.
  const std::string url = "file://" + full.generic_string();
  return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace velmora
