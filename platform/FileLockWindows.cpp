#include <windows.h>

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

}  // namespace velmora
