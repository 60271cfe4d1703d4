/*
 * Reads JSON straight from a stream buffer by recursive descent, looking one byte ahead. Bytes are
 * consumed through Take, which keeps the line number for error messages and enforces the byte
 * limits, while Peek looks without counting. Open objects and arrays sit on a stack of levels that
 * remembers whether a comma is due and which keys were seen. A caller can walk the levels itself
 * with the Enter and Next methods or have Value build a whole tree, which uses the same methods.
 * ParseJson runs that reader over a text in memory.
 */
#include "stats/Json.h"

#include <charconv>
#include <cstdio>
#include <streambuf>

#include "platform/Utf8.h"

namespace velmora::stats {

namespace {

// Value calls itself for each nested object or array, so this also bounds the depth of the call
// stack.
constexpr std::size_t MaxDepth = 64;

// A stream over a text in memory, read in place.
class TextBuffer : public std::streambuf {
 public:
  // The buffer holds no copy, so the text must outlive it. Nothing refills the get area, so
  // reading past its end gives EOF.
  explicit TextBuffer(std::string_view text) {
    // Only read: get area pointers want a char*.
    char* begin = const_cast<char*>(text.data());
    setg(begin, begin, begin + text.size());
  }
};

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// The number must be used up to its last character: "12" passes, while "1.5" stops at the point
// and "1e3" at the e. A minus sign is refused for an unsigned type. After a false, `value` may
// still have been changed: "1.5" leaves 1 in it.
template <class Integer>
bool ToInteger(const JsonValue& v, Integer& value) {
  if (v.Type != JsonValue::Kind::Number) return false;
  const char* begin = v.Text.data();
  const char* end = begin + v.Text.size();
  const auto [next, error] = std::from_chars(begin, end, value);
  return error == std::errc() && next == end;
}

}  // namespace

// The pointer leads into Members, so it is good only while this value lives and its members are
// not changed.
const JsonValue* JsonValue::Find(std::string_view key) const {
  for (const auto& [name, value] : Members)
    if (name == key) return &value;
  return nullptr;
}

bool JsonValue::ToUnsigned(std::uint64_t& value) const { return ToInteger(*this, value); }

bool JsonValue::ToSigned(std::int64_t& value) const { return ToInteger(*this, value); }

JsonValue ParseJson(std::string_view text) {
  TextBuffer buffer(text);
  std::istream in(&buffer);
  JsonReader reader(in, UINT64_MAX);
  JsonValue value = reader.ReadValue();
  reader.ReadEnd();
  return value;
}

// --- JsonReader ---

JsonReader::JsonReader(std::istream& in, std::uint64_t limit) : in_(in.rdbuf()), limit_(limit), stop_(limit) {}

void JsonReader::Fail(const std::string& what) const {
  throw JsonError("line " + std::to_string(line_) + ": " + what);
}

// Bytes come back as 0 to 255, so no byte of the text can be mistaken for EOF.
int JsonReader::Peek() const { return in_->sgetc(); }

// The check comes before the byte is consumed: with a limit of 10 the eleventh Take throws. A text
// of exactly 10 bytes still ends well, since seeing EOF needs just a Peek. When both bounds
// coincide, the overall limit is the one reported.
void JsonReader::Take() {
  if (taken_ >= stop_) {
    if (taken_ >= limit_)
      throw JsonTooLong("line " + std::to_string(line_) + ": the text goes on past " + std::to_string(limit_) +
                        " bytes");
    throw ValueTooLong{};
  }
  if (in_->sbumpc() == '\n') ++line_;
  ++taken_;
}

void JsonReader::SkipSpace() {
  for (int c = Peek(); c == ' ' || c == '\t' || c == '\n' || c == '\r'; c = Peek()) Take();
}

void JsonReader::Expect(char c) {
  if (Peek() != c) Fail(Peek() == EOF ? "the text ends too early" : std::string("expected '") + c + "'");
  Take();
}

// What follows the word is not looked at: "truex" leaves the x for the caller, which finds no
// comma, bracket or end there.
void JsonReader::ExpectWord(std::string_view word) {
  for (const char c : word) {
    if (Peek() != c) Fail("unknown word");
    Take();
  }
}

// Judges by the first character alone and leaves it in place; whether the rest fits is found when
// the value is read.
JsonValue::Kind JsonReader::Next() {
  SkipSpace();
  const int c = Peek();
  switch (c) {
    case '{': return JsonValue::Kind::Object;
    case '[': return JsonValue::Kind::Array;
    case '"': return JsonValue::Kind::String;
    case 't':
    case 'f': return JsonValue::Kind::Bool;
    case 'n': return JsonValue::Kind::Null;
    case EOF: Fail("the text ends too early");
    default:
      if (c == '-' || IsDigit(c)) return JsonValue::Kind::Number;
      Fail("not a value");
  }
}

void JsonReader::Enter(bool object, char open) {
  SkipSpace();
  if (levels_.size() >= MaxDepth) Fail("nested too deeply");
  Expect(open);
  levels_.push_back({object, true, {}});
}

void JsonReader::EnterObject() { Enter(true, '{'); }
void JsonReader::EnterArray() { Enter(false, '['); }

// Also deals with the comma between entries, which is due before each entry but the first. A
// trailing comma as in "[1,]" is taken here, and the bracket after it then fails as a value or a
// key.
bool JsonReader::AtClose(char close) {
  SkipSpace();
  if (Peek() == close) {
    Take();
    levels_.pop_back();
    return true;
  }
  Level& level = levels_.back();
  if (!level.First) Expect(',');
  level.First = false;
  return false;
}

bool JsonReader::NextKey(std::string& key) {
  if (AtClose('}')) return false;
  SkipSpace();
  key = String();
  if (!levels_.back().Keys.insert(key).second) Fail("\"" + key + "\" twice");
  SkipSpace();
  Expect(':');
  return true;
}

bool JsonReader::NextItem() { return !AtClose(']'); }

JsonValue JsonReader::ReadValue() { return Value(); }

std::optional<JsonValue> JsonReader::ReadValue(std::uint64_t most) {
  // White space before the value is passed over first, so it does not count towards `most`.
  SkipSpace();
  const std::uint64_t stop = stop_;
  // Comparing with the bytes left avoids an overflow in taken_ + most. With 100 taken and a limit
  // of 1000, a most of 50 stops at 150; a most of 5000 keeps 1000, and running out then throws
  // JsonTooLong instead of giving nothing.
  stop_ = most < stop - taken_ ? taken_ + most : stop;
  try {
    JsonValue value = Value();
    stop_ = stop;
    return value;
  } catch (const ValueTooLong&) {
    stop_ = stop;
    return std::nullopt;
  }
}

void JsonReader::ReadEnd() {
  SkipSpace();
  if (Peek() != EOF) Fail("more after the value");
}

JsonValue JsonReader::Value() {
  JsonValue v;
  v.Type = Next();
  switch (v.Type) {
    case JsonValue::Kind::Object: {
      EnterObject();
      std::string key;
      while (NextKey(key)) {
        JsonValue member = Value();
        // The key may be moved from, since NextKey assigns it anew before it is used again.
        v.Members.emplace_back(std::move(key), std::move(member));
      }
      break;
    }
    case JsonValue::Kind::Array:
      EnterArray();
      while (NextItem()) v.Items.push_back(Value());
      break;
    case JsonValue::Kind::String: v.Text = String(); break;
    case JsonValue::Kind::Bool:
      v.Boolean = Peek() == 't';
      ExpectWord(v.Boolean ? "true" : "false");
      break;
    case JsonValue::Kind::Null: ExpectWord("null"); break;
    case JsonValue::Kind::Number: v.Text = Number(); break;
  }
  return v;
}

// Checks the grammar but converts nothing. A leading zero ends the whole part, so "012" gives "0"
// and the caller trips over the 1.
std::string JsonReader::Number() {
  std::string text;
  const auto take = [this, &text] {
    text += static_cast<char>(Peek());
    Take();
  };
  const auto digits = [this, &take] {
    std::size_t count = 0;
    for (; IsDigit(Peek()); ++count) take();
    return count;
  };
  if (Peek() == '-') take();
  if (Peek() == '0') {
    take();
  } else if (digits() == 0) {
    Fail(Peek() == EOF ? "the text ends too early" : "not a value");
  }
  if (Peek() == '.') {
    take();
    if (digits() == 0) Fail("a number without digits after its point");
  }
  if (Peek() == 'e' || Peek() == 'E') {
    take();
    if (Peek() == '+' || Peek() == '-') take();
    if (digits() == 0) Fail("a number without digits in its exponent");
  }
  return text;
}

unsigned JsonReader::Hex4() {
  unsigned code = 0;
  for (int i = 0; i < 4; ++i) {
    const int c = Peek();
    const int digit = IsDigit(c)               ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0) Fail("a \\u escape wants four hex digits");
    Take();
    code = code * 16 + static_cast<unsigned>(digit);
  }
  return code;
}

unsigned JsonReader::Escape() {
  unsigned code = Hex4();
  if (code >= 0xDC00 && code <= 0xDFFF) Fail("a lone low surrogate");
  if (code >= 0xD800 && code <= 0xDBFF) {
    for (const char c : {'\\', 'u'}) {
      if (Peek() != c) Fail("a high surrogate without its low half");
      Take();
    }
    const unsigned low = Hex4();
    if (low < 0xDC00 || low > 0xDFFF) Fail("a high surrogate without its low half");
    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
  }
  return code;
}

std::string JsonReader::String() {
  Expect('"');
  std::string out;
  for (;;) {
    const int next = Peek();
    if (next == EOF) Fail("the text ends inside a string");
    Take();
    const char c = static_cast<char>(next);
    if (c == '"') return out;
    // Compared as unsigned, or the bytes of multi-byte UTF-8 characters would be negative where
    // char is signed and be refused. Such bytes are copied as they stand.
    if (static_cast<unsigned char>(c) < 0x20) Fail("a control character inside a string");
    if (c != '\\') {
      out += c;
      continue;
    }
    const int e = Peek();
    switch (e) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': break;
      default: Fail("an unknown escape in a string");
    }
    // The escape letter itself is consumed here, so that Escape starts at the first hex digit
    // after the u.
    Take();
    if (e == 'u') out += CharToUtf8(static_cast<char32_t>(Escape()));
  }
}

}  // namespace velmora::stats
