#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <string>

#include "platform/ShiftJis.h"
#include "platform/Utf8.h"

namespace velmora {
namespace {

// Every system converts with its own tables (iconv, Windows' code page 932); a settings file
// must come out byte for byte the same from both, so both are held to the same cases.
struct Case {
  const char* What;
  const char* Utf8;
  const char* Sjis;
};
const Case Cases[] = {
    {"ASCII, backslash and tilde kept", "Taro\\~1", "Taro\\~1"},
    {"hiragana and kanji", "ぱちすろ", "\x82\xCF\x82\xBF\x82\xB7\x82\xEB"},
    {"half-width katakana take one byte", "ﾍﾞﾙﾓﾗ", "\xCD\xDE\xD9\xD3\xD7"},
    {"full-width forms", "ＢＩＧ１", "\x82\x61\x82\x68\x82\x66\x82\x50"},
    {"NEC special characters", "①㈱", "\x87\x40\x87\x8A"},
    {"IBM extensions chosen over their NEC copies", "ⅰ纊", "\xFA\x40\xFA\x5C"},
    {"look-alikes stored under their cousins' codes", "¥¢£¬—‖‾−〜", "\\\x81\x91\x81\x92\x81\xCA\x81\x5C\x81\x61~\x81\x7C\x81\x60"},
    {"a character Shift-JIS lacks becomes ?", "é😀", "??"},
};

TEST(ShiftJisTest, EveryCaseGivesTheSameBytesAndComesBack) {
  for (const Case& c : Cases) {
    EXPECT_EQ(Utf8ToSjis(c.Utf8), c.Sjis) << c.What;
    std::string back;
    EXPECT_TRUE(SjisToUtf8(c.Sjis, back)) << c.What;
  }
  std::string back;
  ASSERT_TRUE(SjisToUtf8("\x82\xCF\x82\xBF\x81\x60\\", back));
  EXPECT_EQ(back, "ぱち～\\") << "0x8160 reads as the full-width tilde, 0x5C as the backslash";
}

TEST(ShiftJisTest, BytesThatAreNotShiftJisBecomeOneReplacementEach) {
  const struct {
    const char* What;
    std::string Sjis, Utf8;
  } Invalid[] = {
      {"bytes with no character", std::string("a\x80\xA0\xFD\xFE\xFF" "b"), "a\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDb"},
      {"a lead byte without its second", std::string("a\x82"), "a\uFFFD"},
      {"a lead byte before a byte that cannot follow it", std::string("\x82\x20x"), "\uFFFD x"},
      {"a code in no table", std::string("\x85\x40z"), "\uFFFD@z"},
  };
  for (const auto& c : Invalid) {
    std::string utf8;
    EXPECT_FALSE(SjisToUtf8(c.Sjis, utf8)) << c.What;
    EXPECT_EQ(utf8, c.Utf8) << c.What;
  }
}

// What a long text reads as, worked out a character at a time: the one or two bytes at each
// place read alone, or one replacement for a byte that begins no character.
std::string ReadCharByChar(const std::string& sjis) {
  std::string utf8, one;
  for (std::size_t at = 0; at < sjis.size();) {
    if (SjisToUtf8(sjis.substr(at, 2), one) && at + 1 < sjis.size()) {
      utf8 += one;
      at += 2;
    } else if (SjisToUtf8(sjis.substr(at, 1), one)) {
      utf8 += one;
      at += 1;
    } else {
      utf8 += "\uFFFD";
      at += 1;
    }
  }
  return utf8;
}

// Long texts read whole come out as their characters read one by one, wherever the bad bytes
// lie and however many there are: random bytes (a bad one every few), and Japanese text with
// long good runs between bad bytes, a one-byte character now and then moving the two-byte
// ones off their even places.
TEST(ShiftJisTest, ALongTextWithBadBytesReadsAsItsCharactersOneByOne) {
  std::mt19937 random(28);
  std::string noise(256 * 1024, '\0');
  for (char& byte : noise) byte = static_cast<char>(random());

  const std::string good = Utf8ToSjis("ぱちすろ「ベルモラ」ﾍﾞﾙﾓﾗ①纊ＢＩＧ");
  const char bad[] = {'\x80', '\xA0', '\xFD', '\x82', '\x85'};
  std::string text;
  while (text.size() < 512 * 1024) {
    for (auto runs = random() % 600; runs > 0; --runs) text += good;
    text += bad[random() % std::size(bad)];
    if (random() % 2 == 0) text += 'x';
  }

  for (const std::string* sjis : {&noise, &text}) {
    std::string utf8;
    EXPECT_FALSE(SjisToUtf8(*sjis, utf8));
    EXPECT_TRUE(utf8 == ReadCharByChar(*sjis)) << (sjis == &noise ? "random bytes" : "text with bad bytes");
  }
}

// FNV-1a over everything a table gives: one number that changes with any byte of it.
struct Digest {
  std::uint64_t Value = 14695981039346656037ull;
  void Add(const std::string& bytes) {
    for (unsigned char b : bytes) Value = (Value ^ b) * 1099511628211ull;
    Value = (Value ^ 0xFF) * 1099511628211ull;  // an end mark: "ab"+"c" differs from "a"+"bc"
  }
};

// The whole table both ways, as iconv's CP932 gives it on Linux: each character of the basic
// plane stored (or "?"), and each one- and two-byte code read (or refused).
TEST(ShiftJisTest, TheWholeTableIsTheOneIconvGives) {
  Digest stored;
  for (char32_t ch = 1; ch <= 0xFFFF; ++ch)
    if (ch < 0xD800 || ch > 0xDFFF) stored.Add(Utf8ToSjis(CharToUtf8(ch)));
  Digest read;
  for (int first = 1; first <= 0xFF; ++first) {
    std::string utf8;
    read.Add(SjisToUtf8(std::string(1, static_cast<char>(first)), utf8) ? utf8 : "refused");
    for (int second = 0x40; second <= 0xFC; ++second) {
      const std::string code{static_cast<char>(first), static_cast<char>(second)};
      read.Add(SjisToUtf8(code, utf8) ? utf8 : "refused");
    }
  }
  EXPECT_EQ(stored.Value, 10235531365863370542u) << "characters stored";
  EXPECT_EQ(read.Value, 5289617400104707365u) << "codes read";
}

}  // namespace
}  // namespace velmora
