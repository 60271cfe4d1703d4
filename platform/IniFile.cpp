/*
 * Keeps one settings file in memory: the constructors fill document_, the Read and Write methods
 * work on it alone, and UpdateFile puts it back on disk. Both constructors hand their bytes to
 * Take, which checks the size, decodes and parses. found_ carries the outcome from loading to
 * saving, since it decides whether UpdateFile may replace what is at the path.
 */
#include "platform/IniFile.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/ShiftJis.h"
#include "platform/Utf8.h"

namespace velmora {

namespace {

namespace fs = std::filesystem;

// The file's bytes, read until they end or run past the size limit: a file that grew after
// its size was looked at is not read much further either.
std::optional<std::string> ReadAtMost(const std::string& path, std::size_t limit) {
  std::ifstream in(PathOf(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  try {
    char chunk[16 * 1024];
    // The size is tested before each read, so the result can pass the limit by up to one chunk,
    // which is how Take recognises a file that grew. At exactly 1048576 bytes one more read is
    // tried; if it yields nothing, the file is accepted. A short last chunk sets the stream's fail
    // state but still counts through gcount.
    while (bytes.size() <= limit && in.read(chunk, sizeof chunk).gcount() > 0)
      bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

std::string TIniFile::DecodeText(const std::string& bytes) {
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0 && IsValidUtf8(bytes)) return bytes.substr(3);
  std::string utf8;
  // Shift-JIS is tried before unmarked UTF-8, so bytes that convert as Shift-JIS are taken as that
  // even if they are also valid UTF-8. If neither fits, the result is whatever the conversion left
  // in utf8.
  if (!SjisToUtf8(bytes, utf8) && IsValidUtf8(bytes)) return bytes;
  return utf8;
}

TIniFile::TIniFile(std::string path) : path_(std::move(path)) {
  std::error_code error;
  const fs::file_status status = fs::status(PathOf(path_), error);
  if (!fs::exists(status)) return;
  // Stands until Take replaces it, so the early return for a directory and a failed read both
  // leave the object empty and UpdateFile refusing to write.
  found_ = Found::Unreadable;
  if (!fs::is_regular_file(status)) return;
  const std::uintmax_t size = fs::file_size(PathOf(path_), error);
  if (!error && size > SizeLimit) {
    found_ = Found::TooLarge;
    return;
  }
  if (const auto bytes = ReadAtMost(path_, SizeLimit)) Take(*bytes);
}

TIniFile::TIniFile(std::string path, const std::string& bytes) : path_(std::move(path)) { Take(bytes); }

void TIniFile::Take(const std::string& bytes) {
  if (bytes.size() > SizeLimit) {
    found_ = Found::TooLarge;
    return;
  }
  document_ = IniDocument::FromText(DecodeText(bytes));
  found_ = Found::Read;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
  return document_.Value(section, key).value_or(defaultValue);
}

std::int32_t TIniFile::ReadInteger(const std::string& section, const std::string& key,
                                   std::int32_t defaultValue) const {
  const auto value = document_.Value(section, key);
  return value ? ParseIniInteger(*value).value_or(defaultValue) : defaultValue;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool defaultValue) const {
  // The default passes through as 1 or 0, so a missing key gives it back unchanged, while a stored
  // 2 reads as true.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  document_.SetValue(section, key, value);
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void TIniFile::UpdateFile() {
  const bool notRead = found_ == Found::Unreadable || found_ == Found::TooLarge;
  // The test of notRead comes first, so a refused file is never touched. A missing file passes it
  // and is created. The text is always encoded as Shift-JIS, even if it was read as UTF-8.
  if (notRead || ReplaceFileAtomically(path_, Utf8ToSjis(document_.Text())))
    throw std::runtime_error(path_ + " に書き込めません");
}

}  // namespace velmora
