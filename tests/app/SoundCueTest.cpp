/*
 * Drives the machine window with key presses and menu clicks and compares the sound cues it
 * records, as text such as "play 10" or "stop 3", with the exact list expected. The cues pile up
 * in the form, so a test empties them with Take before the step it measures and reads them with
 * Take after it. Two tests look at the sound buffers themselves instead, once without sound files
 * and once with them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/MachineWindowFixture.h"
#include "menu/Unit4.h"
#include "platform/FakeAudioDevice.h"
#include "platform/Folders.h"
#include "sound/DSBuffer.h"

namespace velmora::test {
namespace {

using Cues = std::vector<std::string>;

class SoundCueTest : public MachineWindowTest {
 protected:
  // A period is running before each test body, and cues from its start stay in the list until the
  // first Take.
  SoundCueTest() { StartPeriod(); }
  // Reading also empties the list, so two calls in a row give the cues between them and then
  // nothing.
  Cues Take() {
    Cues taken = form->Cues;
    form->Cues.clear();
    return taken;
  }
  // Sets the state of a game in mid-spin by hand: no reel stopped, no stop pressed, not judged
  // yet.
  void SpinningGame() {
    Machine.ReelStopped = {0, 0, 0};
    Machine.StopPressed = {0, 0, 0};
    Machine.Judged = 0;
    Machine.SpinFrames = 20;
  }
};

TEST_F(SoundCueTest, WithEverySoundFileMissingTheMachineStartsSilentlyAndWithoutAMessage) {
  // The tests run where no sound file lies; the fixture fails the test on any message box.
  for (int n = 1; n <= 13; ++n) EXPECT_FALSE(form->DSBuffer(n).Initialized()) << n;
  Key(VK_SPACE);
  PlayUntilJudged(100);
  EXPECT_EQ(Machine.PlayCount, 1);
}

TEST_F(SoundCueTest, SoundFilesFromTheDataFolderAreSetUpAtStartWhateverTheCurrentFolder) {
  namespace fs = std::filesystem;
  const fs::path sounds = fs::path(programFolder) / "share";
  fs::create_directories(sounds);
  for (const auto& f : fs::directory_iterator(fs::path(VELMORA_SOURCE_DIR) / "resources"))
    if (f.path().extension() == ".wav") fs::copy_file(f.path(), sounds / f.path().filename());
  // Must come before the new form is made, as the buffers are expected to be ready once it is
  // constructed.
  SetFolders(programFolder, sounds.string() + "/", userDataFolder);  // the current folder stays elsewhere
  // The old form goes first; assigning the new one directly would construct it while the old one
  // still lived.
  form.reset();
  form = std::make_unique<ScriptedForm1>();
  for (int n = 1; n <= 13; ++n) {
    EXPECT_TRUE(form->DSBuffer(n).Initialized()) << n;
    EXPECT_EQ(form->DSBuffer(n).Loop(), n == 2 || n == 3 || n == 4 || n == 6) << n;
  }
  EXPECT_EQ(audio->LiveDevices(), 1);
  form.reset();
  EXPECT_EQ(audio->LiveDevices(), 0) << "released at the end";
}

TEST_F(SoundCueTest, StopKeysAndTogglesSoundOnlyWhenSoundIsOn) {
  SpinningGame();
  Take();
  Key('B');
  EXPECT_EQ(Take(), (Cues{"play 10"}));
  Machine.SoundOn = 0;
  // The B press used up a stop, so the spin is set afresh for N.
  SpinningGame();
  Key('N');
  Key('A');
  Key('S');
  PushKeyDown(form->WindowId(), 'V');
  app->ProcessMessages();
  EXPECT_EQ(Take(), Cues{});
}

TEST_F(SoundCueTest, EscapeClicksEvenWithSoundOff) {
  Machine.SoundOn = 0;
  Take();
  app->MessageBoxHook = [](const MessageBoxRequest& r) -> std::optional<int> {
    EXPECT_EQ(r.Text, "メニューへ戻ります。よろしいですか？");
    EXPECT_EQ(r.Caption, "確認");
    return IDNO;
  };
  Key(VK_ESCAPE);
  EXPECT_EQ(Take(), (Cues{"play 9"}));
  EXPECT_EQ(Machine.Playing, 1) << "No keeps the period running";
}

TEST_F(SoundCueTest, SwitchingSoundOffAndOnDuringABig) {
  Machine.BonusKind = BonusBig;
  Machine.BigGame = 1;
  Take();
  form->soundClick(form.get());
  Cues stops;
  // The comparison covers order too: "stop 1" up to "stop 13", with nothing between.
  for (int n = 1; n <= 13; ++n) stops.push_back("stop " + std::to_string(n));
  EXPECT_EQ(Take(), stops);
  EXPECT_FALSE(form->sound.Checked);
  form->soundClick(form.get());
  EXPECT_EQ(Take(), (Cues{"play 2"}));
  Machine.BigGame = 0;
  Machine.JacGame = 1;
  // Switches off again; the stops this gives are thrown away, so the next Take holds only what
  // switching on starts.
  form->soundClick(form.get());
  Take();
  form->soundClick(form.get());
  EXPECT_EQ(Take(), (Cues{"play 4"}));
  Machine.BonusKind = BonusNone;
  Machine.JacGame = 0;
  form->soundClick(form.get());
  Take();
  form->soundClick(form.get());
  EXPECT_EQ(Take(), Cues{}) << "no bonus: nothing until the next cue";
}

// The machine's menu has the menu music's switch too, beside its own sound's; it leaves the
// machine's sounds alone and keeps the menu silent when the period ends.
TEST_F(SoundCueTest, TheMachinesMenuSilencesTheMenuMusicForTheReturnToTheMenu) {
  EXPECT_EQ(form->menumusic.Caption, "メニューの音楽を鳴らす");
  const auto& items = form->PopupMenu1.Items;
  const auto at = std::find(items.begin(), items.end(), &form->menumusic);
  ASSERT_NE(at, items.end());
  EXPECT_EQ(*(at - 1), &form->sound);
  EXPECT_TRUE(form->menumusic.Checked);
  Take();
  form->menumusic.Click();
  EXPECT_FALSE(form->menumusic.Checked);
  EXPECT_FALSE(Form4->music.Checked) << "one switch, shown in both menus";
  EXPECT_EQ(Take(), Cues{});
  app->MessageBoxHook = [](const MessageBoxRequest&) -> std::optional<int> { return IDYES; };
  Key(VK_ESCAPE);
  ASSERT_EQ(Machine.Playing, 0);
  // Taken once and kept, because both counts need the same list and a second Take would be empty.
  const Cues back = Take();
  EXPECT_EQ(std::count(back.begin(), back.end(), "play 1"), 1) << "the machine's closing jingle";
  EXPECT_EQ(std::count(back.begin(), back.end(), "play 3"), 0) << "no menu music";
}

TEST_F(SoundCueTest, LeverAndBetCues) {
  Take();
  Key(VK_SPACE);
  // One press gives all four cues, 12 three times and then 11.
  EXPECT_EQ(Take(), (Cues{"play 12", "play 12", "play 12", "play 11"}));
}

}  // namespace
}  // namespace velmora::test
