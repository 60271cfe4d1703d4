#pragma once
// The system calls of a whole-file replacement on a POSIX system that decide whether the new
// content survives a crash: the writes, the syncs of the file and of its folder, and the rename
// between them. They go through one table, the system's own, which a test may fill with its
// own to see the calls in their order or to make one fail; only while no replacement runs.

#include <sys/types.h>

#include <cstddef>

namespace velmora {

struct TFileSystemCalls {
  ssize_t (*Write)(int fd, const void* bytes, std::size_t count);
  int (*Fsync)(int fd);  // the temporary file's, then the folder's
  int (*Rename)(const char* from, const char* to);
};

// The calls every replacement makes.
extern TFileSystemCalls FileSystemCalls;

}  // namespace velmora
