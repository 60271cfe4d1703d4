#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/IniFile.h"
#include "support/Files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class IniFileTest : public ::testing::Test {
 protected:
  void WriteBytes(const std::string& bytes) const { test::WriteWholeFile(path, bytes); }
  std::string ReadBytes() const { return test::ReadWholeFile(path); }

  // Declared before folder and path, which are built from it in this order.
  const test::TemporaryFolder temporary{"velmora-ini"};
  const fs::path folder = temporary.path();
  const std::string path = (folder / "Velmora.ini").string();
};

// One read from a file with the given text. In the rows where the value must be rejected, expected
// equals fallback.
struct IntegerCase {
  const char* name;
  const char* file;  // nullptr: no file at all
  const char* section;
  const char* key;
  std::int32_t fallback;
  std::int32_t expected;
};

TEST_F(IniFileTest, ReadsIntegersByTheProfileRules) {
  // The limits are those of a signed 32-bit number. 2147483648 is one too large, so the fallback 4
  // comes back, while -2147483648 still fits. Hexadecimal is taken as a bit pattern instead:
  // 0xFFFFFFFF reads as -1. One bad character rejects the whole value, so 12abc gives 4 and not
  // 12.
  const IntegerCase cases[] = {
      {"no file", nullptr, "Member1", "Coin", 777, 777},
      {"no section", "[Member2]\r\nCoin=5\r\n", "Member1", "Coin", 777, 777},
      {"no key", "[Member1]\r\nPlay=5\r\n", "Member1", "Coin", 777, 777},
      {"plain", "[Member1]\r\nCoin=652\r\n", "Member1", "Coin", 777, 652},
      {"names ignore case", "[mEMBER1]\r\nCOIN=12\r\n", "Member1", "Coin", 0, 12},
      {"spaces around", "  [ Member1 ]  \r\n  Coin  =  34  \r\n", "Member1", "Coin", 0, 34},
      {"unix line ends", "[Member1]\nCoin=56\n", "Member1", "Coin", 0, 56},
      {"old Mac line ends", "[Member1]\rPlay=1\rCoin=57\r", "Member1", "Coin", 0, 57},
      {"mixed line ends", "[Member1]\rPlay=1\nCoin=58\r\n", "Member1", "Coin", 0, 58},
      {"key of another section", "[Member1]\r\n[Member2]\r\nCoin=5\r\n", "Member1", "Coin", 9, 9},
      {"first section wins", "[A]\r\nx=1\r\n[a]\r\nx=2\r\n", "A", "x", 0, 1},
      {"negative", "[A]\r\nx=-7\r\n", "A", "x", 0, -7},
      {"plus sign", "[A]\r\nx=+7\r\n", "A", "x", 0, 7},
      {"hexadecimal", "[A]\r\nx=0x1F\r\n", "A", "x", 0, 31},
      {"hexadecimal capital X", "[A]\r\nx=0XfF\r\n", "A", "x", 0, 255},
      {"hexadecimal all ones", "[A]\r\nx=0xFFFFFFFF\r\n", "A", "x", 0, -1},
      {"bare 0x", "[A]\r\nx=0x\r\n", "A", "x", 4, 4},
      {"bad hexadecimal", "[A]\r\nx=0x1G\r\n", "A", "x", 4, 4},
      {"not a number", "[A]\r\nx=12abc\r\n", "A", "x", 4, 4},
      {"empty value", "[A]\r\nx=\r\n", "A", "x", 4, 4},
      {"too large", "[A]\r\nx=2147483648\r\n", "A", "x", 4, 4},
      {"smallest", "[A]\r\nx=-2147483648\r\n", "A", "x", 4, INT32_MIN},
      {"comment line", "[A]\r\n;x=1\r\n", "A", "x", 4, 4},
  };
  for (const IntegerCase& c : cases) {
    // Clears what the previous case left, so that the "no file" case really has none. Removing a
    // missing file is no error.
    fs::remove(path);
    if (c.file) WriteBytes(c.file);
    EXPECT_EQ(TIniFile(path).ReadInteger(c.section, c.key, c.fallback), c.expected) << c.name;
  }
}

TEST_F(IniFileTest, ReadsStringsAndBooleans) {
  WriteBytes("[Member1]\r\nName=  Taro Yamada  \r\nQuoted=\"  a b \"\r\nEmpty=\r\nOn=2\r\nOff=0\r\nWord=yes\r\n");
  const TIniFile ini(path);
  EXPECT_EQ(ini.ReadString("Member1", "Name", "Non Player"), "Taro Yamada");
  EXPECT_EQ(ini.ReadString("Member1", "Quoted", ""), "  a b ");
  // A key that is present but empty gives the empty string; the default is for a missing key only.
  EXPECT_EQ(ini.ReadString("Member1", "Empty", "Non Player"), "");
  EXPECT_EQ(ini.ReadString("Member1", "Missing", "Non Player"), "Non Player");
  // Any number but zero counts as true, here 2.
  EXPECT_TRUE(ini.ReadBool("Member1", "On", false));
  EXPECT_FALSE(ini.ReadBool("Member1", "Off", true));
  EXPECT_TRUE(ini.ReadBool("Member1", "Word", true));  // not a number: the default
  EXPECT_FALSE(ini.ReadBool("Member1", "Word", false));
  EXPECT_TRUE(ini.ReadBool("Member9", "Sound", true));
}

// The same three writes run against each before text; after is the whole file expected once they
// are saved.
struct WriteCase {
  const char* name;
  const char* before;  // nullptr: no file yet
  const char* after;
};

TEST_F(IniFileTest, WritesFollowTheProfileFormatAndReachTheFileInOneUpdate) {
  // In the first case Speed=10 becomes 99 on its own line, Sound is new and goes after Skip but
  // before the blank line, and Name joins the end of Member2. The comment and the other section's
  // Speed=3 stay. A section that is missing is added at the end, after a blank line.
  const WriteCase cases[] = {
      {"replaced in place, the rest kept", "; kept\r\n[Member1]\r\nSpeed=10\r\nSkip=24\r\n\r\n[Member2]\r\nSpeed=3\r\n",
       "; kept\r\n[Member1]\r\nSpeed=99\r\nSkip=24\r\nSound=1\r\n\r\n[Member2]\r\nSpeed=3\r\nName=B\r\n"},
      {"new section at the end", "[Member2]\r\nSpeed=3\r\n",
       "[Member2]\r\nSpeed=3\r\nName=B\r\n\r\n[Member1]\r\nSpeed=99\r\nSound=1\r\n"},
      {"the first update creates the file", nullptr, "[Member1]\r\nSpeed=99\r\nSound=1\r\n\r\n[Member2]\r\nName=B\r\n"},
      {"LF lines written back in CR LF", "[Member1]\nSpeed=10\n", "[Member1]\r\nSpeed=99\r\nSound=1\r\n\r\n[Member2]\r\nName=B\r\n"},
      {"CR lines read and written back in CR LF", "[Member1]\rSpeed=10\rSkip=24\r",
       "[Member1]\r\nSpeed=99\r\nSkip=24\r\nSound=1\r\n\r\n[Member2]\r\nName=B\r\n"},
  };
  for (const WriteCase& c : cases) {
    fs::remove(path);
    if (c.before) WriteBytes(c.before);
    TIniFile ini(path);
    ini.WriteInteger("Member1", "Speed", 99);
    ini.WriteBool("Member1", "Sound", true);
    ini.WriteString("Member2", "Name", "B");
    // The object already answers with the new value, although the file has not changed yet.
    EXPECT_EQ(ini.ReadInteger("Member1", "Speed", 0), 99) << c.name;
    EXPECT_EQ(fs::exists(path) ? ReadBytes() : "no file", c.before ? c.before : "no file")
        << c.name << ": nothing reaches the file before the update";
    ini.UpdateFile();
    EXPECT_EQ(ReadBytes(), c.after) << c.name;
  }
}

// A hand-edited file may repeat sections and keys, or hold lines outside any section:
// reads and writes both take the first of each, and the rest of the text stays as it was.
TEST_F(IniFileTest, TheFirstOfRepeatedSectionsAndKeysIsReadAndWritten) {
  struct Case {
    const char* name;
    const char* before;
    const char* readKey;      // in section A
    const char* expectedRead;  // "-": missing
    const char* after;        // after A's x is set to 7
  };
  // In the second case x stands only in the later [a], which is never looked at: the read finds
  // nothing, and the write adds x=7 to the first [A], leaving x=2 below as it was.
  const Case cases[] = {
      {"the first of repeated keys", "[A]\r\nx=1\r\nx=2\r\n", "x", "1", "[A]\r\nx=7\r\nx=2\r\n"},
      {"the first of repeated sections", "[A]\r\ny=1\r\n\r\n[a]\r\nx=2\r\n", "x", "-",
       "[A]\r\ny=1\r\nx=7\r\n\r\n[a]\r\nx=2\r\n"},
      {"keys before any section are in none", "x=5\r\n[A]\r\ny=1\r\n", "x", "-", "x=5\r\n[A]\r\ny=1\r\nx=7\r\n"},
      {"a header without its bracket opens a section", "[A\r\nx=3\r\n", "x", "3", "[A\r\nx=7\r\n"},
      {"a new key goes before the section's blank lines", "[A]\r\ny=1\r\n\r\n\r\n[B]\r\n", "y", "1",
       "[A]\r\ny=1\r\nx=7\r\n\r\n\r\n[B]\r\n"},
      {"a new section after only comments", "; notes\r\n", "x", "-", "; notes\r\n\r\n[A]\r\nx=7\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The text is handed in directly, so what the previous case saved at path plays no part; path
    // is only where UpdateFile writes.
    TIniFile ini(path, c.before);
    EXPECT_EQ(ini.ReadString("A", c.readKey, "-"), c.expectedRead);
    ini.WriteInteger("A", "x", 7);
    EXPECT_EQ(ini.ReadInteger("A", "x", 0), 7);
    ini.UpdateFile();
    EXPECT_EQ(ReadBytes(), c.after);
  }
}

TEST_F(IniFileTest, ValuesReadBackExactlyAsTheyWereWritten) {
  // Names as a player may type them: the reader trims blanks and takes quotes off, so these
  // are stored in quotes, which it takes off again.
  const std::string names[] = {" Ann ", "\"Bob\"", "'Cy'", "\"", "a \"b\" c", "\t", "", "Dee"};
  {
    // The writer is gone before the check, and a new object reads the names, so they must have
    // survived in the file itself.
    TIniFile ini(path);
    for (std::size_t k = 0; k < std::size(names); ++k) ini.WriteString("S", "Name" + std::to_string(k), names[k]);
    ini.UpdateFile();
  }
  const TIniFile ini(path);
  for (std::size_t k = 0; k < std::size(names); ++k)
    EXPECT_EQ(ini.ReadString("S", "Name" + std::to_string(k), "?"), names[k]) << "[" << names[k] << "]";
  // The blanks at both ends would be trimmed on reading, so this name needs the quotes. Dee,
  // below, would not change and goes without.
  EXPECT_NE(ReadBytes().find("Name0=\" Ann \"\r\n"), std::string::npos);
  EXPECT_NE(ReadBytes().find("Name7=Dee\r\n"), std::string::npos) << "other values are stored as they are";
}

TEST_F(IniFileTest, ReadingNeverCreatesTheFile) {
  const TIniFile ini(path);
  EXPECT_EQ(ini.ReadInteger("Member1", "Coin", 777), 777);
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(IniFileTest, JapaneseTextIsStoredInShiftJisAndReadBack) {
  // Mixes two-byte characters with the half-width ｱ, which takes a single byte. The seven before
  // it take two each, so the stored name is 15 bytes long.
  const std::string name = "プレーヤー①～ｱ";
  {
    TIniFile ini(path);
    ini.WriteString("Member1", "Name", name);
    ini.UpdateFile();
  }
  EXPECT_EQ(ReadBytes(), "[Member1]\r\nName=\x83\x76\x83\x8C\x81\x5B\x83\x84\x81\x5B\x87\x40\x81\x60\xB1\r\n");
  EXPECT_EQ(TIniFile(path).ReadString("Member1", "Name", ""), name);

  // A file written elsewhere in Shift-JIS, with a second byte that looks like a backslash.
  WriteBytes("[Member2]\r\nName=\x95\x5C\x8E\xA6\r\n");
  TIniFile ini(path);
  EXPECT_EQ(ini.ReadString("Member2", "Name", ""), "表示");
  // Changing another key forces a save, which shows that the untouched Name line comes out with
  // the same bytes it came in with.
  ini.WriteInteger("Member2", "Coin", 5);
  ini.UpdateFile();
  EXPECT_EQ(ReadBytes(), "[Member2]\r\nName=\x95\x5C\x8E\xA6\r\nCoin=5\r\n");
}

TEST_F(IniFileTest, EveryInvalidShiftJisByteBecomesOneReplacementAndTheRestIsRead) {
  // A lead byte followed by one that cannot end it, 32768 times over: each is an error the
  // conversion must step over and go on from (the time it takes is a benchmark's to measure).
  std::string bad, expected;
  for (int i = 0; i < 32768; ++i) {
    // The space (0x20) cannot be a second byte, so only 0x81 is replaced and the space survives as
    // a character of its own. A reader that swallowed both would lose the blanks expected below.
    bad += "\x81 ";
    expected += "\xEF\xBF\xBD ";
  }
  // The valid character after the bad run and the Coin line after that show that the reader is
  // back in step by then.
  WriteBytes("[Member1]\r\nName=" + bad + "\x95\x5C\r\nCoin=5\r\n");
  const TIniFile ini(path);
  EXPECT_EQ(ini.ReadString("Member1", "Name", ""), expected + "表");
  EXPECT_EQ(ini.ReadInteger("Member1", "Coin", 0), 5);
}

TEST_F(IniFileTest, AFileOverTheSizeLimitIsNotReadAndNeverOverwritten) {
  // Its first lines are a player's, the rest a long comment: up to the limit it is read,
  // beyond it not at all, and saving over it would lose what it holds.
  const std::string head = "[Member1]\r\nCoin=5\r\n;";
  const std::string atTheLimit = head + std::string(TIniFile::SizeLimit - head.size(), 'x');
  WriteBytes(atTheLimit);
  EXPECT_FALSE(TIniFile(path).TooLarge());
  EXPECT_EQ(TIniFile(path).ReadInteger("Member1", "Coin", 777), 5);
  EXPECT_FALSE(TIniFile(path, atTheLimit).TooLarge());

  for (const std::size_t over : {std::size_t{1}, 3 * TIniFile::SizeLimit}) {
    const std::string bytes = atTheLimit + std::string(over, 'x');
    WriteBytes(bytes);
    TIniFile ini(path);
    EXPECT_TRUE(ini.TooLarge()) << over;
    EXPECT_EQ(ini.ReadInteger("Member1", "Coin", 777), 777) << over;
    ini.WriteInteger("Member1", "Coin", 6);
    EXPECT_THROW(ini.UpdateFile(), std::runtime_error) << over;
    EXPECT_TRUE(ReadBytes() == bytes) << over << ": the file changed";
    EXPECT_TRUE(TIniFile(path, bytes).TooLarge()) << over;
  }
}

TEST_F(IniFileTest, AWriteTheFileSystemRefusesThrowsWithThePath) {
  // Refused whoever runs the test: a folder that is a file, and a file name taken by a folder.
  WriteBytes("x");
  // path is now an ordinary file, so nothing can be created beneath it.
  const std::string underAFile = path + "/Velmora.ini";
  const std::string aFolder = (folder / "taken").string();
  fs::create_directory(aFolder);
  for (const std::string& target : {underAFile, aFolder}) {
    // Kept outside the try with the write below: the refusal must come from UpdateFile, and an
    // exception from either of these would fail the test.
    TIniFile ini(target);
    ini.WriteInteger("Member1", "Speed", 10);
    try {
      ini.UpdateFile();
      ADD_FAILURE() << "no error for " << target;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), target + " に書き込めません");
    }
  }
  // A temporary file moved into the folder instead of over its name would show up here.
  EXPECT_TRUE(fs::is_empty(aFolder));
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
  EXPECT_EQ(files, 2);  // the file and the folder: no temporary file was left behind
}

}  // namespace
}  // namespace velmora
