#pragma once
// The system calls of a whole-file replacement on Windows that decide whether the new content
// survives a crash: the writes, the flush of the file to the disk and the move over the old
// file, written through to the disk. They go through one table, the system's own, which a test
// may fill with its own to see the calls in their order or to make one fail; only while no
// replacement runs.

#include <windows.h>

namespace velmora {

struct TFileSystemCalls {
  BOOL(WINAPI* Write)(HANDLE file, LPCVOID bytes, DWORD count, LPDWORD written, LPOVERLAPPED overlapped);  // WriteFile
  BOOL(WINAPI* Flush)(HANDLE file);                                                                   // FlushFileBuffers
  BOOL(WINAPI* Move)(LPCWSTR from, LPCWSTR to, DWORD flags);                                          // MoveFileExW
};

// The calls every replacement makes.
extern TFileSystemCalls FileSystemCalls;

}  // namespace velmora
