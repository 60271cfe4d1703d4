#pragma once
// A settings file in the profile (INI) format, stored in Shift-JIS (CP932). The file is
// read whole when the object is made; reads come from that copy and writes change it, and
// UpdateFile writes the whole file once, atomically, with every change. So a save of many
// keys is one write, and the file on disk is always the old one or the new one, whole.
//
// Reading: a missing or unreadable file, section or key gives the default, and so does a file
// over SizeLimit, which is not read at all; a value that is not a number gives the integer
// default; a value beginning "0x" is hexadecimal; a boolean is true when its integer is not 0.
// Writing follows the profile format (IniDocument). A write the file system refuses throws
// std::runtime_error("<path> に書き込めません"), and so does one over a file that was there
// but not read (unreadable or too large), which it would lose.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/IniDocument.h"
#include "platform/Types.h"

namespace velmora {

class TIniFile : public TObject {
 public:
  explicit TIniFile(std::string path);
  // The file as if its bytes had just been read from the path.
  TIniFile(std::string path, const std::string& bytes);

  const std::string& FileName() const { return path_; }

  // A settings file holds a few kilobytes; one past this many bytes is not one of ours (a
  // mistake, damage or an attack), and reading it would cost time and memory for nothing.
  static constexpr std::size_t SizeLimit = 1024 * 1024;
  // The file was over SizeLimit: it reads as empty and is never written.
  bool TooLarge() const { return found_ == Found::TooLarge; }

  std::string ReadString(const std::string& section, const std::string& key, const std::string& defaultValue) const;
  std::int32_t ReadInteger(const std::string& section, const std::string& key, std::int32_t defaultValue) const;
  bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;

  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, std::int32_t value);
  void WriteBool(const std::string& section, const std::string& key, bool value);

  // Writes the file with every change made since it was read.
  void UpdateFile();

  // The text of settings-file bytes: Shift-JIS, or UTF-8 where an editor saved it so.
  static std::string DecodeText(const std::string& bytes);

 private:
  // The file's bytes as read, or the file over the limit.
  void Take(const std::string& bytes);

  std::string path_;
  IniDocument document_;
  enum class Found { Read, Missing, Unreadable, TooLarge };
  Found found_ = Found::Missing;
};

}  // namespace velmora
