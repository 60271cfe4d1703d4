/*
 * Checks how a label breaks its caption into lines, comparing the list of lines and painting
 * nothing. A fixed-width font makes the expected breaks a matter of arithmetic on the label's
 * width. One test goes through the breaking rules, the other changes one input after another on
 * the same label to show that no stale lines are returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Form.h"
#include "platform/Label.h"
#include "support/Support.h"

namespace velmora {
namespace {

using Lines = std::vector<std::string>;

class LabelTest : public test::HeadlessTest {
 protected:
  LabelTest() : form(nullptr, 400, 200, TBorderStyle::bsSingle), label(&form, 0, 0, 0, 40) {
    label.SetFont(TFont{FontFace::Fixed, 12, clBlack});  // fixed: a full-width character is 12 px
    label.SetWordWrap(true);
  }

  TForm form;
  TLabel label;
};

TEST_F(LabelTest, WordWrapBreaksWhereALineIsFull) {
  struct Case {
    const char* name;
    std::string caption;
    int width;
    Lines expected;
  };
  // At 12 px a full-width character, 60 px hold five, and a closing mark may hang past that as a
  // sixth. Latin characters take half as much, so 42 px hold seven: "ab cd" fits, "ab cd efgh"
  // does not.
  const Case cases[] = {
      {"Japanese breaks between characters", "あいうえおかき", 60, {"あいうえお", "かき"}},
      {"a closing mark stays on its line", "あいうえお。かき", 60, {"あいうえお。", "かき"}},
      {"Latin breaks at the last space, which starts no line", "ab cd efgh", 42, {"ab cd", "efgh"}},
      {"a newline always breaks", "あ\nい", 60, {"あ", "い"}},
      {"closing marks in a row stay on the full line", "あいうえお。」かき", 60, {"あいうえお。」", "かき"}},
      {"a word longer than the line breaks inside it", "a bcdefghij", 42, {"a", "bcdefgh", "ij"}},
      {"lines of many characters", std::string(100, 'x'), 240, {std::string(40, 'x'), std::string(40, 'x'), std::string(20, 'x')}},
      {"words carried over on lines of many characters", "the quick brown fox jumps over the lazy dog", 120,
       {"the quick brown fox", "jumps over the lazy", "dog"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    label.Width = c.width;
    label.SetCaption(c.caption);
    EXPECT_EQ(label.Lines(), c.expected);
  }
}

// The broken lines are kept between paints, so every change they depend on must renew them.
TEST_F(LabelTest, LinesFollowEveryChangeOfCaptionWidthFontAndWrap) {
  label.Width = 60;
  label.SetCaption("あいうえおかき");
  ASSERT_EQ(label.Lines(), (Lines{"あいうえお", "かき"}));

  // Only the width changes here, by plain assignment, and 36 px now hold three characters.
  label.Width = 36;
  EXPECT_EQ(label.Lines(), (Lines{"あいう", "えおか", "き"}));

  // At 24 px a second character no longer fits in 36 px, so each of the seven gets its own line.
  label.SetFont(TFont{FontFace::Fixed, 24, clBlack});
  EXPECT_EQ(label.Lines().size(), 7u);

  label.SetWordWrap(false);
  EXPECT_EQ(label.Lines(), (Lines{"あいうえおかき"}));

  label.SetWordWrap(true);
  label.SetCaption("あい");
  EXPECT_EQ(label.Lines(), (Lines{"あ", "い"}));
}

}  // namespace
}  // namespace velmora
