/*
 * Keeps a settings file as a document in memory between one whole read and whole-file saves. A
 * constructor decodes the bytes to UTF-8 and parses them; the typed reads and writes then work on
 * that document, with integers and booleans passing through its strings. Changes reach the disk
 * only through UpdateFile, so an object dropped without it loses them.
 */
#include "platform/IniFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/ShiftJis.h"
#include "platform/Utf8.h"

namespace velmora {

namespace {

namespace fs = std::filesystem;

enum class ReadResult { Read, Missing, Unreadable };

ReadResult ReadBytes(const std::string& path, std::string& bytes) {
  std::error_code error;
  const fs::file_status status = fs::status(PathOf(path), error);
  if (!fs::exists(status)) return ReadResult::Missing;
  // A directory, for one, counts as unreadable and not as missing, so UpdateFile refuses to
  // replace it.
  if (!fs::is_regular_file(status)) return ReadResult::Unreadable;
  std::ifstream in(PathOf(path), std::ios::binary);
  if (!in) return ReadResult::Unreadable;
  try {
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    return ReadResult::Unreadable;
  }
  return in.bad() ? ReadResult::Unreadable : ReadResult::Read;
}

}  // namespace

std::string TIniFile::DecodeText(const std::string& bytes) {
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0 && IsValidUtf8(bytes)) return bytes.substr(3);
  std::string utf8;
  // Shift-JIS is tried first, so bytes valid in both encodings are read as Shift-JIS; UTF-8 counts
  // only when that conversion fails.
  if (!SjisToUtf8(bytes, utf8) && IsValidUtf8(bytes)) return bytes;
  return utf8;
}

TIniFile::TIniFile(std::string path) : path_(std::move(path)) {
  std::string bytes;
  switch (ReadBytes(path_, bytes)) {
    case ReadResult::Read:
      document_ = IniDocument::FromText(DecodeText(bytes));
      break;
    // The document stays empty and unreadable_ false, so UpdateFile can still create the file.
    case ReadResult::Missing:
      break;
    case ReadResult::Unreadable:
      unreadable_ = true;
      break;
  }
}

TIniFile::TIniFile(std::string path, const std::string& bytes)
    : path_(std::move(path)), document_(IniDocument::FromText(DecodeText(bytes))) {}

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
  // The default travels as 1 or 0: "2" reads as true, while "yes" is no number and gives the
  // default.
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
  // The flag is tested first, so no replacement is tried on an unreadable file; a true result from
  // the replacement means failure.
  if (unreadable_ || ReplaceFileAtomically(path_, Utf8ToSjis(document_.Text())))
    throw std::runtime_error(path_ + " に書き込めません");
}

}  // namespace velmora
