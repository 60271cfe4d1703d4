#include "platform/IniDocument.h"

#include <string_view>

namespace velmora {

namespace {

// The helpers look at views into the lines: reading a key copies nothing but its value.
std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Names match without regard to case: they are looked up in lower case.
std::string LowerName(std::string_view name) {
  std::string lower(Trim(name));
  for (char& c : lower) c = Lower(c);
  return lower;
}

std::optional<std::string_view> SectionName(std::string_view line) {
  const std::string_view t = Trim(line);
  if (t.empty() || t[0] != '[') return std::nullopt;
  const auto close = t.find(']');
  return Trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

struct KeyLine {
  std::string_view Key, Value;
};

std::optional<KeyLine> KeyOf(std::string_view line) {
  const std::string_view t = Trim(line);
  if (t.empty() || t[0] == ';' || t[0] == '[') return std::nullopt;
  const auto eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return KeyLine{Trim(t.substr(0, eq)), Trim(t.substr(eq + 1))};
}

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// A value stays on its own line, and reads back as written: one the reader would trim or
// take quotes off (a name typed with blanks at its ends, or in quotes) goes in quotes,
// which the reader takes off again.
std::string StoredValue(std::string value) {
  for (char& c : value)
    if (c == '\r' || c == '\n') c = ' ';
  if (Unquote(Trim(value)) != value) return '"' + value + '"';
  return value;
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) of a literal plus a temporary string.
std::string EntryLine(std::string_view key, const std::string& value) {
  std::string line(Trim(key));
  line += '=';
  line += StoredValue(value);
  return line;
}

std::string SectionLine(std::string_view section) {
  std::string line = "[";
  line += Trim(section);
  line += ']';
  return line;
}

std::optional<std::int32_t> ParseHex(const std::string& digits) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(digit);
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));  // 0xFFFFFFFF is -1
}

std::optional<std::int32_t> ParseDecimal(const std::string& s) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i == s.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    value = value * 10 + (s[i] - '0');
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > 2147483647LL) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace

IniDocument IniDocument::FromText(const std::string& utf8) {
  IniDocument document;
  auto add = [&document](std::string line) {
    if (SectionName(line)) {
      document.Open(std::move(line));
      return;
    }
    Section& section = document.sections_.empty() ? document.Open(std::nullopt) : document.sections_.back();
    section.Lines.push_back(std::move(line));
    Index(section, section.Lines.size() - 1);
  };
  std::string line;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;  // CR LF is one line end
    add(std::move(line));
    line.clear();
  }
  if (!line.empty()) add(std::move(line));
  return document;
}

IniDocument::Section& IniDocument::Open(std::optional<std::string> header) {
  if (header) byName_.emplace(LowerName(*SectionName(*header)), sections_.size());
  sections_.push_back(Section{std::move(header), {}, {}});
  return sections_.back();
}

void IniDocument::Index(Section& section, std::size_t line) {
  if (!section.Header) return;
  if (const auto key = KeyOf(section.Lines[line])) section.Keys.emplace(LowerName(key->Key), line);
}

std::string IniDocument::Text() const {
  std::string text;
  for (const Section& section : sections_) {
    if (section.Header) {
      text += *section.Header;
      text += "\r\n";
    }
    for (const auto& line : section.Lines) {
      text += line;
      text += "\r\n";
    }
  }
  return text;
}

std::optional<std::string> IniDocument::Value(const std::string& section, const std::string& key) const {
  const auto found = byName_.find(LowerName(section));
  if (found == byName_.end()) return std::nullopt;
  const Section& s = sections_[found->second];
  const auto line = s.Keys.find(LowerName(key));
  if (line == s.Keys.end()) return std::nullopt;
  return std::string(Unquote(KeyOf(s.Lines[line->second])->Value));
}

void IniDocument::SetValue(const std::string& section, const std::string& key, const std::string& value) {
  if (const auto found = byName_.find(LowerName(section)); found != byName_.end()) {
    Section& s = sections_[found->second];
    if (const auto line = s.Keys.find(LowerName(key)); line != s.Keys.end()) {
      std::string& text = s.Lines[line->second];
      text = EntryLine(KeyOf(text)->Key, value);
      return;
    }
    // After the section's last line that is not blank: only blank lines move down.
    std::size_t at = s.Lines.size();
    while (at > 0 && Trim(s.Lines[at - 1]).empty()) --at;
    s.Lines.insert(s.Lines.begin() + static_cast<std::ptrdiff_t>(at), EntryLine(key, value));
    Index(s, at);
    return;
  }
  // A new section goes to the end of the text, after a blank line.
  if (!sections_.empty()) {
    Section& last = sections_.back();
    if (!Trim(last.Lines.empty() ? *last.Header : last.Lines.back()).empty()) last.Lines.emplace_back();
  }
  Section& s = Open(SectionLine(section));
  s.Lines.push_back(EntryLine(key, value));
  Index(s, 0);
}

std::optional<std::int32_t> ParseIniInteger(const std::string& text) {
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return ParseHex(text.substr(2));
  return ParseDecimal(text);
}

}  // namespace velmora
