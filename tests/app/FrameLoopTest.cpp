/*
 * Steps the machine window's frame handler one Frame() at a time from a prepared Machine state and
 * checks what each step did to the reels, flags and counters. Spin puts the reels in motion from a
 * given position, and a test then overrides single fields before it runs frames. Hooks on the form
 * stand in for the stop decision, the judgement and game over, so slides and credit are dictated
 * by the test, not drawn by the game. Within a frame the reels move first, then a pending stop is
 * decided, then standing reels are judged, and the expected positions depend on that order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/MachineWindowFixture.h"
#include "reels/ReelMotion.h"
#include "rules/AutoPlay.h"

namespace velmora::test {
namespace {

using FrameLoopTest = MachineWindowTest;

// The reels are marked as spinning, so Playing alone must hold them still. The unchanged clock
// shows that no frame wait is spent either.
TEST_F(FrameLoopTest, DoesNothingOutsideAPlayPeriod) {
  Machine.Playing = 0;
  Machine.ReelStopped = {0, 0, 0};
  const auto before = timeGetTime();
  EXPECT_TRUE(Frame());  // Done untouched
  EXPECT_EQ(Machine.ReelPos[0], 1008);
  EXPECT_EQ(timeGetTime(), before);
}

// 48 - 16 = 32 falls below 48, so a turn of 1008 is added and gives 1040; the next step is a plain
// 1040 - 16 = 1024.
TEST_F(FrameLoopTest, ReelsScrollAndWrapBelow48) {
  Spin(48, 8);  // 16 pixels a frame
  EXPECT_FALSE(Frame());
  EXPECT_EQ(Machine.ReelPos, (std::array<std::int32_t, 3>{1040, 1040, 1040}));
  Frame();
  EXPECT_EQ(Machine.ReelPos[0], 1024);
}

TEST_F(FrameLoopTest, EveryFrameLastsAtLeastItsFrameWait) {
  for (std::int32_t wait : {0, 10, 37}) {
    Spin(1008, 8);
    Machine.FrameWait = wait;
    for (int i = 0; i < 4; ++i) {
      const auto start = timeGetTime();
      Frame();
      // The bound lies 5 ms above FrameWait, so even a wait of 0 must take time.
      EXPECT_GE(timeGetTime() - start, static_cast<std::uint32_t>(wait + 5)) << "FrameWait " << wait;
    }
  }
}

TEST_F(FrameLoopTest, SlideOfNStopsTheReelAtTheNthPlusOneBoundary) {
  // The stop is pressed on the left reel; the decision in the next frame gives slide n.
  for (int n = 0; n <= 4; ++n) {
    for (std::int32_t pressAt : {1008, 992}) {  // decision on a boundary, and between two
      // Starting one 16-pixel step early makes the first frame arrive at pressAt before the stop
      // is decided there.
      Spin(pressAt + 16, 8);
      Machine.SpinFrames = 20;
      Machine.StopPressed[0] = 1;
      std::int32_t decidedAt = -1;
      form->OnStopNormal = [&](MachineState& m, int reel) {
        ASSERT_EQ(reel, 0);
        m.SlipCount[0] = n;
        m.StopDone[0] = 1;
        decidedAt = m.ReelPos[0];
      };
      // A boundary reached in the deciding frame counts as the first. With n = 2, a decision at
      // 1008 passes 1008 and 960 and halts on 912; one at 992 passes 960 and 912 and halts on 864.
      std::vector<std::int32_t> boundaries;
      for (int frame = 0; frame < 60 && Machine.ReelStopped[0] == 0; ++frame) {
        Frame();
        if (decidedAt >= 0 && Machine.ReelPos[0] % 48 == 0) boundaries.push_back(Machine.ReelPos[0]);
      }
      ASSERT_EQ(decidedAt, pressAt);
      ASSERT_EQ(Machine.ReelStopped[0], 1) << "n " << n;
      ASSERT_EQ(boundaries.size(), static_cast<std::size_t>(n + 1)) << "n " << n << " at " << pressAt;
      EXPECT_EQ(Machine.ReelPos[0], boundaries.back());
      EXPECT_EQ(Machine.StopPressed[0], 0);
      EXPECT_EQ(Machine.SlipCount[0], -1);
      // The other reels spin on.
      EXPECT_EQ(Machine.ReelStopped[1], 0);
    }
  }
}

TEST_F(FrameLoopTest, SpinFramesCountsSymbolLengthsAndStopsAt99999) {
  Spin(1008, 8);  // 16 pixels: one symbol length every three frames
  // 27 frames of 16 pixels make 432, which is nine symbols of 48.
  for (int i = 0; i < 27; ++i) Frame();
  EXPECT_EQ(Machine.SpinFrames, 9);
  Spin(1008, 10);  // 48 pixels: one every frame
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(Machine.SpinFrames, 5);
  Machine.SpinFrames = 99998;
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(Machine.SpinFrames, 99999);
}

TEST_F(FrameLoopTest, ReelSpeedChangesOnlyAtABoundaryOfASpinningReel) {
  Spin(1008, 8);
  // With all reels standing, Judged = 1 marks the game as finished, so the frames below have
  // nothing left to judge.
  Machine.ReelStopped = {1, 1, 1};
  Machine.Judged = 1;
  form->OnJudge = [] {};
  Machine.ReelStepNext = 10;
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(Machine.ReelStep, 16) << "no reel spins: no change";

  Machine.ReelStopped[2] = 0;
  Machine.ReelPos[2] = 1024;  // 1008 is the next boundary, one frame away
  Frame();
  EXPECT_EQ(Machine.ReelPos[2], 1008);
  // The frame still travels the old 16 pixels to 1008 and takes the new step there; 48 pixels are
  // first travelled in the next frame.
  EXPECT_EQ(Machine.ReelStep, 48);
  Frame();
  EXPECT_EQ(Machine.ReelPos[2], 960);
}

TEST_F(FrameLoopTest, JudgementIsHandedOverOncePerGame) {
  Spin(1008, 10);
  Machine.SpinFrames = 20;
  form->OnStopNormal = [](MachineState& m, int reel) {
    m.SlipCount[reel] = 0;
    m.StopDone[reel] = 1;
  };
  form->OnJudge = [&] {
    EXPECT_EQ(Machine.Judging, 1);
    EXPECT_EQ(Machine.Judged, 0);
  };
  for (int reel = 0; reel < 3; ++reel) {
    // A refused press is accepted only while SpinFrames is 8 or less. A press sets the count back,
    // so the loop's last wait lets it climb past 8 before the next reel.
    ASSERT_TRUE(PressStop(Machine, reel) || Machine.SpinFrames <= 8);
    for (int i = 0; i < 12 && Machine.ReelStopped[reel] == 0; ++i) Frame();
    while (Machine.SpinFrames <= 8) Frame();
  }
  // The reels stand through these extra frames, so a judgement that repeated would raise the count
  // above one.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(form->Judgements, 1);
  EXPECT_EQ(Machine.Judged, 1);
  EXPECT_EQ(Machine.Judging, 0);
}

TEST_F(FrameLoopTest, GameOverStartsInTheFrameOfTheJudgementThatLeavesTooFewCoins) {
  Spin(1008, 10);
  Machine.ReelStopped = {1, 1, 1};
  Machine.Credit = 3;
  // Three coins still cover a bet and two do not, so the credit must be looked at after the
  // judgement, within the same frame.
  form->OnJudge = [] { Machine.Credit = 2; };
  form->OnGameOver = [] { Machine.Playing = 0; };
  Frame();
  EXPECT_EQ(form->Judgements, 1);
  EXPECT_EQ(form->GameOvers, 1);
}

TEST_F(FrameLoopTest, AutoPlayStopTable) {
  struct Case {
    const char* flag;
    int reel;
    std::int32_t pos;
    bool press;
  };
  // Many rows sit in pairs on either side of a limit: Big on reel 1 stops at 192 but not at 240.
  // Reel 1 with Single has separate stretches, stopping at 576 and 816 but not at 624.
  const Case cases[] = {
      {"Big", 0, 672, true},      {"Big", 1, 48, true},       {"Big", 1, 192, true},     {"Big", 1, 240, false},
      {"Big", 2, 1008, false},    {"Reg", 1, 672, true},      {"Reg", 2, 768, true},     {"Reg", 2, 816, false},
      {"Single", 0, 672, false},  {"Single", 0, 624, true},   {"Single", 1, 576, true},  {"Single", 1, 624, false},
      {"Single", 1, 816, true},   {"Single", 2, 480, true},   {"Single", 2, 528, false}, {"Single", 2, 864, true},
      {"Cherry", 0, 144, false},  {"Cherry", 0, 192, true},   {"Cherry", 0, 816, true},  {"Cherry", 0, 864, false},
      {"Cherry", 1, 624, true},   {"Cherry", 1, 768, false},  {"Cherry", 2, 576, true},  {"Cherry", 2, 720, false},
      {"Fruit", 2, 1008, true},   {"Jac", 1, 96, true},       {"none", 0, 672, true},    {"none", 2, 100, true},
  };
  for (const auto& c : cases) {
    MachineState m;
    const std::string flag = c.flag;
    // "none" matches no name and leaves all six flags clear.
    m.FlagBig = flag == "Big";
    m.FlagReg = flag == "Reg";
    m.FlagSingle = flag == "Single";
    m.FlagCherry = flag == "Cherry";
    m.FlagFruit = flag == "Fruit";
    m.FlagJac = flag == "Jac";
    EXPECT_EQ(AutoStopWanted(m, c.reel, c.pos), c.press) << c.flag << " reel " << c.reel << " at " << c.pos;
  }
}

TEST_F(FrameLoopTest, AutoPlayPressesStopsInOrderOnePerFrame) {
  Spin(720, 10);  // one symbol a frame, so every frame stands on a boundary
  Machine.AutoPlay = 1;
  Machine.FlagSingle = 1;
  Machine.SpinFrames = 9;
  form->OnStopNormal = [](MachineState& m, int reel) {
    m.SlipCount[reel] = 0;
    m.StopDone[reel] = 1;
  };
  // The first frame moves the left reel to 672, where a single bonus is never stopped.
  Frame();
  EXPECT_EQ(Machine.ReelPos[0], 672);
  EXPECT_EQ(Machine.StopPressed[0], 0);
  Frame();
  EXPECT_EQ(Machine.StopPressed[0], 1);
  EXPECT_EQ(Machine.SpinFrames, 4);  // the press set 3, this frame's travel counted one
  EXPECT_EQ(Machine.StopStage, 2);
  // The judgement comes once all three stand, left to right; then auto play pulls the lever again.
  std::array<Flag, 3> stoppedAtJudgement{};
  int stageAtJudgement = 0;
  // The state is copied inside the hook because auto play has already reset it for the next game
  // by the time Frame() returns.
  form->OnJudge = [&] {
    stoppedAtJudgement = Machine.ReelStopped;
    stageAtJudgement = Machine.StopStage;
  };
  int frames = 0;
  while (form->Judgements == 0 && ++frames < 200) Frame();
  EXPECT_EQ(stoppedAtJudgement, (std::array<Flag, 3>{1, 1, 1}));
  EXPECT_EQ(stageAtJudgement, 4);
  EXPECT_EQ(Machine.StopStage, 1) << "the next game started in the same frame";
  EXPECT_EQ(Machine.Judged, 0);
}

}  // namespace
}  // namespace velmora::test
