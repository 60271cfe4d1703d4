// Where the windows go: a scale step keeps a window's centre where it was, and the menu, the
// machine and the data window come back where the player left them, with the data window
// open again, unless no connected display would show them there.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <memory>
#include <optional>

#include "app/DataWindow.h"
#include "app/MachineWindowFixture.h"
#include "app/WindowPlacement.h"
#include "menu/SettingsFile.h"
#include "menu/Unit4.h"
#include "platform/Display.h"
#include "platform/IniFile.h"

namespace velmora::test {
namespace {

TPoint CentreOf(const TForm& form) {
  const TPoint at = form.ScreenPosition();
  const int scale = CurrentScale();
  return {at.X + form.Width() * scale / 2, at.Y + form.Height() * scale / 2};
}

bool Apart(const TForm& a, const TForm& b) {
  const TRect p = BoxOf(a).Outer(), q = BoxOf(b).Outer();
  return p.Right <= q.Left || q.Right <= p.Left || p.Bottom <= q.Top || q.Bottom <= p.Top;
}

class WindowPlacesTest : public MachineWindowTest {
 protected:
  WindowPlacesTest() { SetUsableAreaForTesting(Rect(0, 0, 3840, 2160)); }
  ~WindowPlacesTest() override {
    Members = {};
    SelectedMember = 0;
  }
  // The program ends and starts again on the same settings file.
  void Restart() {
    form.reset();
    Machine = MachineState{};
    form = std::make_unique<ScriptedForm1>();
    app->MainForm = form.get();
  }
  TDataWindow& Data() { return *form->DataWindow(); }
  // The data window's left edge right of the machine's, or its right edge left of it, the
  // gap between, and the two tops level.
  bool BesideOnTheRight() {
    return Data().Left() == form->Left() + form->Width() + PairGap && Data().Top() == form->Top();
  }
  bool BesideOnTheLeft() { return Data().Left() + DataWidth + PairGap == form->Left() && Data().Top() == form->Top(); }
  // The program started for the first time on a screen, at a scale.
  void StartOn(const TRect& screen, int scale) {
    form.reset();
    std::filesystem::remove(SettingsFilePath());
    SetUsableAreaForTesting(screen);
    app->SetScale(scale);
    Restart();
  }
  // The machine dragged by its face, in the window's units.
  void Drag(int dx, int dy) {
    const int s = CurrentScale();
    PushMouseDown(form->WindowId(), 250 * s, 20 * s);
    PushMouseMove(form->WindowId(), (250 + dx) * s, (20 + dy) * s, true);
    PushMouseUp(form->WindowId(), (250 + dx) * s, (20 + dy) * s);
    app->ProcessMessages();
  }
};

TEST_F(WindowPlacesTest, TheDataWindowGoesBesideTheMachineAndFollowsItsDragsFoldsAndScaleSteps) {
  // 1920x1080 at 2x: the machine centred leaves neither side room for the data window.
  StartOn(Rect(0, 0, 1920, 1080), 2);
  StartPeriod();
  app->ProcessMessages();
  ASSERT_EQ(form->Left(), 238);
  Key('D');
  ASSERT_NE(form->DataWindow(), nullptr);
  EXPECT_EQ(form->Left(), 224) << "the pair moved together, as little as it had to";
  EXPECT_TRUE(BesideOnTheRight()) << Data().Left();
  EXPECT_EQ(Data().Left() + DataWidth, 960) << "whole on the screen";
  EXPECT_TRUE(form->DataWindowFollows());

  Drag(-50, 20);
  EXPECT_EQ(form->Left(), 174);
  EXPECT_EQ(form->Top(), 64);
  EXPECT_TRUE(BesideOnTheRight()) << "after a drag " << Data().Left() << "," << Data().Top();
  Key('V');
  ASSERT_EQ(form->Width(), NarrowWidth);
  EXPECT_TRUE(BesideOnTheRight()) << "folded " << Data().Left();
  Key('V');
  EXPECT_TRUE(BesideOnTheRight()) << "unfolded " << Data().Left();

  // Dragged to the right edge, the data window goes over to the left.
  Drag(290, 0);
  EXPECT_EQ(form->Left(), 464);
  EXPECT_TRUE(BesideOnTheLeft()) << Data().Left();
  // A scale step: the machine about its centre, the data window beside it again.
  form->SetDisplayScale(1);
  app->ProcessMessages();
  ASSERT_EQ(app->Scale(), 1);
  EXPECT_TRUE(BesideOnTheLeft()) << "at 1x " << form->Left() << " " << Data().Left();
  EXPECT_TRUE(Apart(*form, Data()));
}

TEST_F(WindowPlacesTest, MovedAwayByThePlayerItStaysWherePutUntilPutBackBesideTheMachine) {
  StartOn(Rect(0, 0, 1920, 1080), 1);
  StartPeriod();
  Key('D');
  ASSERT_TRUE(BesideOnTheRight());
  PushWindowMove(Data().WindowId(), {600, 250});
  app->ProcessMessages();
  EXPECT_FALSE(form->DataWindowFollows());
  Drag(-40, 30);
  Key('V');
  form->SetDisplayScale(2);
  app->ProcessMessages();
  form->SetDisplayScale(1);
  app->ProcessMessages();
  EXPECT_EQ(Data().ScreenPosition(), (TPoint{600, 250})) << "it stays where the player put it";
  Key('D');
  Key('D');
  EXPECT_EQ(Data().ScreenPosition(), (TPoint{600, 250})) << "and opens there again";

  // Let go near its place beside the machine, it follows again, on that side.
  PushWindowMove(Data().WindowId(), {form->Left() - PairGap - DataWidth - 9, form->Top() + 7});
  app->ProcessMessages();
  EXPECT_TRUE(form->DataWindowFollows());
  Key('V');
  EXPECT_TRUE(BesideOnTheLeft()) << Data().Left() << "," << Data().Top();
  Drag(25, -15);
  EXPECT_TRUE(BesideOnTheLeft());
}

TEST_F(WindowPlacesTest, TheWindowSystemTellingOfTheProgramsOwnPlacingIsNoMoveOfThePlayers) {
  StartOn(Rect(0, 0, 1920, 1080), 1);
  StartPeriod();
  Key('D');
  ASSERT_TRUE(BesideOnTheRight());
  // A window manager tells of the data window's last place while the machine is being dragged on.
  PushMouseDown(form->WindowId(), 250, 20);
  PushMouseMove(form->WindowId(), 190, 50, true);
  PushWindowMove(Data().WindowId(), Data().ScreenPosition());
  PushMouseMove(form->WindowId(), 130, 80, true);
  PushMouseUp(form->WindowId(), 130, 80);
  app->ProcessMessages();
  EXPECT_TRUE(form->DataWindowFollows());
  EXPECT_TRUE(BesideOnTheRight()) << Data().Left() << "," << Data().Top();
}

TEST_F(WindowPlacesTest, ADataWindowThatFollowsComesBackBesideTheMachineWhereverItWasLeft) {
  // As a version that kept only the place wrote the file.
  {
    TIniFile ini(SettingsFilePath());
    ini.WriteInteger("Display", "MachineLeft", 300);
    ini.WriteInteger("Display", "MachineTop", 200);
    ini.WriteInteger("Display", "DataLeft", 760);
    ini.WriteInteger("Display", "DataTop", 220);
    ini.WriteBool("Display", "DataOpen", true);
    ini.UpdateFile();
  }
  Restart();
  StartPeriod();
  app->ProcessMessages();
  ASSERT_NE(form->DataWindow(), nullptr);
  EXPECT_EQ(form->ScreenPosition(), (TPoint{300, 200}));
  EXPECT_TRUE(BesideOnTheRight()) << Data().Left() << "," << Data().Top();
  Restart();
  EXPECT_EQ(ReadWindowPlaces(TIniFile(SettingsFilePath())).DataFollows, true);
}

TEST_F(WindowPlacesTest, AtAPeriodsEndTheMenuLeavesTheDataWindowUncovered) {
  // 1920x1080 at 2x: the menu centred would cover the data window's left edge, and with it
  // the true setting shown there once the period has ended.
  StartOn(Rect(0, 0, 1920, 1080), 2);
  StartPeriod();
  Key('D');
  ASSERT_TRUE(BesideOnTheRight());
  const TPoint data = Data().ScreenPosition();
  ASSERT_FALSE(Apart(*Form4, Data())) << "the menu would cover it";
  const int menuTop = Form4->Top();
  app->MessageBoxHook = [](const MessageBoxRequest&) -> std::optional<int> { return IDYES; };
  Key(VK_ESCAPE);
  ASSERT_EQ(Machine.Playing, 0);
  ASSERT_TRUE(Form4->Visible());
  EXPECT_TRUE(Data().Visible());
  EXPECT_EQ(Data().ScreenPosition(), data) << "the data window stays";
  EXPECT_TRUE(Apart(*Form4, Data())) << "menu " << Form4->Left() << ".." << Form4->Left() + Form4->Width();
  EXPECT_EQ(Form4->Left() + Form4->Width() + PairGap, Data().Left()) << "moved no further than it had to";
  EXPECT_EQ(Form4->Top(), menuTop);
  // Apart already, it stays where it is.
  Form4->SetBounds(20, 20);
  StartPeriod();
  Key(VK_ESCAPE);
  EXPECT_EQ(Form4->ScreenPosition(), (TPoint{40, 40}));
}

TEST_F(WindowPlacesTest, AScaleStepKeepsEachWindowsCentreWhereItWas) {
  StartPeriod();
  // Both centred near the middle of the screen, where they fit at every scale.
  form->SetScreenPosition({1900 - 242, 1080 - 226});
  Form4->SetScreenPosition({1900 - 246, 1080 - 152});  // hidden while the period runs: the same
  const TPoint machine = CentreOf(*form), menu = CentreOf(*Form4);
  auto near = [](TPoint a, TPoint b, int within) { return std::abs(a.X - b.X) <= within && std::abs(a.Y - b.Y) <= within; };
  for (const int scale : {2, 4, 3, 1, 3, 2}) {
    app->SetScale(scale);
    // Within the scale's rounding: a window's position is kept at a multiple of it.
    EXPECT_TRUE(near(CentreOf(*form), machine, scale)) << scale << "x: " << CentreOf(*form).X << "," << CentreOf(*form).Y;
    EXPECT_TRUE(near(CentreOf(*Form4), menu, scale)) << scale << "x: " << CentreOf(*Form4).X << "," << CentreOf(*Form4).Y;
  }
  app->SetScale(1);
  EXPECT_EQ(form->ScreenPosition(), (TPoint{1900 - 242, 1080 - 226})) << "steps back and forth do not drift";
  EXPECT_EQ(Form4->ScreenPosition(), (TPoint{1900 - 246, 1080 - 152}));
  // Near the screen's edge it grows about its centre, then is kept on the screen.
  form->SetScreenPosition({3840 - 484 - 10, 20});
  app->SetScale(2);
  EXPECT_EQ(form->ScreenPosition(), (TPoint{3840 - 968, 0}));
}

TEST_F(WindowPlacesTest, TheWindowsComeBackWhereThePlayerLeftThemWithTheDataWindowOpen) {
  StartPeriod();
  Key('D');
  ASSERT_NE(form->DataWindow(), nullptr);
  form->SetScreenPosition({1200, 300});
  PushWindowMove(form->DataWindow()->WindowId(), {2100, 340});  // the player put it there
  app->ProcessMessages();
  Form4->SetScreenPosition({640, 900});
  Restart();  // the program's end keeps the places
  const WindowPlaces kept = ReadWindowPlaces(TIniFile(SettingsFilePath()));
  EXPECT_EQ(kept.Machine, (TPoint{1200, 300}));
  EXPECT_EQ(kept.Data, (TPoint{2100, 340}));
  EXPECT_EQ(kept.Menu, (TPoint{640, 900}));
  EXPECT_EQ(kept.DataOpen, true);
  EXPECT_EQ(kept.DataFollows, false) << "moved away from the machine by the player";

  EXPECT_EQ(Form4->ScreenPosition(), (TPoint{640, 900})) << "the menu, the first window shown";
  StartPeriod();
  app->ProcessMessages();  // the first pass of the period's frame loop
  EXPECT_EQ(form->ScreenPosition(), (TPoint{1200, 300}));
  ASSERT_NE(form->DataWindow(), nullptr) << "open again at the first period";
  EXPECT_TRUE(form->DataWindow()->Visible());
  EXPECT_EQ(form->DataWindow()->ScreenPosition(), (TPoint{2100, 340}));

  // Closed at the end: it stays closed at the next start.
  Key('D');
  Restart();
  StartPeriod();
  app->ProcessMessages();
  EXPECT_EQ(form->DataWindow(), nullptr);
}

TEST_F(WindowPlacesTest, APlaceNoConnectedDisplayShowsIsNotTaken) {
  // The places of a run on a larger screen, or on a second display since unplugged.
  {
    TIniFile ini(SettingsFilePath());
    ini.WriteInteger("Display", "MenuLeft", 5000);
    ini.WriteInteger("Display", "MenuTop", 100);
    ini.WriteInteger("Display", "MachineLeft", -2000);
    ini.WriteInteger("Display", "MachineTop", 40);
    ini.WriteInteger("Display", "DataLeft", 100);
    ini.WriteInteger("Display", "DataTop", 3000);
    ini.WriteBool("Display", "DataOpen", true);
    ini.UpdateFile();
  }
  SetUsableAreaForTesting(Rect(0, 0, 1920, 1080));
  Restart();
  const TRect screen = Rect(0, 0, 1920, 1080);
  auto onScreen = [&](const TForm& f) {
    const TPoint at = f.ScreenPosition();
    return at.X >= screen.Left && at.Y >= screen.Top && at.X + f.Width() <= screen.Right &&
           at.Y + f.Height() <= screen.Bottom;
  };
  EXPECT_TRUE(onScreen(*Form4)) << Form4->ScreenPosition().X;
  StartPeriod();
  app->ProcessMessages();
  EXPECT_TRUE(onScreen(*form)) << form->ScreenPosition().X;
  ASSERT_NE(form->DataWindow(), nullptr);
  EXPECT_TRUE(onScreen(*form->DataWindow()));
  EXPECT_GE(form->DataWindow()->Left(), form->Left() + FaceWidth) << "beside the machine instead";
}

TEST_F(WindowPlacesTest, APlaceNearTheEndsOfTheIntegersIsNoPlaceAndTheWindowGoesWhereItWouldAtFirst) {
  SetUsableAreaForTesting(Rect(0, 0, 1920, 1080));
  const char* const keys[3][2] = {{"MenuLeft", "MenuTop"}, {"MachineLeft", "MachineTop"}, {"DataLeft", "DataTop"}};
  const std::array<TPoint, 3> kept = {TPoint{100, 120}, TPoint{700, 140}, TPoint{1300, 160}};
  const char* const farOut[] = {"2147483000", "2147483647", "0x7FFFFFFF", "-2147483000", "-2147483647", "0x80000001"};
  // A run on the places the file holds: where the menu, the machine and the data window went.
  auto run = [&](const std::function<void(TIniFile&)>& places) {
    form.reset();  // the run before ends first, keeping its own places
    std::filesystem::remove(SettingsFilePath());
    TIniFile ini(SettingsFilePath());
    places(ini);
    ini.WriteBool("Display", "DataOpen", true);
    ini.WriteBool("Display", "DataFollows", false);  // the data window's place is the player's
    ini.UpdateFile();
    Restart();
    StartPeriod();
    if (!form->DataWindow()) return std::array<TPoint, 3>{};
    return std::array<TPoint, 3>{Form4->ScreenPosition(), form->ScreenPosition(), form->DataWindow()->ScreenPosition()};
  };
  // The places kept, one window's given as the value or left out.
  auto places = [&](int window, int axis, const char* value) {
    return [=, &keys, &kept](TIniFile& ini) {
      for (int w = 0; w < 3; ++w) {
        if (w == window && !value) continue;
        ini.WriteInteger("Display", keys[w][0], kept[static_cast<std::size_t>(w)].X);
        ini.WriteInteger("Display", keys[w][1], kept[static_cast<std::size_t>(w)].Y);
      }
      if (value) ini.WriteString("Display", keys[window][axis], value);
    };
  };
  for (const int scale : {1, 2}) {
    app->SetScale(scale);
    for (int window = 0; window < 3; ++window) {
      // Where the windows go when this one has no place kept: as at a first start.
      const std::array<TPoint, 3> absent = run(places(window, 0, nullptr));
      ASSERT_NE(absent[static_cast<std::size_t>(window)], kept[static_cast<std::size_t>(window)]);
      for (int axis = 0; axis < 2; ++axis)
        for (const char* value : farOut) {
          SCOPED_TRACE(std::to_string(scale) + "x, " + keys[window][axis] + "=" + value);
          const std::array<TPoint, 3> at = run(places(window, axis, value));
          for (std::size_t w = 0; w < 3; ++w) EXPECT_EQ(at[w], absent[w]) << keys[w][0];
        }
    }
  }
}

}  // namespace
}  // namespace velmora::test
