#include "platform/IniDocument.h"

namespace velmora {

namespace {

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::optional<std::string> SectionName(const std::string& line) {
  const std::string t = Trim(line);
  if (t.empty() || t[0] != '[') return std::nullopt;
  const auto close = t.find(']');
  return Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
}

struct KeyLine {
  std::string Key, Value;
};

std::optional<KeyLine> KeyOf(const std::string& line) {
  const std::string t = Trim(line);
  if (t.empty() || t[0] == ';' || t[0] == '[') return std::nullopt;
  const auto eq = t.find('=');
  if (eq == std::string::npos) return std::nullopt;
  return KeyLine{Trim(t.substr(0, eq)), Trim(t.substr(eq + 1))};
}

std::string Unquote(const std::string& value) {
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
std::string EntryLine(const std::string& key, const std::string& value) {
  std::string line = Trim(key);
  line += '=';
  line += StoredValue(value);
  return line;
}

std::string SectionLine(const std::string& section) {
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
  std::string line;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;  // CR LF is one line end
    document.lines_.push_back(std::move(line));
    line.clear();
  }
  if (!line.empty()) document.lines_.push_back(std::move(line));
  return document;
}

std::string IniDocument::Text() const {
  std::string text;
  for (const auto& line : lines_) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::optional<IniDocument::SectionRange> IniDocument::FindSection(const std::string& section) const {
  const std::string wanted = Trim(section);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto name = SectionName(lines_[i]);
    if (!name || !SameName(*name, wanted)) continue;
    std::size_t end = i + 1;
    while (end < lines_.size() && !SectionName(lines_[end])) ++end;
    return SectionRange{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> IniDocument::FindKey(const SectionRange& range, const std::string& key) const {
  const std::string wanted = Trim(key);
  for (std::size_t i = range.Header + 1; i < range.End; ++i)
    if (const auto k = KeyOf(lines_[i]); k && SameName(k->Key, wanted)) return i;
  return std::nullopt;
}

std::optional<std::string> IniDocument::Value(const std::string& section, const std::string& key) const {
  const auto range = FindSection(section);
  if (!range) return std::nullopt;
  const auto line = FindKey(*range, key);
  if (!line) return std::nullopt;
  return Unquote(KeyOf(lines_[*line])->Value);
}

void IniDocument::SetValue(const std::string& section, const std::string& key, const std::string& value) {
  if (const auto range = FindSection(section)) {
    if (const auto line = FindKey(*range, key)) {
      lines_[*line] = EntryLine(KeyOf(lines_[*line])->Key, value);
      return;
    }
    std::size_t at = range->End;
    while (at > range->Header + 1 && Trim(lines_[at - 1]).empty()) --at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), EntryLine(key, value));
    return;
  }
  if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
  lines_.push_back(SectionLine(section));
  lines_.push_back(EntryLine(key, value));
}

std::optional<std::int32_t> ParseIniInteger(const std::string& text) {
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return ParseHex(text.substr(2));
  return ParseDecimal(text);
}

}  // namespace velmora
