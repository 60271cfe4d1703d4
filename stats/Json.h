#pragma once
// A small JSON reader, enough for the files velmora-stats writes and reads back: the whole
// grammar, numbers kept as written so 64-bit counts come back exact. ParseJson reads a text
// into values; JsonReader reads a stream a piece at a time, so a reader of a long file keeps
// only what it wants of it and reads no more of it than a stated number of bytes.

#include <cstdint>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace velmora::stats {

// What is wrong with a text, with the line it was found on.
struct JsonError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// The text goes on past the bytes the reader was allowed.
struct JsonTooLong : JsonError {
  using JsonError::JsonError;
};

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind Type = Kind::Null;
  bool Boolean = false;
  std::string Text;  // a number as written, or a string's characters (UTF-8)
  std::vector<JsonValue> Items;
  std::vector<std::pair<std::string, JsonValue>> Members;  // in the order written; no key twice

  // The member named `key`, or null when there is none (or this is no object).
  const JsonValue* Find(std::string_view key) const;
  // An integer number within the type's range; nothing else (no fraction, no exponent).
  bool ToUnsigned(std::uint64_t& value) const;
  bool ToSigned(std::int64_t& value) const;
};

// Reads one JSON value filling the whole text (white space around it allowed); throws
// JsonError on anything else. Nesting deeper than 64 is refused.
JsonValue ParseJson(std::string_view text);

// Reads one JSON value from a stream, piece by piece, taking at most `limit` bytes of it: the
// byte after them throws JsonTooLong. Faults of the text throw JsonError, with the line.
// Errors of the stream itself (its buffer's exceptions) pass through.
class JsonReader {
 public:
  JsonReader(std::istream& in, std::uint64_t limit);

  // The kind of the value that comes next (white space before it passed over).
  JsonValue::Kind Next();
  // Enters the object that comes next. Each NextKey then gives the key of its next member,
  // whose value is to be read before the next call, and false at the object's end.
  void EnterObject();
  bool NextKey(std::string& key);
  // Enters the array that comes next. Each NextItem then says whether another item follows,
  // to be read before the next call.
  void EnterArray();
  bool NextItem();
  // The value that comes next, whole.
  JsonValue ReadValue();
  // The same if its text takes at most `most` bytes; nothing if it goes on, and the reader is
  // then left inside it, good for nothing more.
  std::optional<JsonValue> ReadValue(std::uint64_t most);
  // Nothing but white space follows the value.
  void ReadEnd();

 private:
  struct Level {
    bool Object = false;
    bool First = true;
    std::unordered_set<std::string> Keys;  // an object's keys so far: one given twice is found in linear time
  };
  struct ValueTooLong {};

  [[noreturn]] void Fail(const std::string& what) const;
  int Peek() const;  // the next byte, or EOF at the text's end
  void Take();       // past the next byte
  void SkipSpace();
  void Expect(char c);
  void ExpectWord(std::string_view word);
  void Enter(bool object, char open);
  bool AtClose(char close);  // at the level's closing bracket (then past it and out of the level)
  JsonValue Value();
  std::string Number();
  unsigned Hex4();
  unsigned Escape();
  std::string String();

  std::streambuf* in_;
  std::uint64_t limit_;
  std::uint64_t stop_;  // the limit, or the end of a value given a most
  std::uint64_t taken_ = 0;
  std::size_t line_ = 1;
  std::vector<Level> levels_;
};

}  // namespace velmora::stats
