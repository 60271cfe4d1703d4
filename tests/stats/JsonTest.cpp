// The JSON reader under the batch files: every kind of value, numbers kept exact, a clear
// refusal of anything that is not one JSON value, and the reading of a stream piece by piece
// within a number of bytes.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "stats/EndlessBuffer.h"
#include "stats/Json.h"

namespace velmora::stats {
namespace {

// Numbers are compared through their text, so the plus sign in the exponent of -2.5e+3 has to
// survive. The checks that guard a later index or pointer use ASSERT, which stops the test before
// a bad access.
TEST(Json, ReadsEveryKindOfValueAndKeepsNumbersAsWritten) {
  const JsonValue v = ParseJson(
      " {\"list\": [1, -2.5e+3, true, false, null, {}, []],\n"
      "  \"text\": \"a\\\"b\\\\c\\/\\n\\t\\u00e9\\ud83c\\udfb0\", \"big\": 18446744073709551615} ");
  ASSERT_EQ(v.Type, JsonValue::Kind::Object);
  ASSERT_EQ(v.Members.size(), 3u);
  const JsonValue* list = v.Find("list");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Items.size(), 7u);
  EXPECT_EQ(list->Items[0].Text, "1");
  EXPECT_EQ(list->Items[1].Type, JsonValue::Kind::Number);
  EXPECT_EQ(list->Items[1].Text, "-2.5e+3");
  EXPECT_TRUE(list->Items[2].Boolean);
  EXPECT_EQ(list->Items[3].Type, JsonValue::Kind::Bool);
  EXPECT_FALSE(list->Items[3].Boolean);
  EXPECT_EQ(list->Items[4].Type, JsonValue::Kind::Null);
  EXPECT_EQ(list->Items[5].Type, JsonValue::Kind::Object);
  EXPECT_EQ(list->Items[6].Type, JsonValue::Kind::Array);
  // The escape 00e9 becomes the two bytes C3 A9. The pair d83c and dfb0 must be joined into the
  // single code point 1F3B0, which takes four bytes in UTF-8.
  EXPECT_EQ(v.Find("text")->Text, "a\"b\\c/\n\t\xC3\xA9\xF0\x9F\x8E\xB0");  // é and a slot machine
  std::uint64_t big = 0;
  // This is the largest 64-bit unsigned value. A double would round it up to the next power of
  // two, so it can come out exact only if it is not converted through one.
  EXPECT_TRUE(v.Find("big")->ToUnsigned(big));
  EXPECT_EQ(big, UINT64_MAX);
  EXPECT_EQ(v.Find("missing"), nullptr);
}

// The rows sit on both sides of each limit of the two 64-bit types. 1.0 and 1e3 are whole in value
// but are refused because of how they are written, and a quoted 7 is a string. A refusal is a
// false return, not an exception.
TEST(Json, GivesIntegersOnlyWhenExactAndInRange) {
  struct Case {
    const char* Text;
    bool Unsigned, Signed;
  };
  const Case cases[] = {
      {"0", true, true},
      {"18446744073709551615", true, false},
      {"18446744073709551616", false, false},
      {"-1", false, true},
      {"-9223372036854775808", false, true},
      {"-9223372036854775809", false, false},
      {"1.0", false, false},
      {"1e3", false, false},
      {"\"7\"", false, false},
  };
  for (const auto& c : cases) {
    const JsonValue v = ParseJson(c.Text);
    std::uint64_t u = 0;
    std::int64_t s = 0;
    EXPECT_EQ(v.ToUnsigned(u), c.Unsigned) << c.Text;
    EXPECT_EQ(v.ToSigned(s), c.Signed) << c.Text;
  }
}

TEST(Json, RefusesWhatIsNotOneJsonValue) {
  // The brackets balance, so depth is the only reason to refuse this text: 64 levels are accepted
  // and the 65th is not.
  const std::string deep = std::string(65, '[') + std::string(65, ']');
  // In these literals a doubled backslash reaches the parser as an escape, while the single one in
  // the tab case puts a raw tab byte inside the string. Half of a surrogate pair is refused
  // whichever half it is.
  const char* const cases[] = {
      "", "  ", "{", "[1,]", "{\"a\": 1,}", "{\"a\" 1}", "{a: 1}", "01", "1.", "-", ".5", "1e", "tru", "nul",
      "\"abc", "\"a\\x\"", "\"\\ud800\"", "\"\\udc00\"", "\"\\u12g4\"", "\"tab\there\"", "{\"a\": 1, \"a\": 2}",
      "1 2", "[1] x", "{\"a\": 1}}", "{\"a\": 1, \"\\u0061\": 2}",  // the same key, once escaped
  };
  for (const char* text : cases) EXPECT_THROW(ParseJson(text), JsonError) << "\"" << text << "\"";
  EXPECT_THROW(ParseJson(deep), JsonError);
  EXPECT_NO_THROW(ParseJson(std::string(64, '[') + std::string(64, ']')));
}

TEST(Json, FindsAKeyGivenTwiceAmongManyKeys) {
  std::string text = "{";
  for (int i = 0; i < 5000; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",\n";
  const JsonValue v = ParseJson(text + "\"last\": 0}");
  ASSERT_EQ(v.Members.size(), 5001u);
  ASSERT_NE(v.Find("k4999"), nullptr);
  EXPECT_EQ(v.Find("k4999")->Text, "4999");
  try {
    ParseJson(text + "\"k0\": 0}");
    FAIL() << "no error";
  } catch (const JsonError& e) {
    EXPECT_STREQ(e.what(), "line 5001: \"k0\" twice");
  }
}

TEST(Json, NamesTheLineOfTheFault) {
  try {
    ParseJson("{\n  \"a\": 1,\n  \"b\": tru\n}");
    FAIL() << "no error";
  } catch (const JsonError& e) {
    EXPECT_STREQ(e.what(), "line 3: unknown word");
  }
}

TEST(JsonReader, ReadsNoMoreOfAStreamThanItsLimit) {
  // Neither text ever reaches an end, so the limit is the only thing that can stop the read.
  for (const char byte : {' ', '7'}) {  // white space after nothing, and a number that never ends
    EndlessBuffer endless(byte);
    std::istream in(&endless);
    JsonReader reader(in, 100'000);
    EXPECT_THROW(reader.ReadValue(), JsonTooLong) << "'" << byte << "'";
    // The buffer counts whole blocks when it hands them out, so the total may pass the limit by
    // part of a block: 25 blocks make 102400 bytes, within the 104096 allowed here.
    EXPECT_LE(endless.HandedOut(), 100'000u + EndlessBuffer::BlockSize) << "'" << byte << "'";
  }
  // A text of exactly the limit is read; one byte more is refused, also after the value.
  const std::string text = "[1, 2]  ";
  // The text has 8 bytes, of which the value takes 6. With a limit of 7 the value itself fits, and
  // the second trailing space is the byte too many.
  for (const auto& [limit, whole] : {std::pair{text.size(), true}, std::pair{text.size() - 1, false}}) {
    std::istringstream in(text);
    JsonReader reader(in, limit);
    const auto read = [&reader] {
      reader.ReadValue();
      reader.ReadEnd();
    };
    if (whole) EXPECT_NO_THROW(read()) << limit;
    else EXPECT_THROW(read(), JsonTooLong) << limit;
  }
}

// The calls follow the nesting: enter a container, ask for the next key or item, then read or
// enter its value before asking again.
TEST(JsonReader, WalksAnObjectPieceByPiece) {
  std::istringstream in("{\"a\": [1, {\"b\": true}], \"long\": \"0123456789\", \"c\": null}");
  // The largest limit keeps the reader's total out of play, so only the limits passed to ReadValue
  // below can take effect.
  JsonReader reader(in, UINT64_MAX);
  std::string key;
  // Next tells the kind without consuming the value, which is still there for EnterObject.
  ASSERT_EQ(reader.Next(), JsonValue::Kind::Object);
  reader.EnterObject();
  ASSERT_TRUE(reader.NextKey(key));
  EXPECT_EQ(key, "a");
  reader.EnterArray();
  ASSERT_TRUE(reader.NextItem());
  EXPECT_EQ(reader.ReadValue().Text, "1");
  ASSERT_TRUE(reader.NextItem());
  const auto item = reader.ReadValue(11);  // {"b": true}: exactly its 11 bytes
  ASSERT_TRUE(item.has_value());
  EXPECT_TRUE(item->Find("b")->Boolean);
  // The false answer also leaves the array, so the next call continues with the keys of the outer
  // object.
  EXPECT_FALSE(reader.NextItem());
  ASSERT_TRUE(reader.NextKey(key));
  EXPECT_EQ(key, "long");
  // A value over its own limit gives an empty result instead of an exception.
  EXPECT_FALSE(reader.ReadValue(11).has_value());  // twelve bytes with its quotes
}

}  // namespace
}  // namespace velmora::stats
