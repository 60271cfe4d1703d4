// The machine window keeps each of its periods in the history database beside the records.
#if VELMORA_HISTORY

#include <gtest/gtest.h>

#include <filesystem>

#include "app/MachineWindowFixture.h"
#include "history/HistoryStore.h"
#include "menu/Unit4.h"
#include "support/Files.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

// Plays whole periods at the window and reads them back from the store the form writes to. Answer
// has to be called before whatever brings up a message box, since the hook is what replies to it.
class HistoryWindowTest : public MachineWindowTest {
 protected:
  // The answer holds for each later box until another call replaces it, while asked goes on
  // gathering the texts.
  void Answer(int answer) {
    app->MessageBoxHook = [this, answer](const MessageBoxRequest& r) -> std::optional<int> {
      asked.push_back(r.Text);
      return answer;
    };
  }
  // Auto play for some games, then ESC and yes: the period back at the menu.
  void PlayAndEnd(int games) {
    Machine.FrameWait = 0;
    // Judgements runs on for as long as the form lives, so a second period in the same test has to
    // count from here.
    const int start = form->Judgements;
    Key('A');
    for (int i = 0; i < 200000 && form->Judgements - start < games && Machine.Playing == 1; ++i) {
      Frame();
      // Each frame's wait wrote the game it judged: a kill now loses none of them.
      if (i % 97 == 0)
        ASSERT_EQ(Store().Periods(Tester).back().Figures.Games, static_cast<std::int64_t>(form->PeriodTally().LeverPulls));
    }
    // The key toggles, so this second press ends auto play. A game with stops still unpressed may
    // stay unjudged through these frames, and ESC then cuts it short.
    Key('A');
    for (int i = 0; i < 2000 && Machine.Judged == 0; ++i) Frame();
    Answer(IDYES);
    Key(VK_ESCAPE);
    for (int i = 0; i < 100000 && Machine.Playing == 1; ++i) Frame();
    ASSERT_EQ(Machine.Playing, 0);
  }
  const HistoryStore& Store() {
    const HistoryStore* store = form->History()->Store();
    EXPECT_NE(store, nullptr);
    return *store;
  }
  // Slot and name must match what StartPeriod registers, or the store is asked about another
  // player.
  const HistoryPlayer Tester{0, "Tester"};
  std::vector<std::string> asked;
};

TEST_F(HistoryWindowTest, EachPeriodIsKeptWithItsGamesSettingAndPracticeMark) {
  StartPeriod(777);
  PlayAndEnd(200);
  // Tally, credit and setting are copied before the practice period starts, because the form and
  // Machine carry that period from then on.
  const GameTally tally = form->PeriodTally();  // a game cut short by the end counts its bet
  const auto games = static_cast<std::int64_t>(tally.LeverPulls);
  ASSERT_GE(games, 200);
  const std::int32_t credit = Machine.Credit, setting = Machine.Setting;

  form->Show();
  Machine.Playing = 1;
  // Settings count from 0, so 4 is the fifth one.
  form->StartPractice(0, {std::int32_t{4}});
  PlayAndEnd(50);

  const std::vector<PeriodEntry> periods = Store().Periods(Tester);
  ASSERT_EQ(periods.size(), 2u);
  const PeriodEntry& play = periods[0];
  EXPECT_FALSE(play.Practice);
  EXPECT_EQ(play.Setting, setting);
  EXPECT_TRUE(play.EndedAt.has_value());
  EXPECT_EQ(play.Figures.Games, games);
  // The difference is against the starting coins: ending with 800 gives 800 - 777 = 23.
  EXPECT_EQ(play.Figures.FinalDiff, credit - 777) << "the coins the period won or lost";
  EXPECT_EQ(play.Figures.CoinsIn, static_cast<std::int64_t>(tally.CoinsIn));
  EXPECT_EQ(play.Figures.Bigs + play.Figures.Regs, static_cast<std::int64_t>(tally.Bigs + tally.Regs));
  EXPECT_EQ(Store().Slump(play.Id).size(), static_cast<std::size_t>(games));
  EXPECT_TRUE(periods[1].Practice);
  EXPECT_EQ(periods[1].Setting, 4);
  EXPECT_GE(periods[1].Figures.Games, 50);
}

TEST_F(HistoryWindowTest, DeletingTheRegistrationDeletesThePlayersHistory) {
  StartPeriod(777);
  PlayAndEnd(20);
  ASSERT_EQ(Store().Periods(Tester).size(), 1u);
  // No comes first, so that the same period is there to be deleted by the yes.
  Answer(IDNO);
  Form4->DeleteMember();
  EXPECT_EQ(Store().Periods(Tester).size(), 1u) << "kept when the player says no";
  Answer(IDYES);
  Form4->DeleteMember();
  EXPECT_TRUE(Store().Periods(Tester).empty());
}

TEST_F(HistoryWindowTest, AnUnusableFileAtStartIsToldMovedAsideAndPlayGoesOn) {
  // The old form goes before its file is overwritten, and the answer is set before the new form
  // exists, because the box comes up while that form is being constructed.
  form.reset();
  const fs::path file = fs::path(userDataFolder) / HistoryFileName;
  WriteWholeFile(file, "not a database at all, but somebody's notes");
  Answer(IDOK);
  form = std::make_unique<ScriptedForm1>();
  // The application still pointed at the destroyed form.
  app->MainForm = form.get();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find(HistoryFileName), std::string::npos) << asked[0];
  const std::set<std::string> names = FileNames(userDataFolder);
  EXPECT_EQ(std::count_if(names.begin(), names.end(),
                          [](const std::string& n) { return n.starts_with("VelmoraHistory-"); }),
            1);
  StartPeriod(777);
  PlayAndEnd(10);
  EXPECT_EQ(Store().Periods(Tester).size(), 1u);
}

}  // namespace
}  // namespace velmora::test

#endif
