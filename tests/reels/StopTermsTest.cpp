// The terms the stop controls share: stop-order cases, the left reel's cherry test, lines
// with the standing reels, and the candidate list with its single draw.

#include <array>
#include <vector>

#include "StopTestSupport.h"
#include "machine/ReelStrips.h"
#include "reels/StopTerms.h"

using namespace velmora;
using namespace velmora::stoptest;

TEST(StopTerms, TwelveStopOrderCases) {
  const struct {
    const char* name;
    StopCase stopCase;
    StopOrder order;
  } cases[] = {
      {"Pxx", StopCase::Pxx, StopOrder::First},  {"Psx", StopCase::Psx, StopOrder::Second},
      {"Pxs", StopCase::Pxs, StopOrder::Second}, {"Pss", StopCase::Pss, StopOrder::Last},
      {"xPx", StopCase::xPx, StopOrder::First},  {"sPx", StopCase::sPx, StopOrder::Second},
      {"xPs", StopCase::xPs, StopOrder::Second}, {"sPs", StopCase::sPs, StopOrder::Last},
      {"xxP", StopCase::xxP, StopOrder::First},  {"sxP", StopCase::sxP, StopOrder::Second},
      {"xsP", StopCase::xsP, StopOrder::Second}, {"ssP", StopCase::ssP, StopOrder::Last},
  };
  for (const auto& c : cases) {
    const MachineState m = Situation(c.name, {48, 48, 48}, None);
    EXPECT_EQ(StopCaseOf(StopDecisionInputOf(m, StoppingReel(c.name))), c.stopCase) << c.name;
    EXPECT_EQ(OrderOf(c.stopCase), c.order) << c.name;
  }
}

// Left at 144 shows a cherry in its bottom row; after slide 1 it shows none.
TEST(StopTerms, LeftCherryTestIsMadeOnlyWhenTheLeftReelTakesPart) {
  const struct {
    const char* order;
    bool tested;
    bool cherryAtSlide1;
  } cases[] = {
      {"Pxx", true, false},  // its own rows after the slide
      {"sPx", true, true},   // its fixed rows, whatever the slide
      {"ssP", true, true},
      {"xPs", false, false},  // spinning while another reel is stopped: no test
      {"xxP", false, false},
  };
  for (const auto& c : cases) {
    const MachineState m = Situation(c.order, {144, 48, 48}, None);
    const StopView at(StopDecisionInputOf(m, StoppingReel(c.order)));
    EXPECT_EQ(at.LeftCherryTested(), c.tested) << c.order;
    if (!c.tested) {
      EXPECT_TRUE(at.LeftCherryFree(0)) << c.order;
      EXPECT_TRUE(at.LeftCherryAllowed(0)) << c.order;
      continue;
    }
    EXPECT_TRUE(at.LeftShowsCherry(0)) << c.order;
    EXPECT_EQ(at.LeftShowsCherry(1), c.cherryAtSlide1) << c.order;
    EXPECT_EQ(at.LeftCherryFree(1), !c.cherryAtSlide1) << c.order;
  }
}

// At 528 every reel shows BAR in its bottom row; after slide 1 neither the middle nor the
// right reel does, and the right reel completes three cherries on the middle row instead.
TEST(StopTerms, LinesArePairsForASecondReelAndCompleteForALastOne) {
  for (const char* order : {"ssP", "sxP", "xPs"}) {
    const MachineState m = Situation(order, {528, 528, 528}, None);
    const StopView at(StopDecisionInputOf(m, StoppingReel(order)));
    EXPECT_EQ(at.LinesFor(0, Bar), 1) << order;
    EXPECT_EQ(at.LinesFor(1, Bar), 0) << order;
  }
  const MachineState m = Situation("ssP", {528, 528, 528}, None);
  const StopView last(StopDecisionInputOf(m, 2));
  EXPECT_EQ(last.EqualLines(0), 1);
  EXPECT_EQ(last.EqualLines(1), 1);
  EXPECT_EQ(last.EqualLines(2), 0);
}

// A spinning reel takes no part: the standing middle reel's top-row mark (528) pairs with
// the right reel's top row, which carries a mark after slide 4 (144: marks 0 1 0 0 0 0 1),
// although the spinning left reel shows no mark there.
TEST(StopTerms, JacLinesLeaveSpinningReelsOut) {
  const MachineState m = Situation("xsP", {528, 528, 144}, None);
  const StopView at(StopDecisionInputOf(m, 2));
  EXPECT_EQ(at.JacLines(0), 0);
  EXPECT_EQ(at.JacLines(4), 1);
  EXPECT_TRUE(at.ShowsJacMark(0));
  EXPECT_FALSE(at.ShowsJacMark(2));
}

TEST(StopTerms, CandidateListRepeatsSlidesInIncreasingOrder) {
  const CandidateList list = ListOf([](int s) { return s == 1 ? 2 : s == 4 ? 1 : 0; });
  ASSERT_EQ(list.Size(), 3);
  EXPECT_EQ(list.At(0), 1);
  EXPECT_EQ(list.At(1), 1);
  EXPECT_EQ(list.At(2), 4);

  MachineState m;
  for (std::int32_t draw : {0, 1, 2, 5, 32767}) {
    m.SeedRandom(SeedYielding(draw));
    const std::uint32_t before = m.Seed;
    EXPECT_EQ(PickAtRandom(m, list), list.At(draw % 3)) << draw;
    EXPECT_EQ(m.Seed, SeedAfter(before, 1)) << draw;
  }

  const std::uint32_t before = m.Seed;
  EXPECT_EQ(PickAtRandom(m, CandidateList{}), std::nullopt);
  EXPECT_EQ(m.Seed, before) << "an empty list draws nothing";

  const CandidateList single = ListOf([](int s) { return s == 2 ? 1 : 0; });
  EXPECT_EQ(PickAtRandom(m, single), 2);
  EXPECT_EQ(m.Seed, SeedAfter(before, 1)) << "a list of one entry still costs a draw";
}

// Every position of a list, and the draw from it, against the list written out entry by entry:
// lists with gaps, with entries at the ends only, and longer than any reciprocal table.
TEST(StopTerms, CandidateListPicksAsTheWrittenOutList) {
  const std::vector<std::array<int, MaxSlide + 1>> cases = {
      {1, 0, 0, 0, 0}, {0, 0, 0, 0, 1}, {0, 3, 0, 2, 0}, {2, 1, 0, 0, 4},
      {1, 1, 1, 1, 1}, {5, 7, 11, 13, 17}, {0, 40, 0, 0, 30}, {99, 0, 1, 0, 200},
  };
  for (const auto& entries : cases) {
    const CandidateList list = ListOf([&](int s) { return entries[static_cast<std::size_t>(s)]; });
    std::vector<int> written;
    for (int s = 0; s <= MaxSlide; ++s) written.insert(written.end(), entries[static_cast<std::size_t>(s)], s);
    ASSERT_EQ(list.Size(), static_cast<int>(written.size()));
    for (int position = 0; position < list.Size(); ++position)
      EXPECT_EQ(list.At(position), written[static_cast<std::size_t>(position)]) << written.size() << " " << position;

    MachineState m;
    for (std::int32_t draw : {0, 1, 2, 63, 64, 299, 12345, 32766, 32767}) {
      m.SeedRandom(SeedYielding(draw));
      EXPECT_EQ(PickAtRandom(m, list), written[static_cast<std::size_t>(draw) % written.size()])
          << written.size() << " " << draw;
    }
  }
}

TEST(StopTerms, ScriptedSeedYieldsTheChosenDraw) {
  for (std::int32_t draw : {0, 1, 3, 4095, 32767}) {
    MachineState m;
    m.SeedRandom(SeedYielding(draw));
    EXPECT_EQ(m.NextRandom(), draw);
  }
}
