#include "platform/IniFile.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

#include "platform/ShiftJis.h"
#include "platform/Utf8.h"

namespace velmora {

namespace {

namespace fs = std::filesystem;

// The file as lines of UTF-8 text, with the line ending it uses.
struct IniText {
  std::vector<std::string> Lines;
  std::string LineEnd = "\r\n";  // the profile format's own; kept as found in existing files
};

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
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

// Reads the file; false when it is missing or cannot be read.
bool Load(const std::string& path, IniText& text) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::path(path), ec)) return false;
  std::ifstream in(fs::path(path), std::ios::binary);
  if (!in) return false;
  std::string bytes;
  try {
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    return false;  // unreadable: as if it were missing
  }
  std::string utf8;
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0 && IsValidUtf8(bytes)) {
    utf8 = bytes.substr(3);  // saved as UTF-8 by an editor
  } else if (!SjisToUtf8(bytes, utf8) && IsValidUtf8(bytes)) {
    utf8 = bytes;
  }
  if (utf8.find('\n') != std::string::npos && utf8.find("\r\n") == std::string::npos) text.LineEnd = "\n";
  std::size_t start = 0;
  while (start < utf8.size()) {
    auto end = utf8.find('\n', start);
    if (end == std::string::npos) end = utf8.size();
    std::string line = utf8.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    text.Lines.push_back(std::move(line));
    start = end + 1;
  }
  return true;
}

// Where a section's lines are: its header line and the end of its range.
struct SectionRange {
  std::size_t Header, End;
};

std::optional<SectionRange> FindSection(const IniText& text, const std::string& section) {
  const std::string wanted = Trim(section);
  for (std::size_t i = 0; i < text.Lines.size(); ++i) {
    const auto name = SectionName(text.Lines[i]);
    if (!name || !SameName(*name, wanted)) continue;
    std::size_t end = i + 1;
    while (end < text.Lines.size() && !SectionName(text.Lines[end])) ++end;
    return SectionRange{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> FindKey(const IniText& text, const SectionRange& range, const std::string& key) {
  const std::string wanted = Trim(key);
  for (std::size_t i = range.Header + 1; i < range.End; ++i)
    if (const auto k = KeyOf(text.Lines[i]); k && SameName(k->Key, wanted)) return i;
  return std::nullopt;
}

std::string Unquote(const std::string& value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

std::optional<std::int32_t> ParseInteger(const std::string& s) {
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    std::uint64_t value = 0;
    for (std::size_t i = 2; i < s.size(); ++i) {
      const char c = s[i];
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

[[noreturn]] void CannotWrite(const std::string& path) { throw std::runtime_error(path + " に書き込めません"); }

bool WriteAndSync(std::FILE* f, const std::string& bytes) {
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fflush(f) == 0 && ok;
#if defined(__unix__) || defined(__APPLE__)
  ok = ::fsync(::fileno(f)) == 0 && ok;  // on the disk before it replaces the old file
#endif
  return ok;
}

// Writes the whole file next to the old one, then puts it in its place in one step.
void Save(const std::string& path, const IniText& text) {
  std::string utf8;
  for (const auto& line : text.Lines) utf8 += line + text.LineEnd;
  const std::string bytes = Utf8ToSjis(utf8);

  static std::atomic<unsigned> counter{0};
  const fs::path target = fs::path(path);
  fs::path temp = target;
  temp += ".tmp" + std::to_string(counter++);
  std::FILE* f = std::fopen(temp.string().c_str(), "wbx");
  if (!f) CannotWrite(path);
  const bool written = WriteAndSync(f, bytes);
  const bool closed = std::fclose(f) == 0;
  std::error_code ec;
  if (written && closed) {
    if (const auto old = fs::status(target, ec); fs::exists(old)) fs::permissions(temp, old.permissions(), ec);
    ec.clear();
    fs::rename(temp, target, ec);
  }
  if (!written || !closed || ec) {
    fs::remove(temp, ec);
    CannotWrite(path);
  }
}

std::string OneLine(std::string value) {
  for (char& c : value)
    if (c == '\r' || c == '\n') c = ' ';
  return value;
}

}  // namespace

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
  IniText text;
  if (!Load(path_, text)) return defaultValue;
  const auto range = FindSection(text, section);
  if (!range) return defaultValue;
  const auto line = FindKey(text, *range, key);
  if (!line) return defaultValue;
  return Unquote(KeyOf(text.Lines[*line])->Value);
}

std::int32_t TIniFile::ReadInteger(const std::string& section, const std::string& key,
                                   std::int32_t defaultValue) const {
  return ParseInteger(ReadString(section, key, "")).value_or(defaultValue);
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  IniText text;
  Load(path_, text);
  const std::string entry = Trim(key) + "=" + OneLine(value);
  if (const auto range = FindSection(text, section)) {
    if (const auto line = FindKey(text, *range, key)) {
      text.Lines[*line] = KeyOf(text.Lines[*line])->Key + "=" + OneLine(value);
    } else {
      // After the section's last line that is not blank.
      std::size_t at = range->End;
      while (at > range->Header + 1 && Trim(text.Lines[at - 1]).empty()) --at;
      text.Lines.insert(text.Lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
    }
  } else {
    if (!text.Lines.empty() && !Trim(text.Lines.back()).empty()) text.Lines.emplace_back();
    text.Lines.push_back("[" + Trim(section) + "]");
    text.Lines.push_back(entry);
  }
  Save(path_, text);
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

}  // namespace velmora
