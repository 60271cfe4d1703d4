#include <windows.h>

#include <cwchar>

#include "platform/FileLock.h"
#include "platform/Paths.h"

namespace velmora {

TFileLock::TFileLock(std::string path) : path_(std::move(path)) {
  // Other copies may open the file to try their lock; none may delete it under us.
  const HANDLE file = ::CreateFileW(PathOf(path_).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  OVERLAPPED whole{};
  if (::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole)) {
    state_ = State::Held;
    file_ = reinterpret_cast<std::intptr_t>(file);
    return;
  }
  state_ = ::GetLastError() == ERROR_LOCK_VIOLATION ? State::HeldElsewhere : State::Unavailable;
  ::CloseHandle(file);
}

TFileLock::~TFileLock() {
  // Closing the handle releases the lock; so does the end of the process, however it ends.
  if (file_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(file_));
}

namespace {

// A file held open would keep the saves from renaming a new file over it, so the lock is a
// mutex named by the file's identity instead, in the session's namespace. Whoever creates it
// holds the lock; it goes with the last handle, when the process ends, however it ends.
std::wstring MutexNameOf(const TFileIdentityLock::Identity& identity) {
  wchar_t name[64];
  std::swprintf(name, sizeof name / sizeof name[0], L"Local\\velmora-file-%08llx-%016llx",
                static_cast<unsigned long long>(identity.Volume), static_cast<unsigned long long>(identity.File));
  return name;
}

}  // namespace

TFileIdentityLock::TFileIdentityLock(const std::string& path) {
  const std::optional<Identity> identity = IdentityOf(path);
  if (!identity) {
    const DWORD error = ::GetLastError();
    state_ = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? State::NoFile : State::Unavailable;
    return;
  }
  const HANDLE mutex = ::CreateMutexW(nullptr, FALSE, MutexNameOf(*identity).c_str());
  if (mutex == nullptr) return;
  if (::GetLastError() == ERROR_ALREADY_EXISTS) {
    ::CloseHandle(mutex);
    state_ = State::HeldElsewhere;
    return;
  }
  state_ = State::Held;
  identity_ = *identity;
  lock_ = reinterpret_cast<std::intptr_t>(mutex);
}

TFileIdentityLock::~TFileIdentityLock() {
  if (lock_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(lock_));
}

std::optional<TFileIdentityLock::Identity> TFileIdentityLock::IdentityOf(const std::string& path) {
  // Open for nothing but its attributes, sharing everything, and closed at once: no save of
  // the file in another process is held up.
  const HANDLE file = ::CreateFileW(PathOf(path).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = ::GetFileInformationByHandle(file, &information) &&
                     !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  const DWORD error = ::GetLastError();
  ::CloseHandle(file);
  if (!known) {
    ::SetLastError(error);
    return std::nullopt;
  }
  return Identity{information.dwVolumeSerialNumber,
                  (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow,
                  information.nNumberOfLinks};
}

}  // namespace velmora
