#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <filesystem>
#include <stdexcept>

#include "platform/Folders.h"

namespace velmora {

// The roaming application data folder: the records follow a player's account from machine
// to machine, as Windows programs' settings do.
std::string StandardUserDataFolder() {
  PWSTR folder = nullptr;
  const HRESULT result = ::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &folder);
  if (FAILED(result)) {
    ::CoTaskMemFree(folder);
    throw std::runtime_error("cannot find a folder for the player records: Windows gives no application data folder");
  }
  const std::filesystem::path path = std::filesystem::path(folder) / L"Velmora";
  ::CoTaskMemFree(folder);
  return WithSeparator(path);
}

}  // namespace velmora
