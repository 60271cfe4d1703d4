// The headless player: the simulated time against a literal model of the message pump, the
// quiet frames against frames run one by one, and the invariants of a long auto-play run.
// (The statistics over many players are tested in StatisticsTest.cpp.)

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "players/FastPace.h"
#include "players/HeadlessFace.h"
#include "players/HeadlessPlayer.h"
#include "reels/ReelMotion.h"
#include "rules/FrameStep.h"
#include "rules/Lever.h"

namespace velmora {
namespace {

// ---------------------------------------------------------------------------------------
// Simulated time

// The message pump as the window's application runs it, one message pass at a time: Timer1
// fires when a pass finds it due, and counts its next tick from that moment.
struct LiteralPump {
  MachineState Machine;
  std::uint32_t Now;
  std::uint32_t Due;
  std::uint64_t Runs = 0;

  void Process() {
    if (static_cast<std::int32_t>(Now - Due) < 0) return;
    Due = Now + Timer1Interval;
    ++Runs;
    RedrawHitNumbers(Machine);
  }
  void Pause(int rounds, int sleep) {
    for (int i = 0; i < rounds; ++i) {
      Process();
      Now += static_cast<std::uint32_t>(sleep);
    }
  }
  // The frame's wait: it sleeps until the deadline or the timer's due time, whichever is first.
  void Wait(std::uint32_t deadline) {
    for (;;) {
      Process();
      if (static_cast<std::int32_t>(Now - deadline) >= 0) return;
      const auto untilDue = static_cast<std::int32_t>(Due - Now);
      const auto untilDeadline = static_cast<std::int32_t>(deadline - Now);
      Now += static_cast<std::uint32_t>(untilDue > 0 && untilDue < untilDeadline ? untilDue : untilDeadline);
    }
  }
};

TEST(HeadlessFace, KeepsTimeAndRunsTimer1AsTheMessagePumpDoes) {
  // Starts on both sides of the 32-bit wrap of the millisecond clock, with Timer1 due soon or overdue.
  for (const std::uint32_t startMs : {1000u, 0xFFFFFF00u}) {
    for (const std::uint32_t dueIn : {0u, 1u, 22u, 23u}) {
      MachineState machine;
      machine.Playing = 1;
      machine.Setting = 4;
      machine.SeedRandom(987654321u);
      HeadlessFace face(machine, {startMs, 1'700'000'000, startMs + dueIn});
      LiteralPump pump{machine, startMs, startMs + dueIn};

      std::mt19937 random(startMs ^ dueIn);
      std::uint64_t elapsed = 0;
      for (int step = 0; step < 3000; ++step) {
        const auto pick = random() % 4;
        // Now and then a wait long enough for hundreds of ticks at once.
        const std::uint32_t longest = pick == 1 && random() % 10 == 0 ? 20'000 : 200;
        if (pick == 0) {
          const int rounds = static_cast<int>(random() % 120);
          const int sleep = static_cast<int>(random() % 5);  // 0 ms too: a pass after a pass
          face.Pause(rounds, sleep);
          pump.Pause(rounds, sleep);
          elapsed += static_cast<std::uint64_t>(rounds) * static_cast<std::uint64_t>(sleep);
        } else if (pick == 1) {
          const auto deadline = static_cast<std::uint32_t>(face.Milliseconds() + random() % longest - 20);  // some past
          const std::uint32_t before = face.Milliseconds();
          face.WaitUntil(deadline);
          pump.Wait(deadline);
          if (static_cast<std::int32_t>(deadline - before) > 0) elapsed += deadline - before;
        } else if (pick == 2) {
          face.ProcessMessages();
          pump.Process();
        } else {
          face.CatchUpTimer();  // the moment before the rules may draw
          // A draw in between, as the stop control's: both generators must be where the pump's is.
          ASSERT_EQ(machine.Seed, pump.Machine.Seed) << "step " << step;
          ASSERT_EQ(machine.HitNumber, pump.Machine.HitNumber) << "step " << step;
          machine.NextRandom();
          pump.Machine.NextRandom();
        }
        ASSERT_EQ(face.Milliseconds(), pump.Now) << "step " << step;
        ASSERT_EQ(face.TimerRuns(), pump.Runs) << "step " << step;
        ASSERT_EQ(face.CurrentSeconds(), 1'700'000'000 + static_cast<std::int64_t>(elapsed / 1000)) << "step " << step;
      }
      EXPECT_GT(pump.Runs, 1000u);
    }
  }
}

TEST(HeadlessFace, SkipRandomMovesTheGeneratorAsThatManyDraws) {
  for (const std::uint64_t steps : {0ull, 1ull, 2ull, 9ull, 10ull, 255ull, 2550ull, 65537ull, 1'000'003ull}) {
    MachineState jumped, stepped;
    jumped.SeedRandom(0xDEADBEEFu);
    stepped.SeedRandom(0xDEADBEEFu);
    SkipRandom(jumped, steps);
    for (std::uint64_t i = 0; i < steps; ++i) stepped.NextRandom();
    EXPECT_EQ(jumped.Seed, stepped.Seed) << steps << " steps";
  }
}

// ---------------------------------------------------------------------------------------
// Quiet frames

// What a frame may change and still be quiet, and everything else it must leave alone.
struct FrameState {
  std::array<std::int32_t, 3> ReelPos, SlipCount;
  std::int32_t SpinFrames, SpinSubCount, ReelStep, StopStage;
  std::array<Flag, 3> StopDone, ReelStopped, StopPressed;
  Flag Judged, Playing;

  static FrameState Of(const MachineState& m) {
    return {m.ReelPos, m.SlipCount, m.SpinFrames, m.SpinSubCount, m.ReelStep, m.StopStage,
            m.StopDone, m.ReelStopped, m.StopPressed, m.Judged, m.Playing};
  }
  bool SameBesidesTravel(const FrameState& o) const { return SlipCount == o.SlipCount && SameBesidesSlides(o); }
  bool SameBesidesSlides(const FrameState& o) const {
    return ReelStep == o.ReelStep && StopStage == o.StopStage && StopDone == o.StopDone &&
           ReelStopped == o.ReelStopped && StopPressed == o.StopPressed && Judged == o.Judged && Playing == o.Playing;
  }
  bool operator==(const FrameState&) const = default;
};

struct CountingStops : StopRoutines {
  int Calls = 0;
  void StopNormal(MachineState&, int) override { ++Calls; }
  void StopBig(MachineState&, int) override { ++Calls; }
  void StopJac(MachineState&) override { ++Calls; }
};

// Quiet frames only move the reels and count their travel; steady frames may also count a
// slide down, short of its end.
enum class FrameRun { Quiet, Steady };

// One frame of the frame loop's reel work, step by step; true if it was a frame of that kind.
// (It stops short of the judgement, the lever and the game over, which are never either.)
// The frame step's host that notes which of the steps with work the frame came to.
struct NotingHost {
  explicit NotingHost(MachineState& machine) : m(machine) {}
  MachineState& m;
  CountingStops stops;
  bool pressed = false, judged = false, lever = false, gameOver = false;
  void ReelsMoved(const std::array<bool, 3>&) {}
  void DecideStops() { DecidePressedStops(m, stops); }
  void AutoPressStop(int reel) {
    pressed = true;
    PressStopByKey(m, reel);
  }
  void Judge() { judged = true; }
  void Judged() {}
  bool WaitForFrameEnd() { return true; }
  void Pause(int, int) { lever = true; }
  void AutoPullLever() {}
  void GameOver() { gameOver = true; }
};

bool RunOneFrame(MachineState& m, FrameRun kind) {
  const FrameState before = FrameState::Of(m);
  NotingHost host(m);
  RunFrame(m, host);
  const FrameState after = FrameState::Of(m);
  return host.stops.Calls == 0 && !host.pressed && !host.judged && !host.lever && !host.gameOver &&
         (kind == FrameRun::Quiet ? after.SameBesidesTravel(before) : after.SameBesidesSlides(before));
}

// A state of a real auto-play run, or the same state with another speed, flags or travel, or
// in manual play.
MachineState VariedState(const MachineState& played, std::mt19937& random) {
  MachineState state = played;
  switch (random() % 6) {
    case 0: break;
    case 1: state.ReelStepNext = static_cast<std::int32_t>(random() % 10 + 1); break;  // a speed change waiting
    case 2: {
      state.ReelStepNext = static_cast<std::int32_t>(random() % 10 + 1);
      state.ReelStep = StepTable[static_cast<std::size_t>(state.ReelStepNext - 1)];
      break;
    }
    case 3: {
      state.FlagCherry = static_cast<Flag>(random() % 2);
      state.FlagSingle = static_cast<Flag>(random() % 2);
      state.FlagBig = static_cast<Flag>(random() % 2);
      state.FlagReg = state.FlagBig == 1 ? 0 : static_cast<Flag>(random() % 2);
      state.FlagFruit = static_cast<Flag>(random() % 4 == 0);
      break;
    }
    case 4: {
      state.SpinFrames = static_cast<std::int32_t>(random() % 14);
      state.SpinSubCount = static_cast<std::int32_t>(random() % 60);
      break;
    }
    case 5: state.AutoPlay = 0; break;  // manual play: only the player's own presses stop the reels
  }
  return state;
}

// How many frames of the kind come next, run at once, against the same frames one by one.
void CheckFramesAtOnce(FrameRun kind) {
  HeadlessOptions options;
  options.Setting = 2;
  HeadlessPlayer player(options);
  AutoStopFinder finder;
  std::mt19937 random(5);
  int checked = 0, runs = 0, sliding = 0;
  for (int frame = 0; frame < 30000; ++frame) {
    player.Frame();
    MachineState state = VariedState(player.Machine(), random);
    const int limit = static_cast<int>(random() % 300 + 1);

    MachineState oneByOne = state;
    FrameState afterRun = FrameState::Of(oneByOne);
    int frames = 0;
    while (frames < limit && RunOneFrame(oneByOne, kind)) {
      afterRun = FrameState::Of(oneByOne);
      ++frames;
    }
    MachineState atOnce = state;
    if (kind == FrameRun::Quiet) {
      ASSERT_EQ(QuietFrames(state, limit), frames) << "frame " << frame;
      ASSERT_EQ(RunQuietFrames(atOnce, limit), frames) << "frame " << frame;
    } else {
      ASSERT_EQ(SteadyFrames(state, limit, finder), frames) << "frame " << frame;
      ASSERT_EQ(RunSteadyFrames(atOnce, limit, finder), frames) << "frame " << frame;
    }
    ASSERT_TRUE(FrameState::Of(atOnce) == afterRun) << "frame " << frame;
    ++checked;
    runs += frames > 0;
    sliding += frames > 0 && afterRun.SlipCount != FrameState::Of(state).SlipCount;
  }
  EXPECT_GT(runs, checked / 4);
  EXPECT_LT(runs, checked);
  // Quiet frames never count a slide down; steady ones often do.
  if (kind == FrameRun::Quiet) {
    EXPECT_EQ(sliding, 0);
  } else {
    EXPECT_GT(sliding, checked / 20);
  }
}

TEST(QuietFrames, AreTheFramesThatOnlyMoveTheReelsAndRunAsThoseFramesOneByOne) { CheckFramesAtOnce(FrameRun::Quiet); }

TEST(SteadyFrames, AlsoCountSlidesDownAndRunAsThoseFramesOneByOne) { CheckFramesAtOnce(FrameRun::Steady); }

TEST(RunToAutoPress, RunsTheQuietFramesBeforeAutoPlaysPressAndThePressAsOneByOne) {
  HeadlessOptions options;
  options.Setting = 4;
  HeadlessPlayer player(options);
  AutoStopFinder finder;
  std::mt19937 random(11);
  int presses = 0;
  for (int frame = 0; frame < 30000; ++frame) {
    player.Frame();
    const MachineState state = VariedState(player.Machine(), random);
    MachineState atOnce = state;
    const int ran = RunToAutoPress(atOnce, finder);
    if (ran == 0) {
      ASSERT_TRUE(FrameState::Of(atOnce) == FrameState::Of(state)) << "frame " << frame;
      continue;
    }
    // Quiet frames, then the frame that presses.
    MachineState oneByOne = state;
    for (int f = 1; f < ran; ++f)
      ASSERT_TRUE(RunOneFrame(oneByOne, FrameRun::Quiet)) << "frame " << frame << ", " << f << " of " << ran;
    const int reel = AutoStopCandidate(oneByOne);
    ASSERT_GE(reel, 0) << "frame " << frame;
    ASSERT_FALSE(RunOneFrame(oneByOne, FrameRun::Quiet)) << "frame " << frame;
    ASSERT_EQ(oneByOne.StopPressed[static_cast<std::size_t>(reel)], 1) << "frame " << frame;
    ASSERT_TRUE(FrameState::Of(atOnce) == FrameState::Of(oneByOne)) << "frame " << frame;
    ++presses;
  }
  EXPECT_GT(presses, 1000);
}

TEST(RunToHalt, RunsASlideToItsHaltAsOneByOne) {
  HeadlessOptions options;
  options.Setting = 1;
  HeadlessPlayer player(options);
  std::mt19937 random(17);
  int halts = 0;
  for (int frame = 0; frame < 30000; ++frame) {
    player.Frame();
    const MachineState state = VariedState(player.Machine(), random);
    MachineState atOnce = state;
    const int ran = RunToHalt(atOnce);
    if (ran == 0) {
      ASSERT_TRUE(FrameState::Of(atOnce) == FrameState::Of(state)) << "frame " << frame;
      continue;
    }
    // Frames that count the slide down, then the frame that halts the reel; none judges. (A
    // press auto play may try meanwhile is refused while the stop is pending.)
    MachineState oneByOne = state;
    const auto stopped = [&] { return oneByOne.ReelStopped[0] + oneByOne.ReelStopped[1] + oneByOne.ReelStopped[2]; };
    const int stoppedBefore = stopped();
    for (int f = 1; f <= ran; ++f) {
      RunOneFrame(oneByOne, FrameRun::Steady);
      ASSERT_EQ(stopped(), f < ran ? stoppedBefore : stoppedBefore + 1) << "frame " << frame << ", " << f << " of " << ran;
      ASSERT_FALSE(ReadyToJudge(oneByOne)) << "frame " << frame;
    }
    ASSERT_TRUE(FrameState::Of(atOnce) == FrameState::Of(oneByOne)) << "frame " << frame;
    ++halts;
  }
  EXPECT_GT(halts, 500);
}

// ---------------------------------------------------------------------------------------
// A long run

class InvariantChecks : public GameObserver {
 public:
  std::uint64_t Games = 0, BigJacGamesEnded = 0, Bonuses = 0;
  std::vector<std::string> Failures;

  void GameJudged(const GameRecord& game, const MachineState& m) override {
    ++Games;
    const auto fail = [&](const std::string& what) {
      if (Failures.size() < 10) Failures.push_back("game " + std::to_string(game.Number) + ": " + what);
    };
    if (m.Credit < PurseLow || m.Credit > PurseHigh) fail("credit " + std::to_string(m.Credit));
    if (game.Bet != (game.Kind == GameKind::Jac ? 1 : 3)) fail("bet " + std::to_string(game.Bet));
    if (game.Paid < 0 || game.Paid > 15) fail("paid " + std::to_string(game.Paid));
    for (int r = 0; r < 3; ++r) {
      if (m.StopPressed[r] != 0 || m.ReelStopped[r] != 1 || m.StopDone[r] != 1) fail("a stop still pending");
      if (m.ReelPos[r] % 48 != 0 || m.ReelPos[r] < 48 || m.ReelPos[r] > 1055)
        fail("reel stands off a boundary at " + std::to_string(m.ReelPos[r]));
      if (m.ReelPos[r] != game.Stops[r]) fail("record shows other stops");
    }
    const bool running = m.BonusKind != BonusNone;
    const bool blank = m.JacGamesLeft == NoBonusGames && m.BigGamesLeft == NoBonusGames;
    if (running == blank || (running && (m.JacGamesLeft == NoBonusGames || m.BigGamesLeft == NoBonusGames)))
      fail("bonus counters " + std::to_string(m.JacGamesLeft) + "/" + std::to_string(m.BigGamesLeft) + " with bonus " +
           std::to_string(m.BonusKind));
    const bool kindFits = (game.Kind == GameKind::Normal) == (game.BonusKind == BonusNone) &&
                          (game.Kind != GameKind::BigSmallRole || game.BonusKind == BonusBig);
    if (!kindFits) fail("a game of kind " + std::to_string(static_cast<int>(game.Kind)) + " in bonus " +
                        std::to_string(game.BonusKind));
    // A JAC game of a BIG has ended when the machine has left it.
    if (game.Kind == GameKind::Jac && game.BonusKind == BonusBig && m.JacGame == 0) {
      ++BigJacGamesEnded;
      if (m.JacInsLeft != m.BigJacsLeft)
        fail("JAC-ins left " + std::to_string(m.JacInsLeft) + ", BIG JAC games left " + std::to_string(m.BigJacsLeft));
    }
    Bonuses += game.Started != BonusNone;
  }
};

TEST(HeadlessPlayer, KeepsTheMachinesInvariantsOverALongRun) {
  HeadlessOptions options;
  options.Setting = 5;
  options.Credit = 150;  // the purse tops up within the first games
  HeadlessPlayer player(options);
  InvariantChecks checks;
  ASSERT_TRUE(player.Play(120'000, &checks));
  for (const auto& f : checks.Failures) ADD_FAILURE() << f;
  EXPECT_EQ(checks.Games, 120'000u);
  EXPECT_EQ(player.LeverPulls(), 120'001u);  // the next game is already on the reels
  EXPECT_GT(checks.BigJacGamesEnded, 100u);
  EXPECT_GT(checks.Bonuses, 1000u);
}

}  // namespace
}  // namespace velmora
