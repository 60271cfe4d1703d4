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
};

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
  form->DataWindow()->SetScreenPosition({2100, 340});
  Form4->SetScreenPosition({640, 900});
  Restart();  // the program's end keeps the places
  const WindowPlaces kept = ReadWindowPlaces(TIniFile(SettingsFilePath()));
  EXPECT_EQ(kept.Machine, (TPoint{1200, 300}));
  EXPECT_EQ(kept.Data, (TPoint{2100, 340}));
  EXPECT_EQ(kept.Menu, (TPoint{640, 900}));
  EXPECT_EQ(kept.DataOpen, true);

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
