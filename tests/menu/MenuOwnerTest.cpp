// The menu window alone, owned by a stand-in for the machine window: what the player does in
// the menu reaches the owner as requests, in the order the menu makes them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "machine/MachineState.h"
#include "menu/Members.h"
#include "menu/MenuOwner.h"
#include "menu/Unit4.h"
#include "platform/Bitmap.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/ShiftJis.h"
#include "support/Support.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Notes each request as a line of text instead of carrying it out, so a test can compare order and
// arguments in one vector. The two const queries leave no line. Members are indexed from 0 but
// written as slots from 1, so member 1 appears as "slot 2".
class StandInOwner : public MenuOwner {
 public:
  StandInOwner() : Strip(80, 1008) {}

  std::vector<std::string> Asked;
  bool MusicOn = true;
  TBitmap Strip;

  void PlayClick() override { Asked.push_back("click"); }
  void PlayRegistered() override { Asked.push_back("registered"); }
  bool MenuMusicOn() const override { return MusicOn; }
  // MusicOn is left as it is, so the menu goes on being told that the music is on.
  void SwitchMenuMusic() override { Asked.push_back("switch music"); }
  void PlayMenuMusic() override { Asked.push_back("menu music"); }
  void StopPeriodMusic() override { Asked.push_back("stop period music"); }
  void EndMenuMusic() override { Asked.push_back("end menu music"); }
  void PlayStartChime() override { Asked.push_back("chime"); }
  void EndStartChime() override { Asked.push_back("end chime"); }
  void StartPeriodFor(int member) override { Asked.push_back("start slot " + std::to_string(member + 1)); }
  void StartPracticeFor(int member, std::optional<std::int32_t> setting) override {
    // The setting also counts from 0 and is written from 1; no setting at all is written as
    // "hidden".
    Asked.push_back("practice slot " + std::to_string(member + 1) + " setting " +
                    (setting ? std::to_string(*setting + 1) : "hidden"));
  }
  void RegistrationDeleted(int member, const std::string& name) override {
    Asked.push_back("deleted slot " + std::to_string(member + 1) + " " + name);
  }
  const TBitmap& MiddleReelStrip() const override { return Strip; }
  void EndProgram() override { Asked.push_back("end program"); }

  // What the owner was asked since the last look.
  std::vector<std::string> TakeAsked() { return std::exchange(Asked, {}); }
};

class MenuOwnerTest : public test::HeadlessTest {
 protected:
  MenuOwnerTest() : iniPath((fs::path(userDataFolder) / SettingsFileName).string()) {
    fs::create_directories(userDataFolder);
    // Cleared before any menu is made, so each test starts from the same state whatever ran before
    // it.
    Machine = MachineState{};
    Members = {};
    SelectedMember = 0;
  }
  ~MenuOwnerTest() override {
    // The window is destroyed here, while Machine still has the test's values and the base fixture
    // still exists.
    menu.reset();
    Machine = MachineState{};
  }

  // The menu as the program creates it at start, over a settings file of these records.
  void Open(const std::string& records) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // TIniFile is given its path. Binary mode keeps the \r\n of the records as written.
    std::ofstream(iniPath, std::ios::binary) << Utf8ToSjis(records);
    settings = std::make_unique<TIniFile>(iniPath);
    menu = std::make_unique<TForm4>(nullptr, owner, *settings);
    app->ProcessMessages();
  }
  void Press(WORD key) {
    test::PushKeyDown(menu->WindowId(), key);
    // The message is handled before returning, so a test can look at the result straight after the
    // key.
    app->ProcessMessages();
  }
  void Type(const std::string& utf8) {
    test::PushText(menu->WindowId(), utf8);
    app->ProcessMessages();
  }

  const std::string iniPath;
  StandInOwner owner;
  std::unique_ptr<TIniFile> settings;
  // Declared after owner and settings, which it is given in Open, so that it is destroyed before
  // them.
  std::unique_ptr<TForm4> menu;
};

TEST_F(MenuOwnerTest, WhatThePlayerDoesReachesTheOwnerInOrder) {
  // Slot 1 has finished (2 coins), slot 2 may play, slot 3 is empty.
  Open("[Member1]\r\nName=Taro\r\nCoin=2\r\nSet=1\r\n[Member2]\r\nName=Jiro\r\nCoin=100\r\nSet=1\r\n");
  // Taking these requests also empties the list, which keeps them out of the first step.
  EXPECT_EQ(owner.TakeAsked(), (std::vector<std::string>{"click", "menu music"})) << "at creation";

  std::vector<int> answers;  // to the questions, in turn
  // Each question uses up the next answer, so a step has to supply one for each question it
  // raises. The check after the loop shows that none was left over.
  app->MessageBoxHook = [&](const MessageBoxRequest&) -> std::optional<int> {
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> asked;
  };
  // The steps share one menu and build on each other, so their order matters: two Downs lead from
  // slot 1 to the empty slot 3, the name is entered there, and one Up leads to slot 2, whose
  // period is started and then ended.
  const Step steps[] = {
      {"SPACE on a finished slot", [&] { Press(VK_SPACE); }, {}},
      {"Down twice", [&] { Press(VK_DOWN); Press(VK_DOWN); }, {"click", "click"}},
      {"a name entered", [&] { Type("花子"); Press(VK_RETURN); }, {"registered"}},
      {"the deletion asked and refused", [&] { answers = {IDNO}; Press(VK_DELETE); }, {"click"}},
      {"the end asked and refused", [&] { answers = {IDNO}; Press(VK_ESCAPE); }, {"click"}},
      {"the end asked and agreed", [&] { answers = {IDYES}; Press(VK_ESCAPE); }, {"click", "end program"}},
      {"the music's switch", [&] { menu->music.Click(); }, {"switch music"}},
      {"Up to slot 2 and SPACE", [&] { Press(VK_UP); Press(VK_SPACE); },
       {"click", "end menu music", "chime", "end chime", "start slot 2"}},
      {"the period's end", [&] { menu->SaveAndShowMenu(1, MachineWindowOptions{}); },
       {"stop period music", "click", "menu music"}},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(owner.TakeAsked(), step.asked) << step.what;
  }
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(Machine.Playing, 0) << "the owner starts the period, not the menu";
  // Counted from 0, so this is slot 2.
  EXPECT_EQ(SelectedMember, 1);
  EXPECT_TRUE(Members[2].Set);
  EXPECT_EQ(Members[1].Round, 1) << "the period's end is in slot 2's record";
}

TEST_F(MenuOwnerTest, ADeletedRegistrationIsToldWithItsNameOnlyWhenThePlayerAgrees) {
  Open("[Member1]\r\nName=Taro\r\nSet=1\r\n[Member2]\r\nName=Jiro\r\nSet=1\r\n");
  owner.TakeAsked();
  // The hook captures this by reference, so changing it later changes the reply to the next
  // question.
  int answer = IDNO;
  app->MessageBoxHook = [&](const MessageBoxRequest&) -> std::optional<int> { return answer; };
  Press(VK_DOWN);
  Press(VK_DELETE);
  // One click is for Down and one for the deletion's question; the refusal adds nothing.
  EXPECT_EQ(owner.TakeAsked(), (std::vector<std::string>{"click", "click"}));
  answer = IDYES;
  Press(VK_DELETE);
  // The request carries the name itself, since the slot's record is no longer set afterwards.
  EXPECT_EQ(owner.TakeAsked(), (std::vector<std::string>{"click", "deleted slot 2 Jiro"}));
  EXPECT_FALSE(Members[1].Set);
  EXPECT_TRUE(Members[0].Set);
}

TEST_F(MenuOwnerTest, StartingHidesTheMenuAfterTheChimesWait) {
  Open("[Member1]\r\nName=Taro\r\nCoin=100\r\nSet=1\r\n");
  const auto before = timeGetTime();
  Press(VK_SPACE);
  // The start runs within Press, so the time around it includes the wait. Only a lower bound is
  // checked, as a busy computer may take longer.
  EXPECT_GE(timeGetTime() - before, 750u);
  EXPECT_FALSE(menu->Visible());
  EXPECT_EQ(owner.Asked.back(), "start slot 1");
}

TEST_F(MenuOwnerTest, TheSymbolsBesideTheInstructionsComeFromTheOwnersStrip) {
  constexpr TColor Symbol3 = RGB(10, 200, 30), Symbol4 = RGB(220, 20, 90);
  TCanvas& strip = *owner.Strip.Canvas();
  strip.Brush.Color = Symbol3;
  // Cells on the strip are 80 wide and 48 high, so 192 to 240 is the cell at index 4 from 0, and
  // 240 to 288 the next. They are painted before Open, so the strip is ready when the menu first
  // draws.
  strip.FillRect(Rect(0, 192, 80, 240));
  strip.Brush.Color = Symbol4;
  strip.FillRect(Rect(0, 240, 80, 288));
  Open("");
  menu->FormPaint(menu.get());
  const TCanvas& face = *menu->Canvas();
  // The two points are the first and last pixel of an 80 by 48 cell: x 7 to 86 and y 10 to 57. The
  // second cell lies 400 further right.
  for (const TPoint p : {TPoint{7, 10}, TPoint{86, 57}}) EXPECT_EQ(face.Pixel(p.X, p.Y), Symbol3) << p.X << "," << p.Y;
  for (const TPoint p : {TPoint{407, 10}, TPoint{486, 57}}) EXPECT_EQ(face.Pixel(p.X, p.Y), Symbol4) << p.X << "," << p.Y;
  EXPECT_NE(face.Pixel(87, 57), Symbol3) << "the cell ends at x 87";
}

}  // namespace
}  // namespace velmora
