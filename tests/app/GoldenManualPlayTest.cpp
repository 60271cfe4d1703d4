// Golden games of manual play: a seeded player at the real machine window, pressing the stops
// in all six orders after waits of its own and moving the SPEED and REEL bars while the reels
// turn, against the committed trace (tests/golden/). The bars' changes reach the frame loop
// mid-spin, so the reel speed taken over at symbol boundaries and the travel that lets the stop
// buttons take presses both show in when each press is taken and where the reels stand.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/MachineWindowFixture.h"
#include "golden/Golden.h"

namespace velmora::test {
namespace {

constexpr int Games = 60;
// A script whose first games bring a BIG with its JAC games among the normal ones.
constexpr std::uint32_t ScriptSeed = 6;
constexpr std::int32_t Setting = 5;  // setting 6: the most bonuses in a short period
constexpr std::int32_t Coins = 5000;
// Far more frames than a game at the slowest reels takes.
constexpr int MaxFrames = 20000;

// The six stop orders, by the reels' keys.
const char* const StopOrders[] = {"BNM", "BMN", "NBM", "NMB", "MBN", "MNB"};

int ReelOfKey(char key) { return key == 'B' ? 0 : key == 'N' ? 1 : 2; }

class GoldenManualPlay : public MachineWindowTest {
 protected:
  // A whole number below n from the script's own generator.
  int Pick(int n) { return static_cast<int>(script_() % static_cast<std::uint32_t>(n)); }

  // A bar moved to a position at a frame of the game (counted from the lever).
  struct BarMove {
    int Frame;
    TScrollBar* Bar;
    char Name;  // S the SPEED bar (the frame wait), R the REEL bar (the reel speed)
    int Position;
  };

  // Plans a game's bar moves: each bar is moved or not, at some frame of the spin.
  std::vector<BarMove> PlanBarMoves() {
    std::vector<BarMove> moves;
    for (int i = Pick(3); i > 0; --i) moves.push_back({Pick(160), &form->ScrollBar2, 'R', 1 + Pick(SpeedCount)});
    for (int i = Pick(2); i > 0; --i) moves.push_back({Pick(160), &form->ScrollBar1, 'S', Pick(31)});
    return moves;
  }

  // One frame, after the bar moves that fall on it.
  void Step(const std::vector<BarMove>& moves, std::string& done) {
    for (const BarMove& move : moves)
      if (move.Frame == frame_) {
        move.Bar->SetPosition(move.Position);
        done += ' ' + std::string(1, move.Name) + std::to_string(move.Position) + '@' + std::to_string(frame_);
      }
    Frame();
    ++frame_;
  }

  bool Taken(int reel) const {
    const auto r = static_cast<std::size_t>(reel);
    return Machine.StopPressed[r] == 1 || Machine.ReelStopped[r] == 1;
  }

  struct PlayedGame {
    TracedGame Game;
    std::string Line;  // of the trace
  };

  // Plays one game: the lever, a wait before each press, the press repeated each frame until
  // the machine takes it, then the frames up to the judgement.
  PlayedGame PlayGame(int number) {
    const char* order = StopOrders[number % 6];
    const std::vector<BarMove> moves = PlanBarMoves();
    std::string presses, barsMoved;
    TracedGame game{KindOf(Machine), Machine.BonusKind, 0, 0};
    const std::int32_t creditBefore = Machine.Credit;
    Key(VK_SPACE);
    game.Bet = creditBefore - Machine.Credit;
    frame_ = 0;
    for (const char* key = order; *key != '\0'; ++key) {
      for (int wait = Pick(30); wait > 0; --wait) Step(moves, barsMoved);
      for (int tries = 0; !Taken(ReelOfKey(*key)); ++tries) {
        if (tries == MaxFrames) {
          ADD_FAILURE() << "game " << number + 1 << ": the stop " << *key << " is never taken";
          return {};
        }
        Key(static_cast<WORD>(*key));
        if (!Taken(ReelOfKey(*key))) Step(moves, barsMoved);
      }
      presses += ' ' + std::string(1, *key) + std::to_string(frame_);
    }
    while (Machine.Judged == 0 && frame_ < MaxFrames) Step(moves, barsMoved);
    game.Paid = paid_;
    return {game, TraceLine(static_cast<std::uint64_t>(number + 1), game, judged_, judgedAt_) + " | " + order +
                      presses + " |" + barsMoved};
  }

  std::mt19937 script_{ScriptSeed};
  int frame_ = 0;
  // What the judgement of the game left.
  MachineState judged_;
  std::int32_t paid_ = 0;
  std::uint32_t judgedAt_ = 0;
};

TEST_F(GoldenManualPlay, ScriptedPeriodAtTheMachineWindow) {
  const std::int64_t startSecond = CurrentTimeSeconds();  // the period start seeds the generator from it
  StartPeriod(Coins);
  Machine.Setting = Setting;
  form->OnJudge = [this] {
    const std::int32_t credit = Machine.Credit;
    form->TForm1::JudgeResult();
    paid_ = Machine.Credit - credit;
    judgedAt_ = timeGetTime();
    judged_ = Machine;
  };
  std::string trace = "# manual play at the machine window, setting " + std::to_string(Setting + 1) +
                      ", the period started at second " + std::to_string(startSecond) + ": " +
                      std::to_string(Games) + " games\n" + TraceColumns +
                      "# then the stop order by keys and the frame from the lever at which each stop was taken |"
                      " the bars moved: S the SPEED bar, R the REEL bar, to a position at a frame\n";
  bool bigGames = false, jacGames = false;
  for (int number = 0; number < Games && !HasFailure(); ++number) {
    const PlayedGame played = PlayGame(number);
    trace += played.Line + '\n';
    bigGames = bigGames || played.Game.Kind == GameKind::BigSmallRole;
    jacGames = jacGames || played.Game.Kind == GameKind::Jac;
  }
  EXPECT_TRUE(bigGames && jacGames) << "the script plays a BIG's games and JAC games";
  EXPECT_TRUE(MatchesGolden("manual-play.txt", trace));
}

}  // namespace
}  // namespace velmora::test
