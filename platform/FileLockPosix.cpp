/*
 * Takes an exclusive flock without waiting and holds it through an open descriptor.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileLock.h"

namespace velmora {

TFileLock::TFileLock(std::string path) : path_(std::move(path)) {
  const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    state_ = State::Held;
    file_ = fd;
    return;
  }
  // errno is read before close, which could overwrite it; file_ stays -1, so the destructor closes
  // nothing.
  state_ = errno == EWOULDBLOCK ? State::HeldElsewhere : State::Unavailable;
  ::close(fd);
}

TFileLock::~TFileLock() {
  if (file_ >= 0) ::close(static_cast<int>(file_));  // closing the file releases the lock
}

}  // namespace velmora
