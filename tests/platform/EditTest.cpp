/*
 * Drives a text field the way a player would: input events are pushed at the form's window, the
 * application dispatches them, and the field's text, caret, composition or focus is read back. The
 * tests share one fixture with a shown form and a focused field limited to 17 bytes. Nothing
 * changes in the field until the messages are processed, so each helper pushes and pumps in one
 * go.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/Edit.h"
#include "platform/Form.h"
#include "support/Support.h"

namespace velmora {
namespace {

class EditTest : public test::HeadlessTest {
 protected:
  EditTest() : form(nullptr, 200, 60, TBorderStyle::bsSingle), edit(&form, 10, 10, 137, 22) {
    edit.SetMaxLength(17);
    edit.SetFocus();
    form.Show();
  }

  void Type(const std::string& utf8) {
    test::PushText(form.WindowId(), utf8);
    app->ProcessMessages();
  }
  void Press(WORD key) {
    test::PushKeyDown(form.WindowId(), key);
    app->ProcessMessages();
  }

  TForm form;
  TEdit edit;
};

TEST_F(EditTest, MaxLengthCountsShiftJisBytes) {
  struct Case {
    const char* name;
    std::vector<std::string> typed;  // one text input event each
    const char* expected;
  };
  // The limit of 17 is odd on purpose for two-byte text: eight full-width characters take 16 bytes
  // and the ninth would need 18, so it is refused. In the mixed case the bytes run 5, 9, 10, 12,
  // 14, 16, 17, and "d" finds no room.
  const Case cases[] = {
      {"ASCII counts one", {"ABCDEFGHIJKLMNOPQR"}, "ABCDEFGHIJKLMNOPQ"},
      {"kanji and kana count two", {"山田太郎のプレーヤー"}, "山田太郎のプレー"},
      {"a two-byte character does not fit in the last byte", {"ABCDEFGHIJKLMNOP", "あ"}, "ABCDEFGHIJKLMNOP"},
      {"half-width kana count one", {"ABCDEFGHIJKLMNOP", "ｱ", "B"}, "ABCDEFGHIJKLMNOPｱ"},
      {"mixed up to exactly 17", {"ﾍﾞﾙﾓﾗ", "北海", "x", "yz", "ab", "日", "c", "d"}, "ﾍﾞﾙﾓﾗ北海xyzab日c"},
      {"characters Shift-JIS cannot store are dropped", {"A\U0001F600B"}, "AB"},
  };
  for (const Case& c : cases) {
    // All cases type into the same field, so the text of the last case must go first or it would
    // use up the limit.
    edit.SetText("");
    for (const std::string& text : c.typed) Type(text);
    EXPECT_EQ(edit.Text(), c.expected) << c.name;
  }
}

TEST_F(EditTest, EveryTypedCharacterAndEnterAndEscapePassOnKeyPress) {
  std::vector<char32_t> seen;
  edit.OnKeyPress = [&](TObject* sender, char32_t& key) {
    EXPECT_EQ(sender, &edit);
    seen.push_back(key);
    if (key == U'x') key = 0;  // swallowed: never reaches the text
  };
  Type("a日x");
  Press(VK_RETURN);
  Press(VK_ESCAPE);
  Press(VK_BACK);
  EXPECT_EQ(seen, (std::vector<char32_t>{U'a', U'日', U'x', 13, 27, 8}));
  // Swallowing x leaves "a日", Enter and Escape add no text, and Backspace then takes 日 away.
  EXPECT_EQ(edit.Text(), "a");
}

TEST_F(EditTest, TypedTextEditsAtTheCaretAndReplacesASelection) {
  Type("abc日本");
  EXPECT_EQ(edit.Text(), "abc日本");
  // The caret stands at 5 after typing. Two steps left put it at 3, so Backspace removes c and
  // leaves it at 2, where Delete removes 日 and Z goes in.
  Press(VK_LEFT);
  Press(VK_LEFT);
  Press(VK_BACK);
  EXPECT_EQ(edit.Text(), "ab日本");
  Press(VK_DELETE);
  EXPECT_EQ(edit.Text(), "ab本");
  Type("Z");
  EXPECT_EQ(edit.Text(), "abZ本");
  edit.SelectAll();
  Type("名前");
  EXPECT_EQ(edit.Text(), "名前");
  // The caret counts characters: 名前 gives 2, though it is six bytes in UTF-8.
  EXPECT_EQ(edit.CaretPosition(), 2);
}

TEST_F(EditTest, TheImeCompositionShowsUntilItIsCommitted) {
  Type("A");
  SDL_Event e{};
  e.type = SDL_TEXTEDITING;
  e.edit.windowID = form.WindowId();
  SDL_strlcpy(e.edit.text, "やまだ", sizeof(e.edit.text));
  e.edit.start = 3;
  SDL_PushEvent(&e);
  app->ProcessMessages();
  EXPECT_EQ(edit.Composition(), "やまだ");
  EXPECT_EQ(edit.Text(), "A");
  Type("山田");
  EXPECT_EQ(edit.Composition(), "");
  EXPECT_EQ(edit.Text(), "A山田");
}

TEST_F(EditTest, TheKeyboardGoesWithTheFocusAndAHiddenFieldLosesIt) {
  TEdit other(&form, 10, 34, 137, 22);
  EXPECT_TRUE(edit.Focused());
  other.SetFocus();
  EXPECT_FALSE(edit.Focused());
  EXPECT_TRUE(other.Focused());
  Type("b");
  EXPECT_EQ(other.Text(), "b");
  EXPECT_EQ(edit.Text(), "");
  other.Hide();
  EXPECT_FALSE(other.Focused());
  EXPECT_EQ(form.FocusedControl(), nullptr);
  Type("c");  // nobody has the keyboard
  EXPECT_EQ(other.Text(), "b");
  form.Hide();
  // Focus asked for while the form is hidden is remembered and takes effect at the next Show.
  edit.SetFocus();
  EXPECT_FALSE(edit.Focused());  // only a shown window's field holds the keyboard
  form.Show();
  EXPECT_TRUE(edit.Focused());
}

}  // namespace
}  // namespace velmora
