#pragma once
// Files replaced whole or not at all. The new content goes to a temporary file of a unique
// name in the same folder, reaches the disk, and is renamed over the old file; the folder
// then reaches the disk too. Whatever stops the program or the machine on the way, the
// file is the old one or the new one, whole. A symbolic link is followed: its target is
// replaced and the link stays.

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace velmora {

// The file a path names once its symbolic links are followed (the path itself when it is
// not a link, or when the link cannot be read).
std::string FollowLinks(const std::string& path);

// Makes the folder the file (its links followed) belongs in, private to the user, when it is
// missing. False when it is still missing.
bool MakeFolderFor(const std::string& path);

// Replaces the file's content, making its folder first when it is missing; an error code
// says why it could not, and the old file stays.
std::error_code ReplaceFileAtomically(const std::string& path, const std::string& bytes);

// The moments of a replacement, in the order they come.
enum class ReplaceStep {
  Starting,  // nothing done yet
  Written,   // the temporary file holds the new content, not yet on the disk
  Synced,    // the temporary file is on the disk, under its temporary name
  Renamed,   // the file is the new one; the rename may not be on the disk yet
  Done,      // the folder, and with it the rename, is on the disk
};

// Called at each step of every replacement while set. Only tests set it, to stop a saving
// process at a known step; the program never does.
using ReplaceStepHook = void (*)(ReplaceStep);
void SetReplaceStepHook(ReplaceStepHook hook);

// Follows one file through its replacements while the object lives, whoever in this process
// replaces it: told before each rename, with the new file whole on the disk under its
// temporary name, and after it, whether the new file took the old one's place. The settings
// file's claim locks each new file this way before a second copy could reach it. The calls
// must not replace files themselves.
class TReplaceWatch {
 public:
  struct Calls {
    std::function<void(const std::string& temporary)> Renaming;
    std::function<void(bool replaced)> Renamed;
  };
  // The file the path names, its symbolic links followed.
  TReplaceWatch(const std::string& path, Calls calls);
  ~TReplaceWatch();
  TReplaceWatch(const TReplaceWatch&) = delete;
  TReplaceWatch& operator=(const TReplaceWatch&) = delete;

  const std::filesystem::path& File() const { return file_; }
  const Calls& Told() const { return calls_; }

 private:
  std::filesystem::path file_;
  Calls calls_;
};

// Removes the temporary files that an earlier run left beside the file when it was stopped
// in the middle of a replacement. Only for the one program that holds the file's lock.
void RemoveLeftoverTemporaryFiles(const std::string& path);

}  // namespace velmora
