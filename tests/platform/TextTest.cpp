/*
 * Checks how text is wrapped to a pixel width, paths above all. One test compares the lines
 * WrapLines returns with a table of expected ones; the other measures the same kind of path with
 * TextExtent. Both use the fixture's fixed-pitch font, so expected widths follow from counting
 * characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Fonts.h"
#include "platform/Text.h"
#include "support/Support.h"

namespace velmora {
namespace {

using Lines = std::vector<std::string>;

class TextTest : public test::HeadlessTest {
 protected:
  // Fixed: a half-width character is 6 px, a full-width one 12.
  TTF_Font* font = UiFont(FontFace::Fixed, 12);
};

TEST_F(TextTest, APathBreaksOnlyAfterItsSeparators) {
  struct Case {
    const char* name;
    std::string text;
    int width;
    Lines expected;
  };
  // A line may fill the width exactly: "C:\ゲーム\" is four half-width and three full-width
  // characters, 4 * 6 + 3 * 12 = 60.
  const Case cases[] = {
      {"a file's path, as the help page's box shows it", "/home/player/Play/play.html", 60,
       {"/home/", "player/", "Play/", "play.html"}},
      {"a Windows path with a Japanese folder", "C:\\ゲーム\\Velmora\\Play\\play.html", 60,
       {"C:\\ゲーム\\", "Velmora\\", "Play\\", "play.html"}},
      {"names longer than the line stay whole", "C:\\ゲーム\\Velmora\\Play\\play.html", 30,
       {"C:\\", "ゲーム\\", "Velmora\\", "Play\\", "play.html"}},
      {"a path after words goes on from the line they leave", "files in /usr/share/velmora", 60,
       {"files in", "/usr/", "share/", "velmora"}},
      {"prose around a path on lines of its own", "開けません。\n/tmp/velmora/Play/play.html", 60,
       {"開けません。", "/tmp/", "velmora/", "Play/", "play.html"}},
      {"the root's separator alone ends no line", "/usr/games", 12, {"/usr/", "games"}},
      {"a path that fits is one line", "/tmp/play.html", 90, {"/tmp/play.html"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WrapLines(font, c.text, c.width), c.expected);
  }
}

TEST_F(TextTest, WrappedTextIsDrawnInTheLinesWrapLinesMakes) {
  // The box sizes itself by its text's extent: as wide as "play.html", four lines high.
  const TPoint wrapped = TextExtent(font, "/home/player/Play/play.html", 60);
  // Explicit newlines give the same four lines without wrapping, so the height is checked without
  // assuming a line height.
  const TPoint lines = TextExtent(font, "/home/\nplayer/\nPlay/\nplay.html");
  // The extent is the widest line's 54 px, not the 60 allowed.
  EXPECT_EQ(wrapped.X, 9 * 6);
  EXPECT_EQ(wrapped.X, lines.X);
  EXPECT_EQ(wrapped.Y, lines.Y);
}

}  // namespace
}  // namespace velmora
