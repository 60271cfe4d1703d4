#pragma once
// The text of a settings file in the profile (INI) format, held as the lines of UTF-8 of
// each section, with each section's keys found by name.
//
// Reading: section and key names match without regard to case; values are trimmed; a value
// in matching quotes loses them. Lines may end in CR LF, LF or CR alone; they are written
// back in CR LF. Writing: an existing key is replaced in place, a new key goes after the
// last line of its section that is not blank, a new section to the end of the text.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace velmora {

class IniDocument {
 public:
  IniDocument() = default;
  // Splits UTF-8 text into lines, whatever line ends it uses.
  static IniDocument FromText(const std::string& utf8);
  // The whole text, every line ended by CR LF.
  std::string Text() const;

  // The value of a key, or nothing when its section or the key is missing. Sections and keys
  // are found by name at once, however long the text (a hand-edited or damaged file may hold
  // thousands of lines).
  std::optional<std::string> Value(const std::string& section, const std::string& key) const;
  // Section and key names are the program's own: plain words, as they read back.
  void SetValue(const std::string& section, const std::string& key, const std::string& value);

  // Every section holds a line: its header, or the first of the lines before any header.
  bool Empty() const { return sections_.empty(); }

 private:
  // A section header and the lines up to the next one; the lines before the first header
  // make a section without one, which no name finds.
  struct Section {
    std::optional<std::string> Header;
    std::vector<std::string> Lines;
    // The first line of each key, by its name in lower case.
    std::unordered_map<std::string, std::size_t> Keys;
  };
  Section& Open(std::optional<std::string> header);
  static void Index(Section& section, std::size_t line);

  std::vector<Section> sections_;
  // The first section of each name, in lower case: later ones of the same name are not read.
  std::unordered_map<std::string, std::size_t> byName_;
};

// An integer as the profile format reads it: decimal with an optional sign, or "0x" and
// hexadecimal digits (up to 32 bits, 0xFFFFFFFF being -1); nothing for anything else or
// for a decimal value outside 32 bits.
std::optional<std::int32_t> ParseIniInteger(const std::string& text);

}  // namespace velmora
