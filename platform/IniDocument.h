#pragma once
// The text of a settings file in the profile (INI) format, held as lines of UTF-8.
//
// Reading: section and key names match without regard to case; values are trimmed; a value
// in matching quotes loses them. Lines may end in CR LF, LF or CR alone; they are written
// back in CR LF. Writing: an existing key is replaced in place, a new key goes after the
// last line of its section that is not blank, a new section to the end of the text.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

class IniDocument {
 public:
  IniDocument() = default;
  // Splits UTF-8 text into lines, whatever line ends it uses.
  static IniDocument FromText(const std::string& utf8);
  // The whole text, every line ended by CR LF.
  std::string Text() const;

  // The value of a key, or nothing when its section or the key is missing.
  std::optional<std::string> Value(const std::string& section, const std::string& key) const;
  void SetValue(const std::string& section, const std::string& key, const std::string& value);

  bool Empty() const { return lines_.empty(); }

 private:
  struct SectionRange {
    std::size_t Header, End;
  };
  std::optional<SectionRange> FindSection(const std::string& section) const;
  std::optional<std::size_t> FindKey(const SectionRange& range, const std::string& key) const;

  std::vector<std::string> lines_;
};

// An integer as the profile format reads it: decimal with an optional sign, or "0x" and
// hexadecimal digits (up to 32 bits, 0xFFFFFFFF being -1); nothing for anything else or
// for a decimal value outside 32 bits.
std::optional<std::int32_t> ParseIniInteger(const std::string& text);

}  // namespace velmora
