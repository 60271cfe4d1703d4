#pragma once
// Advisory locks, held until the object goes or the process ends in any way (the system
// releases them then). They never wait: a lock is held, or someone else holds it.
//
// TFileLock locks a lock file by its name. TFileIdentityLock locks a file itself, by its
// identity (device and inode; volume and file index on Windows), so a second copy finds it
// by whichever of the file's names (hard links) it comes, and it stays with the file when the
// file is renamed.

#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

enum class LockState {
  Held,           // this process holds the lock
  HeldElsewhere,  // another process holds it (or another lock of this process)
  Unavailable,    // the lock file cannot be made (a read-only folder, say), or the file cannot be locked
  NoFile,         // a file's own lock only: there is no file to lock
};

class TFileLock {
 public:
  using State = LockState;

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

class TFileIdentityLock {
 public:
  using State = LockState;

  // Tries once to lock the file the path names now (its links followed).
  explicit TFileIdentityLock(const std::string& path);
  ~TFileIdentityLock();
  TFileIdentityLock(const TFileIdentityLock&) = delete;
  TFileIdentityLock& operator=(const TFileIdentityLock&) = delete;

  State state() const { return state_; }
  // The path names the locked file, and the file has no other name: once another file is
  // renamed over that name, nothing leads to this one any more.
  bool IsOnlyName(const std::string& path) const;

  // Who a file is, and how many names it has.
  struct Identity {
    std::uint64_t Volume = 0, File = 0;
    std::uint64_t Names = 0;
    bool SameFileAs(const Identity& other) const { return Volume == other.Volume && File == other.File; }
  };

 private:
  // The file the path names now; none when there is none, or it is not a file.
  static std::optional<Identity> IdentityOf(const std::string& path);

  State state_ = State::Unavailable;
  Identity identity_;
  // What holds the lock: the open file on POSIX, a named mutex on Windows (which keeps no
  // handle on the file, so the file can still be replaced); -1 when none.
  std::intptr_t lock_ = -1;
};

}  // namespace velmora
