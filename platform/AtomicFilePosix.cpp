#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/AtomicFilePosix.h"
#include "platform/AtomicFileSystem.h"

namespace velmora {

namespace fs = std::filesystem;

TFileSystemCalls FileSystemCalls = {::write, ::fsync, ::rename};

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = FileSystemCalls.Write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Creates the temporary file exclusively, under a new name while the name is taken.
int CreateTemporary(const fs::path& target, fs::path& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = TemporaryNameFor(target);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The rename reaches the disk with its folder. Some file systems cannot sync a folder;
// the file itself is on the disk already, so that is not an error.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  FileSystemCalls.Fsync(fd);
  ::close(fd);
}

}  // namespace

std::error_code ReplaceWhole(const fs::path& target, const std::string& bytes) {
  struct stat old {};
  const bool existed = ::stat(target.c_str(), &old) == 0;
  // A file its owner made read-only stays as it is, as a write in place would.
  if (existed && ::access(target.c_str(), W_OK) != 0) return LastError();
  Reached(ReplaceStep::Starting);
  fs::path temporary;
  const int fd = CreateTemporary(target, temporary);
  if (fd < 0) return LastError();
  bool ok = WriteAll(fd, bytes);
  if (ok && existed) ok = ::fchmod(fd, old.st_mode & 07777) == 0;  // the file keeps its permissions
  if (ok) Reached(ReplaceStep::Written);
  if (ok) ok = FileSystemCalls.Fsync(fd) == 0;
  std::error_code error = ok ? std::error_code{} : LastError();
  if (::close(fd) != 0 && !error) error = LastError();
  if (!error) Reached(ReplaceStep::Synced);
  if (!error) {
    TellRenaming(target, temporary);
    if (FileSystemCalls.Rename(temporary.c_str(), target.c_str()) != 0) error = LastError();
    TellRenamed(target, !error);
  }
  if (error) {
    ::unlink(temporary.c_str());
    return error;
  }
  Reached(ReplaceStep::Renamed);
  SyncFolder(FolderOf(target));
  Reached(ReplaceStep::Done);
  return {};
}

}  // namespace velmora
