/*
 * Holds the part of whole-file replacement that does not depend on the system: following links,
 * naming temporary files, telling watches and clearing leftovers. ReplaceFileAtomically makes the
 * folder, resolves the path and hands it to ReplaceWhole, which calls back into Reached,
 * TellRenaming and TellRenamed as it goes. Watches and replacements meet in one list guarded by a
 * mutex, and are matched by absolute, normalised path.
 */
#include "platform/AtomicFile.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <random>
#include <vector>

#include "platform/AtomicFileSystem.h"
#include "platform/Paths.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

// Temporary files are the file's name followed by this and a random part; an older
// version of the program named them the same way with a counter.
constexpr const char* TemporaryMark = ".tmp";

ReplaceStepHook stepHook = nullptr;

std::mutex watchesInUse;
std::vector<TReplaceWatch*> watches;

// One spelling for every path to the same place, whatever the current folder.
fs::path Spelled(const fs::path& file) {
  std::error_code error;
  const fs::path absolute = fs::absolute(file, error);
  // In the folder /home/u, "x/../s.ini" becomes /home/u/s.ini. If the current folder cannot be
  // read, the path is still normalised, but stays relative.
  return (error ? file : absolute).lexically_normal();
}

template <typename Tell>
void TellWatchesOf(const fs::path& target, const Tell& tell) {
  // Held while the calls run, so a watch cannot be destroyed in the middle of one. A call that
  // creates or destroys a watch would block on this same mutex.
  const std::lock_guard<std::mutex> hold(watchesInUse);
  const fs::path file = Spelled(target);
  for (const TReplaceWatch* watch : watches)
    if (watch->File() == file) tell(watch->Told());
}

std::string RandomPart() {
  // One generator per thread, so concurrent saves draw names without a lock.
  static thread_local std::mt19937_64 random{std::random_device{}()};
  static constexpr char Digits[] = "0123456789abcdef";
  std::string part = "-";
  std::uint64_t bits = random();
  for (int i = 0; i < 12; ++i, bits >>= 4) part += Digits[bits & 0xF];
  return part;
}

}  // namespace

void Reached(ReplaceStep step) {
  if (stepHook) stepHook(step);
}

fs::path TemporaryNameFor(const fs::path& target) {
  fs::path temporary = target;
  temporary += TemporaryMark + RandomPart();
  return temporary;
}

fs::path FolderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

void TellRenaming(const fs::path& target, const fs::path& temporary) {
  TellWatchesOf(target, [&](const TReplaceWatch::Calls& calls) {
    if (calls.Renaming) calls.Renaming(Utf8Of(temporary));
  });
}

void TellRenamed(const fs::path& target, bool replaced) {
  TellWatchesOf(target, [&](const TReplaceWatch::Calls& calls) {
    if (calls.Renamed) calls.Renamed(replaced);
  });
}

void SetReplaceStepHook(ReplaceStepHook hook) { stepHook = hook; }

TReplaceWatch::TReplaceWatch(const std::string& path, Calls calls)
    : file_(Spelled(PathOf(FollowLinks(path)))), calls_(std::move(calls)) {
  const std::lock_guard<std::mutex> hold(watchesInUse);
  watches.push_back(this);
}

TReplaceWatch::~TReplaceWatch() {
  const std::lock_guard<std::mutex> hold(watchesInUse);
  watches.erase(std::find(watches.begin(), watches.end(), this));
}

std::string FollowLinks(const std::string& path) {
  fs::path file = PathOf(path);
  std::error_code error;
  // The limit ends a ring of links; the path reached by then is returned.
  for (int hops = 0; hops < 40 && fs::is_symlink(file, error); ++hops) {
    const fs::path link = fs::read_symlink(file, error);
    if (error) break;
    // A relative link counts from the link's own folder: /a/s pointing to b/t gives /a/b/t.
    file = link.is_absolute() ? link : FolderOf(file) / link;
  }
  return Utf8Of(file);
}

bool MakeFolderFor(const std::string& path) {
  const fs::path folder = FolderOf(PathOf(FollowLinks(path)));
  std::error_code error;
  if (fs::is_directory(folder, error)) return true;
  if (!fs::create_directories(folder, error)) return false;
  fs::permissions(folder, fs::perms::owner_all, error);
  return true;
}

std::error_code ReplaceFileAtomically(const std::string& path, const std::string& bytes) {
  MakeFolderFor(path);  // when it cannot be made, creating the temporary file says why
  return ReplaceWhole(PathOf(FollowLinks(path)), bytes);
}

void RemoveLeftoverTemporaryFiles(const std::string& path) {
  const fs::path target = PathOf(FollowLinks(path));
  const std::string prefix = Utf8Of(target.filename()) + TemporaryMark;
  std::error_code error;
  for (fs::directory_iterator it(FolderOf(target), error), end; !error && it != end; it.increment(error)) {
    const std::string name = Utf8Of(it->path().filename());
    // For s.ini this matches s.ini.tmp-0123456789ab. symlink_status does not follow links, so a
    // link with such a name is left alone.
    if (name.rfind(prefix, 0) != 0 || it->symlink_status(error).type() != fs::file_type::regular) continue;
    // A separate code, so that one file that cannot be removed does not end the loop.
    std::error_code ignored;
    fs::remove(it->path(), ignored);
  }
}

}  // namespace velmora
