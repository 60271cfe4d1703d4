#pragma once
// An advisory lock on a file, held until the object goes or the process ends in any way
// (the system releases it then). It never waits: it is held, or someone else holds it.

#include <cstdint>
#include <string>

namespace velmora {

class TFileLock {
 public:
  enum class State {
    Held,       // this process holds the lock
    HeldElsewhere,  // another process holds it
    Unavailable,    // the lock file cannot be made (a read-only folder, say)
  };

  // Creates the lock file when it is missing and tries to lock it once.
  explicit TFileLock(std::string path);
  ~TFileLock();
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;

  State state() const { return state_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  State state_ = State::Unavailable;
  // The open lock file: a descriptor, or a HANDLE on Windows; -1 when none is open.
  std::intptr_t file_ = -1;
};

}  // namespace velmora
