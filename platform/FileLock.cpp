#include "platform/FileLock.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace velmora {

#if defined(__unix__) || defined(__APPLE__)

TFileLock::TFileLock(std::string path) : path_(std::move(path)) {
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) return;
  int result;
  do {
    result = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    state_ = State::Held;
    return;
  }
  state_ = errno == EWOULDBLOCK ? State::HeldElsewhere : State::Unavailable;
  ::close(fd_);
  fd_ = -1;
}

TFileLock::~TFileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the file releases the lock
}

#else

// Without advisory locks every copy runs; the atomic save still keeps each file whole.
TFileLock::TFileLock(std::string path) : path_(std::move(path)) {}
TFileLock::~TFileLock() = default;

#endif

}  // namespace velmora
