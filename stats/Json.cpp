/*
 * Reads a JSON text by recursive descent: one position moves through the text, each grammar method
 * starts at its own part and leaves the position just past it, and the first error ends the whole
 * parse by throwing. Numbers are checked for their form but kept as text; they become integers
 * only when ToUnsigned or ToSigned is called on the finished value. The parser only views the
 * text, while the values it builds own their strings and can outlive it.
 */
#include "stats/Json.h"

#include <charconv>
#include <unordered_set>

namespace velmora::stats {

namespace {

// The outermost value has depth 0, so 64 arrays or objects inside one another pass and the 65th is
// refused. This bounds the recursion, so a long row of opening brackets ends in an error and not
// in an exhausted stack.
constexpr int MaxDepth = 64;

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  JsonValue Document() {
    JsonValue value = Value(0);
    SkipSpace();
    if (at_ != text_.size()) Fail("more after the value");
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    std::size_t line = 1;
    for (std::size_t i = 0; i < at_ && i < text_.size(); ++i) line += text_[i] == '\n';
    throw JsonError("line " + std::to_string(line) + ": " + what);
  }

  void SkipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }
  bool AtEnd() const { return at_ >= text_.size(); }
  // The null character at the end matches no token, so callers can test a character without asking
  // for the end first; AtEnd is then needed only to choose the message.
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
  void Expect(char c) {
    if (Peek() != c) Fail(AtEnd() ? "the text ends too early" : std::string("expected '") + c + "'");
    ++at_;
  }
  void ExpectWord(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) Fail("unknown word");
    at_ += word.size();
  }

  JsonValue Value(int depth) {
    SkipSpace();
    if ((Peek() == '{' || Peek() == '[') && depth >= MaxDepth) Fail("nested too deeply");
    JsonValue v;
    switch (Peek()) {
      case '{': v.Type = JsonValue::Kind::Object; Object(v, depth); break;
      case '[': v.Type = JsonValue::Kind::Array; Array(v, depth); break;
      case '"': v.Type = JsonValue::Kind::String; v.Text = String(); break;
      case 't': v.Type = JsonValue::Kind::Bool; ExpectWord("true"); v.Boolean = true; break;
      // Boolean keeps its initial false here, as Type keeps its initial Null for the word null.
      case 'f': v.Type = JsonValue::Kind::Bool; ExpectWord("false"); break;
      case 'n': ExpectWord("null"); break;
      // Whatever starts no other value is tried as a number, so a stray character is reported from
      // there as not a value.
      default: v.Type = JsonValue::Kind::Number; v.Text = Number(); break;
    }
    return v;
  }

  void Object(JsonValue& v, int depth) {
    Expect('{');
    SkipSpace();
    // The empty object is handled apart because the loop below wants a key each time round; that
    // also refuses a comma right before the closing brace.
    if (Peek() == '}') {
      ++at_;
      return;
    }
    // The keys so far, in a hash set: a key given twice is found in linear time overall.
    std::unordered_set<std::string> keys;
    for (;;) {
      SkipSpace();
      std::string key = String();
      // The set keeps its own copy of the key, since the key itself is moved into Members below.
      if (!keys.insert(key).second) Fail("\"" + key + "\" twice");
      SkipSpace();
      Expect(':');
      v.Members.emplace_back(std::move(key), Value(depth + 1));
      SkipSpace();
      if (Peek() == '}') break;
      Expect(',');
    }
    ++at_;
  }

  void Array(JsonValue& v, int depth) {
    Expect('[');
    SkipSpace();
    if (Peek() == ']') {
      ++at_;
      return;
    }
    for (;;) {
      // A value has to follow each comma, so [1,] fails on its closing bracket.
      v.Items.push_back(Value(depth + 1));
      SkipSpace();
      if (Peek() == ']') break;
      Expect(',');
    }
    ++at_;
  }

  // A leading zero stands alone: for 012 this returns 0 and leaves 12 unread, which the caller
  // then refuses.
  std::string Number() {
    const std::size_t start = at_;
    const auto digits = [this] {
      const std::size_t from = at_;
      while (Peek() >= '0' && Peek() <= '9') ++at_;
      return at_ - from;
    };
    if (Peek() == '-') ++at_;
    if (Peek() == '0') {
      ++at_;
    } else if (digits() == 0) {
      Fail(AtEnd() ? "the text ends too early" : "not a value");
    }
    if (Peek() == '.') {
      ++at_;
      if (digits() == 0) Fail("a number without digits after its point");
    }
    if (Peek() == 'e' || Peek() == 'E') {
      ++at_;
      if (Peek() == '+' || Peek() == '-') ++at_;
      if (digits() == 0) Fail("a number without digits in its exponent");
    }
    return std::string(text_.substr(start, at_ - start));
  }

  unsigned Hex4() {
    unsigned code = 0;
    for (int i = 0; i < 4; ++i, ++at_) {
      const char c = Peek();
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) Fail("a \\u escape wants four hex digits");
      code = code * 16 + static_cast<unsigned>(digit);
    }
    return code;
  }

  // The first byte marks the length and holds the top bits, each further byte holds 6 more. 0x20AC
  // takes three bytes: E2, 82, AC.
  static void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // Characters above 0xFFFF are written as two escapes, each half carrying 10 bits: d83d and de00
  // give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Half a pair is refused, so no surrogate reaches
  // AppendUtf8.
  unsigned Escape() {
    unsigned code = Hex4();
    if (code >= 0xDC00 && code <= 0xDFFF) Fail("a lone low surrogate");
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (text_.substr(at_, 2) != "\\u") Fail("a high surrogate without its low half");
      at_ += 2;
      const unsigned low = Hex4();
      if (low < 0xDC00 || low > 0xDFFF) Fail("a high surrogate without its low half");
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    return code;
  }

  std::string String() {
    Expect('"');
    std::string out;
    for (;;) {
      if (AtEnd()) Fail("the text ends inside a string");
      const char c = text_[at_++];
      if (c == '"') return out;
      // Without the cast, the bytes of non-ASCII characters would be negative where char is
      // signed, and would count as control characters.
      if (static_cast<unsigned char>(c) < 0x20) Fail("a control character inside a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      const char e = Peek();
      ++at_;
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': AppendUtf8(out, Escape()); break;
        // Steps back onto the refused character, so that a line feed after the backslash does not
        // move the error to the next line.
        default: --at_; Fail("an unknown escape in a string");
      }
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// The conversion has to use up the whole text: 1.5 and 1e3 stop early and fail, as do numbers out
// of range and a minus sign for an unsigned type. Use the value only after true, since 1.5 fails
// but still leaves 1 in it.
template <class Integer>
bool ToInteger(const JsonValue& v, Integer& value) {
  if (v.Type != JsonValue::Kind::Number) return false;
  const char* begin = v.Text.data();
  const char* end = begin + v.Text.size();
  const auto [next, error] = std::from_chars(begin, end, value);
  return error == std::errc() && next == end;
}

}  // namespace

// The pointer leads into Members, so it holds only while this value lives and its members are not
// changed.
const JsonValue* JsonValue::Find(std::string_view key) const {
  for (const auto& [name, value] : Members)
    if (name == key) return &value;
  return nullptr;
}

bool JsonValue::ToUnsigned(std::uint64_t& value) const { return ToInteger(*this, value); }

bool JsonValue::ToSigned(std::int64_t& value) const { return ToInteger(*this, value); }

JsonValue ParseJson(std::string_view text) { return Parser(text).Document(); }

}  // namespace velmora::stats
