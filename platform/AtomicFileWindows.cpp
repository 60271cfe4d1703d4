#include <windows.h>

#include <algorithm>
#include <filesystem>

#include "platform/AtomicFileSystem.h"
#include "platform/AtomicFileWindows.h"

namespace velmora {

namespace fs = std::filesystem;

TFileSystemCalls FileSystemCalls = {::WriteFile, ::FlushFileBuffers, ::MoveFileExW};

namespace {

std::error_code LastError() { return {static_cast<int>(::GetLastError()), std::system_category()}; }

// Creates the temporary file exclusively, under a new name while the name is taken (a
// temporary file a killed copy left behind never blocks a save).
HANDLE CreateTemporary(const fs::path& target, fs::path& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = TemporaryNameFor(target);
    const HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  ::SetLastError(ERROR_FILE_EXISTS);
  return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!FileSystemCalls.Write(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

// A virus scanner or an indexer may hold the old file open for a moment; the rename is
// tried again for a while before it counts as failed.
bool MoveOver(const fs::path& temporary, const fs::path& target) {
  for (int attempt = 0;; ++attempt) {
    if (FileSystemCalls.Move(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    const DWORD error = ::GetLastError();
    if (attempt == 20 || (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION)) return false;
    ::Sleep(50);
  }
}

}  // namespace

std::error_code ReplaceWhole(const fs::path& target, const std::string& bytes) {
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  // A file its owner made read-only stays as it is, as a write in place would.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    return {ERROR_ACCESS_DENIED, std::system_category()};
  Reached(ReplaceStep::Starting);
  fs::path temporary;
  const HANDLE file = CreateTemporary(target, temporary);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  bool ok = WriteAll(file, bytes);
  if (ok) Reached(ReplaceStep::Written);
  if (ok) ok = FileSystemCalls.Flush(file) != 0;
  std::error_code error = ok ? std::error_code{} : LastError();
  if (!::CloseHandle(file) && !error) error = LastError();
  if (!error) Reached(ReplaceStep::Synced);
  if (!error) {
    TellRenaming(target, temporary);
    if (!MoveOver(temporary, target)) error = LastError();
    TellRenamed(target, !error);
  }
  if (error) {
    ::DeleteFileW(temporary.c_str());
    return error;
  }
  Reached(ReplaceStep::Renamed);
  // MOVEFILE_WRITE_THROUGH returns once the rename is on the disk.
  Reached(ReplaceStep::Done);
  return {};
}

}  // namespace velmora
