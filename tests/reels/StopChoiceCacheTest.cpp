// The stop decisions looked up against the routines that work them out: every stop order and
// every combination of flags, each view met once to be worked out and again to be looked up.

#include <array>
#include <atomic>
#include <random>
#include <string>
#include <thread>

#include "StopTestSupport.h"
#include "machine/ReelStrips.h"
#include "reels/ReelMotion.h"
#include "reels/StopChoiceCache.h"

using namespace velmora;
using namespace velmora::stoptest;

namespace {

const std::string StopOrders[] = {"Pxx", "Psx", "Pxs", "Pss", "xPx", "sPx", "xPs", "sPs", "xxP", "sxP", "xsP", "ssP"};

// Standing reels on a boundary, the others anywhere a reel can be.
Positions AnyView(const std::string& order, std::mt19937& random) {
  std::uniform_int_distribution<std::int32_t> anyPosition(48, 1055), anySymbol(1, StripLength);
  Positions pos{};
  for (std::size_t r = 0; r < 3; ++r) pos[r] = order[r] == 's' ? anySymbol(random) * SymbolHeight : anyPosition(random);
  return pos;
}

struct Decided {
  std::int32_t Slide;
  Flag Done;
  std::uint32_t Seed;
  bool operator==(const Decided&) const = default;
};

Decided Of(const MachineState& m, int reel) {
  const auto r = static_cast<std::size_t>(reel);
  return {m.SlipCount[r], m.StopDone[r], m.Seed};
}

using CacheStop = void (StopChoiceCache::*)(MachineState&, int);

void ExpectSameAsRoutines(const Routines& routines, CacheStop cached) {
  StopChoiceCache cache;
  std::mt19937 random(20240611);
  int draws = 0;
  for (unsigned drawn = 0; drawn < 64; ++drawn)
    for (const std::string& order : StopOrders) {
      const int reel = StoppingReel(order);
      for (int view = 0; view < 60; ++view) {
        const Positions pos = AnyView(order, random);
        // Twice with other draws: worked out the first time, looked up the second.
        for (int pass = 0; pass < 2; ++pass) {
          MachineState byRoutine = Situation(order, pos, drawn);
          byRoutine.SeedRandom(static_cast<std::uint32_t>(random()));
          MachineState byCache = byRoutine;
          const std::uint32_t seedBefore = byRoutine.Seed;
          routines[static_cast<std::size_t>(reel)](byRoutine);
          (cache.*cached)(byCache, reel);
          ASSERT_EQ(Of(byCache, reel), Of(byRoutine, reel))
              << order << ", drawn " << drawn << ", reels at " << pos[0] << ' ' << pos[1] << ' ' << pos[2]
              << (pass == 0 ? ", worked out" : ", looked up");
          draws += byRoutine.Seed != seedBefore;
        }
      }
    }
  EXPECT_GT(draws, 1000);  // decisions that draw were among them
}

TEST(StopChoiceCache, DecidesOrdinaryStopsAsTheRoutinesDo) { ExpectSameAsRoutines(NormalRoutines, &StopChoiceCache::StopNormal); }

TEST(StopChoiceCache, DecidesSmallRoleStopsAsTheRoutinesDo) { ExpectSameAsRoutines(BigRoutines, &StopChoiceCache::StopBig); }

// A statistics run plays its batches on worker threads that come and go, each batch with
// cached routines of its own: they stop as the routines do, and a thread's end leaves nothing
// of theirs broken (a crash here ends the test program).
TEST(CachedStopRoutines, StopAsTheRoutinesDoOnThreadsThatComeAndGo) {
  std::atomic<int> stops{0}, mismatches{0};
  const auto play = [&](unsigned seed) {
    CachedStopRoutines cached;
    StopRoutines plain;
    std::mt19937 random(seed);
    for (const std::string& order : StopOrders) {
      const int reel = StoppingReel(order);
      MachineState byRoutine = Situation(order, AnyView(order, random), random() % 32);
      MachineState byCache = byRoutine;
      plain.StopNormal(byRoutine, reel);
      cached.StopNormal(byCache, reel);
      mismatches += Of(byCache, reel) != Of(byRoutine, reel);
      ++stops;
    }
  };
  for (unsigned round = 0; round < 50; ++round) {
    std::array<std::thread, 4> workers;
    for (unsigned w = 0; w < workers.size(); ++w) workers[w] = std::thread(play, round * 4 + w);
    for (std::thread& worker : workers) worker.join();
  }
  EXPECT_EQ(stops, 50 * 4 * 12);
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
