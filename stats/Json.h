#pragma once
// A small JSON reader, enough for the files velmora-stats writes and reads back: the whole
// grammar, numbers kept as written so 64-bit counts come back exact.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::stats {

// What is wrong with a text, with the line it was found on.
struct JsonError : std::runtime_error {
  using std::runtime_error::runtime_error;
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

}  // namespace velmora::stats
