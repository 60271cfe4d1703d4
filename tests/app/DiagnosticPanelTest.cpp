// The diagnostic panel and the bonus announcement of practice periods, checked against the
// machine state game by game and against the stop decisions counted here on their own.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "MachineWindowFixture.h"
#include "machine/ReelState.h"
#include "platform/Display.h"
#include "platform/Keys.h"

namespace velmora::test {
namespace {

constexpr std::array<WORD, ReelCount> StopKeys = {'B', 'N', 'M'};

// The machine window with its stop decisions and levers watched from outside the panel.
class WatchedForm1 : public ScriptedForm1 {
 public:
  // Per stop-order case, named by its reels (P the one stopped, s standing, x spinning), how
  // often each slide was chosen, from the state before and after each decision.
  std::map<std::string, std::array<int, MaxSlide + 1>> Counted;
  std::array<int, ReelCount> Decided{};  // the slides of the game on the reels
  int BigDecisions = 0, JacDecisions = 0;
  std::function<void()> OnLever;  // after a lever that drew the game
  std::function<void()> BeforeLever;

  void StopNormal(MachineState& m, int reel) override {
    const std::string name = CaseName(m, reel);
    ScriptedForm1::StopNormal(m, reel);
    Count(m, reel, name);
  }
  void StopBig(MachineState& m, int reel) override {
    ++BigDecisions;
    const std::string name = CaseName(m, reel);
    TForm1::StopBig(m, reel);
    Count(m, reel, name);
  }
  void StopJac(MachineState& m) override {
    ++JacDecisions;
    std::array<std::string, ReelCount> names;
    std::array<bool, ReelCount> pending{};
    for (int r = 0; r < ReelCount; ++r) {
      pending[static_cast<std::size_t>(r)] = StopPending(m, r);
      names[static_cast<std::size_t>(r)] = CaseName(m, r);
    }
    TForm1::StopJac(m);
    for (int r = 0; r < ReelCount; ++r)
      if (pending[static_cast<std::size_t>(r)]) Count(m, r, names[static_cast<std::size_t>(r)]);
  }
  void PullLever() override {
    if (BeforeLever) BeforeLever();
    ScriptedForm1::PullLever();
    if (Machine.Playing == 1 && Machine.Judged == 0 && OnLever) OnLever();
  }

 private:
  static std::string CaseName(const MachineState& m, int reel) {
    std::string name;
    for (int r = 0; r < ReelCount; ++r) name += r == reel ? 'P' : Stands(m, r) ? 's' : 'x';
    return name;
  }
  void Count(const MachineState& m, int reel, const std::string& name) {
    const std::int32_t slide = m.SlipCount[static_cast<std::size_t>(reel)];
    ++Counted[name].at(static_cast<std::size_t>(slide));
    Decided[static_cast<std::size_t>(reel)] = slide;
  }
};

class DiagnosticPanelTest : public MachineWindowTest {
 protected:
  DiagnosticPanelTest() {
    form.reset();
    form = std::make_unique<WatchedForm1>();
    app->MainForm = form.get();
    Members[0] = TSetMember{};
    Members[0].Name = "Tester";
    Members[0].Set = true;
    SelectedMember = 0;
  }
  WatchedForm1& Watched() { return static_cast<WatchedForm1&>(*form); }
  const TDiagnosticPanel& Panel() { return form->Panel(); }

  void StartPractice(std::int32_t setting, std::uint32_t seed) {
    form->Show();
    Machine.Playing = 1;
    form->StartPractice(0, {setting});
    Machine.SeedRandom(seed);
    Machine.Credit = 9000;  // enough for every game the test plays
  }
  // One game by hand, the reels stopped in an order.
  void PlayGame(const std::array<int, ReelCount>& order) {
    Key(VK_SPACE);
    ASSERT_EQ(Machine.Judged, 0) << "the lever was taken";
    for (const int reel : order) {
      const auto r = static_cast<std::size_t>(reel);
      for (int i = 0; i < 2000 && Machine.ReelStopped[r] == 0 && Machine.StopPressed[r] == 0; ++i) {
        Key(StopKeys[r]);
        Frame();
      }
    }
    PlayUntilJudged();
  }
  std::string Caption(const std::unique_ptr<TLabel>& label) { return label->Caption(); }
};

// Every lever writes the flags the lottery drew and "-" for each slide; every decision writes
// the slide its stop control chose; the grid holds each case's slides counted on their own.
// Played by hand in all six stop orders, through ordinary, small-role and JAC games.
TEST_F(DiagnosticPanelTest, ThePanelShowsEachGamesFlagsAndSlidesAndTheCasesAsTheyWereDecided) {
  StartPractice(5, 20240601);
  WatchedForm1& w = Watched();
  int levers = 0;
  w.OnLever = [&] {
    ++levers;
    const MachineState& m = Machine;
    const std::array<Flag, TDiagnosticPanel::FlagCount> flags = {m.FlagBig,   m.FlagReg, m.FlagSingle, m.FlagCherry,
                                                                 m.FlagFruit, m.FlagJac, m.ChanceMode};
    for (std::size_t f = 0; f < flags.size(); ++f)
      EXPECT_EQ(Caption(Panel().FlagValues[f]), std::to_string(flags[f])) << TDiagnosticPanel::FlagCaptions[f];
    for (const auto& slide : Panel().SlideValues) EXPECT_EQ(slide->Caption(), "-");
  };
  w.OnJudge = [&] {
    for (int r = 0; r < ReelCount; ++r)
      EXPECT_EQ(Caption(Panel().SlideValues[static_cast<std::size_t>(r)]),
                std::to_string(w.Decided[static_cast<std::size_t>(r)]))
          << TDiagnosticPanel::SlideCaptions[static_cast<std::size_t>(r)];
    w.TForm1::JudgeResult();
  };
  const std::array<std::array<int, ReelCount>, 6> orders = {
      {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
  int games = 0;
  for (; games < 3000 && (games < 300 || w.JacDecisions == 0); ++games) {
    PlayGame(orders[static_cast<std::size_t>(games) % orders.size()]);
    if (HasFailure()) return;
  }
  EXPECT_EQ(levers, games);
  EXPECT_GT(w.BigDecisions, 0) << "the period played small-role games";
  EXPECT_GT(w.JacDecisions, 0) << "and JAC games";

  ASSERT_EQ(w.Counted.size(), static_cast<std::size_t>(StopOrderCaseCount)) << "every case came up";
  for (int c = 0; c < StopOrderCaseCount; ++c) {
    const auto i = static_cast<std::size_t>(c);
    const std::string name = Caption(Panel().CaseCaptions[i]);
    ASSERT_TRUE(w.Counted.count(name)) << name;
    for (int s = 0; s <= MaxSlide; ++s)
      EXPECT_EQ(Caption(Panel().CaseCounts[i][static_cast<std::size_t>(s)]),
                std::to_string(w.Counted[name][static_cast<std::size_t>(s)]))
          << name << " slide " << s;
  }

  // The next period counts from nothing.
  StartPractice(5, 1);
  for (const auto& row : Panel().CaseCounts)
    for (const auto& count : row) EXPECT_EQ(count->Caption(), "0");
}

// Only practice shows the panel: in a normal period its key and command do nothing and the
// commands are greyed; in practice P widens the window to it, the window button folds it, and
// a normal period after it starts without it.
TEST_F(DiagnosticPanelTest, ThePanelAndItsCommandsArePracticeOnly) {
  auto panelVisible = [&] { return Panel().FlagValues[0]->Visible() && Panel().CaseCounts[0][0]->Visible(); };
  struct Case {
    bool practice;
    bool enabled;
    int widthAfterP;
  };
  for (const Case c : {Case{false, false, FaceWidth}, Case{true, true, layout::PanelWindowWidth}}) {
    SCOPED_TRACE(c.practice ? "practice" : "normal");
    if (c.practice)
      StartPractice(2, 7);
    else
      StartPeriod();
    form->PopupMenu1.OnPopup(&form->PopupMenu1);
    EXPECT_EQ(form->panel.Enabled, c.enabled);
    EXPECT_EQ(form->announce.Enabled, c.enabled);
    Key('P');
    EXPECT_EQ(form->Width(), c.widthAfterP);
    EXPECT_EQ(form->PanelShown(), c.practice);
    EXPECT_EQ(panelVisible(), c.practice);
    form->announceClick(form.get());
    EXPECT_EQ(form->AnnounceOn(), c.practice);
    if (form->AnnounceOn()) form->announceClick(form.get());
  }
  // The window button folds the panel away, P brings it back.
  Key('V');
  EXPECT_FALSE(form->PanelShown());
  EXPECT_EQ(form->Width(), FaceWidth);
  Key('P');
  EXPECT_EQ(form->Width(), layout::PanelWindowWidth);
  // A normal period after it: the panel is neither shown nor drawn.
  StartPeriod();
  EXPECT_FALSE(form->PanelShown());
  EXPECT_FALSE(panelVisible());
  EXPECT_EQ(form->Width(), FaceWidth);
}

// On a screen that holds the machine at twice its size but not the widened window, the panel
// brings the scale down to one it fits at, and the scale keys go no higher while it shows.
TEST_F(DiagnosticPanelTest, ThePanelStepsTheScaleDownToOneTheScreenHoldsItAt) {
  SetUsableAreaForTesting(Rect(0, 0, 1280, 1024));
  form->SetDisplayScale(2);
  ASSERT_EQ(app->Scale(), 2);
  StartPractice(2, 7);
  Key('P');
  EXPECT_EQ(app->Scale(), 1);
  EXPECT_EQ(form->Width(), layout::PanelWindowWidth);
  form->SetDisplayScale(2);
  EXPECT_EQ(app->Scale(), 1) << "the widened window would not fit";
  Key('V');  // the panel folded away with the data panel: the machine fits at 2 again
  form->SetDisplayScale(2);
  EXPECT_EQ(app->Scale(), 2);
  SetUsableAreaForTesting(TRect{});
}

// The announcement sounds at a lever that draws a BIG, REG or single flag, only when switched
// on; its lamp is lit from there while the flag is pending. Off, the same games make no sound.
TEST_F(DiagnosticPanelTest, TheAnnouncementSoundsOnlyAtALeverThatDrawsABonusFlagWhenSwitchedOn) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "on" : "off");
    StartPractice(5, 4242);
    if (on != form->AnnounceOn()) form->announceClick(form.get());
    ASSERT_EQ(form->AnnounceOn(), on);
    WatchedForm1& w = Watched();
    BonusFlags before;
    std::size_t cuesBefore = 0;
    int drawn = 0, sounded = 0;
    w.BeforeLever = [&] {
      before = BonusFlagsOf(Machine);
      cuesBefore = w.Cues.size();
    };
    w.OnLever = [&] {
      const bool bonusDrawn = BonusFlagDrawn(before, BonusFlagsOf(Machine));
      drawn += bonusDrawn ? 1 : 0;
      bool played = false;
      for (std::size_t i = cuesBefore; i < w.Cues.size(); ++i)
        played = played || w.Cues[i] == "play " + std::to_string(SoundSin);
      sounded += played ? 1 : 0;
      EXPECT_EQ(played, on && bonusDrawn);
      const bool pending = Machine.FlagBig == 1 || Machine.FlagReg == 1 || Machine.FlagSingle == 1;
      if (on && bonusDrawn) EXPECT_TRUE(Panel().AnnounceLit());
      if (!on || !pending) EXPECT_FALSE(Panel().AnnounceLit());
    };
    Key('A');
    const int start = w.Judgements;
    for (int i = 0; i < 200000 && w.Judgements - start < 400; ++i) Frame();
    Key('A');
    PlayUntilJudged();
    w.BeforeLever = nullptr;
    w.OnLever = nullptr;
    EXPECT_GT(drawn, 0) << "the games drew bonus flags";
    EXPECT_EQ(sounded, on ? drawn : 0);
  }
}

}  // namespace
}  // namespace velmora::test
