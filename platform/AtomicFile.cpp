#include "platform/AtomicFile.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#define VELMORA_POSIX_FILES 1
#endif

namespace velmora {

namespace {

namespace fs = std::filesystem;

// Temporary files are the file's name followed by this and a random part; an older
// version of the program named them the same way with a counter.
constexpr const char* TemporaryMark = ".tmp";

ReplaceStepHook stepHook = nullptr;

void Reached(ReplaceStep step) {
  if (stepHook) stepHook(step);
}

std::string RandomPart() {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  static constexpr char Digits[] = "0123456789abcdef";
  std::string part = "-";
  std::uint64_t bits = random();
  for (int i = 0; i < 12; ++i, bits >>= 4) part += Digits[bits & 0xF];
  return part;
}

fs::path FolderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

#if VELMORA_POSIX_FILES

std::error_code LastError() { return {errno, std::generic_category()}; }

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Creates the temporary file exclusively, under a new name while the name is taken.
int CreateTemporary(const fs::path& target, fs::path& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = target;
    temporary += TemporaryMark + RandomPart();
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
  ::fsync(fd);
  ::close(fd);
}

std::error_code Replace(const fs::path& target, const std::string& bytes) {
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
  if (ok) ok = ::fsync(fd) == 0;
  std::error_code error = ok ? std::error_code{} : LastError();
  if (::close(fd) != 0 && !error) error = LastError();
  if (!error) Reached(ReplaceStep::Synced);
  if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) error = LastError();
  if (error) {
    ::unlink(temporary.c_str());
    return error;
  }
  Reached(ReplaceStep::Renamed);
  SyncFolder(FolderOf(target));
  Reached(ReplaceStep::Done);
  return {};
}

#else

std::error_code Replace(const fs::path& target, const std::string& bytes) {
  fs::path temporary = target;
  temporary += TemporaryMark + RandomPart();
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return std::make_error_code(std::errc::io_error);
    }
  }
  std::error_code error;
  fs::rename(temporary, target, error);
  if (error) fs::remove(temporary, error);
  return error;
}

#endif

}  // namespace

void SetReplaceStepHook(ReplaceStepHook hook) { stepHook = hook; }

std::string FollowLinks(const std::string& path) {
  fs::path file(path);
  std::error_code error;
  for (int hops = 0; hops < 40 && fs::is_symlink(file, error); ++hops) {
    const fs::path link = fs::read_symlink(file, error);
    if (error) break;
    file = link.is_absolute() ? link : FolderOf(file) / link;
  }
  return file.string();
}

bool MakeFolderFor(const std::string& path) {
  const fs::path folder = FolderOf(fs::path(FollowLinks(path)));
  std::error_code error;
  if (fs::is_directory(folder, error)) return true;
  if (!fs::create_directories(folder, error)) return false;
  fs::permissions(folder, fs::perms::owner_all, error);
  return true;
}

std::error_code ReplaceFileAtomically(const std::string& path, const std::string& bytes) {
  MakeFolderFor(path);  // when it cannot be made, creating the temporary file says why
  return Replace(fs::path(FollowLinks(path)), bytes);
}

void RemoveLeftoverTemporaryFiles(const std::string& path) {
  const fs::path target(FollowLinks(path));
  const std::string prefix = target.filename().string() + TemporaryMark;
  std::error_code error;
  for (fs::directory_iterator it(FolderOf(target), error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0 || it->symlink_status(error).type() != fs::file_type::regular) continue;
    std::error_code ignored;
    fs::remove(it->path(), ignored);
  }
}

}  // namespace velmora
