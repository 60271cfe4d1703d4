#include <windows.h>
#include <shellapi.h>

#include "platform/Shell.h"
#include "platform/ShellSystem.h"

namespace velmora {

// The shell answers at once whether it found a program for the file.
void StartOpening(const std::filesystem::path& file, std::function<void()> onFailure) {
  const auto result = reinterpret_cast<INT_PTR>(
      ::ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (result <= 32 && onFailure) onFailure();
}

// Nothing is left pending by the shell.
void CheckDocumentOpeners() {}

}  // namespace velmora
