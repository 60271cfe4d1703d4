#pragma once
// A settings file in the profile (INI) format, stored in Shift-JIS (CP932). Every call opens
// the file, reads or rewrites it, and closes it again; nothing is kept in between.
//
// Reading: section and key names match without regard to case; a missing file, section or
// key gives the default; values are trimmed; a value beginning "0x" is hexadecimal; a value
// that is not a number gives the integer default; a boolean is true when its integer is not 0.
// Writing: an existing key is replaced in place, a new key goes to the end of its section, a
// new section to the end of the file, and the first write creates the file. Every write
// replaces the file atomically; a write the file system refuses throws
// std::runtime_error("<path> に書き込めません").

#include <cstdint>
#include <string>

#include "platform/Types.h"

namespace velmora {

class TIniFile : public TObject {
 public:
  explicit TIniFile(std::string path) : path_(std::move(path)) {}

  const std::string& FileName() const { return path_; }

  std::string ReadString(const std::string& section, const std::string& key, const std::string& defaultValue) const;
  std::int32_t ReadInteger(const std::string& section, const std::string& key, std::int32_t defaultValue) const;
  bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;

  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, std::int32_t value);
  void WriteBool(const std::string& section, const std::string& key, bool value);

 private:
  std::string path_;
};

}  // namespace velmora
