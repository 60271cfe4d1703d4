#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileLock.h"

namespace velmora {

namespace {

// An exclusive flock on the open file, tried once. The lock belongs to this open of the file:
// another open, in this process or another, is refused it.
LockState LockOpenFile(int fd) {
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return LockState::Held;
  return errno == EWOULDBLOCK ? LockState::HeldElsewhere : LockState::Unavailable;
}

TFileIdentityLock::Identity IdentityIn(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
          static_cast<std::uint64_t>(status.st_nlink)};
}

// Some network file systems lock only a file open for writing; a file its owner made
// read-only is opened for reading, which a local lock needs no more than. Never waits on
// a pipe standing where the file should be.
int OpenToLock(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0 || (errno != EACCES && errno != EROFS)) return fd;
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

}  // namespace

TFileLock::TFileLock(std::string path) : path_(std::move(path)) {
  const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  state_ = LockOpenFile(fd);
  if (state_ == State::Held)
    file_ = fd;
  else
    ::close(fd);
}

TFileLock::~TFileLock() {
  if (file_ >= 0) ::close(static_cast<int>(file_));  // closing the file releases the lock
}

TFileIdentityLock::TFileIdentityLock(const std::string& path) {
  const int fd = OpenToLock(path);
  if (fd < 0) {
    state_ = errno == ENOENT ? State::NoFile : State::Unavailable;
    return;
  }
  struct stat status {};
  state_ = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) ? LockOpenFile(fd) : State::Unavailable;
  if (state_ != State::Held) {
    ::close(fd);
    return;
  }
  identity_ = IdentityIn(status);
  lock_ = fd;
}

TFileIdentityLock::~TFileIdentityLock() {
  if (lock_ >= 0) ::close(static_cast<int>(lock_));
}

std::optional<TFileIdentityLock::Identity> TFileIdentityLock::IdentityOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return IdentityIn(status);
}

}  // namespace velmora
