// The stop decisions looked up against the routines that work them out: every stop order and
// every combination of flags, each view met once to be worked out and again to be looked up.
// And every stop routine against the decision of its declared input, with everything outside
// the input scrambled, the program's machine too.

#include <array>
#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <utility>

#include "StopTestSupport.h"
#include "machine/ReelStrips.h"
#include "reels/CachedStopRoutines.h"
#include "reels/ReelMotion.h"
#include "reels/StopChoiceCache.h"
#include "reels/StopDecision.h"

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

// The machine with every field a stop decision does not read set at random: the reels taking
// part moved within their symbol (the same window start), the spinning ones anywhere, the
// windows, the generator, the setting, chance mode and every counter scrambled. The reel being
// stopped stays pressed and undecided, as the frame loop hands it over.
MachineState ScrambledOutsideTheInput(const MachineState& m, int reel, std::mt19937& random) {
  MachineState s = m;
  const auto any = [&](std::int32_t lo, std::int32_t hi) { return std::uniform_int_distribution<std::int32_t>(lo, hi)(random); };
  const auto flag = [&] { return static_cast<Flag>(any(0, 1)); };
  for (int r = 0; r < 3; ++r) {
    const auto i = static_cast<std::size_t>(r);
    std::int32_t pos = any(FirstReelPos, FirstReelPos + StripPixels - 1);
    if (r == reel || s.ReelStopped[i] == 1)
      while (WindowStartAt(pos) != WindowStartAt(m.ReelPos[i])) pos = any(FirstReelPos, FirstReelPos + StripPixels - 1);
    s.ReelPos[i] = pos;
    s.SlipCount[i] = any(-1, MaxSlide);
    s.StopPressed[i] = r == reel ? 1 : flag();
    s.StopDone[i] = r == reel ? 0 : flag();
    for (int row = 0; row < 7; ++row) {
      s.SymbolWindow[r][row] = any(0, 6);
      s.JacWindow[r][row] = flag();
    }
  }
  s.Playing = flag(), s.AutoPlay = flag(), s.SoundOn = flag(), s.AssistOn = flag();
  s.LeverByKey = flag(), s.StopStage = any(0, 4), s.Judged = flag(), s.Judging = flag(), s.Betting = flag();
  s.FrameWait = any(0, 99), s.ReelStepNext = any(1, SpeedCount), s.ReelStep = StepTable[static_cast<std::size_t>(any(0, 9))];
  s.SpinFrames = any(0, SpinFramesCap), s.SpinSubCount = any(0, 47);
  s.ChanceMode = flag(), s.ChanceCount = any(0, 20), s.Setting = any(0, SettingCount - 1);
  for (auto& n : s.HitNumber) n = any(0, 32767);
  s.Credit = any(0, CreditCap), s.GameCount = any(0, CountCap), s.PlayCount = any(0, CountCap);
  s.BigCount = any(0, 99), s.RegCount = any(0, 99), s.Payout = any(0, 15), s.BonusCoins = any(0, 400);
  s.BonusKind = static_cast<BonusKindValue>(any(BonusNone, BonusBig)), s.BigGame = flag(), s.JacGame = flag();
  s.BigGamesLeft = any(0, NoBonusGames), s.JacGamesLeft = any(0, NoBonusGames), s.JacWinsLeft = any(0, 8);
  s.JacInsLeft = any(0, 3), s.BigJacsLeft = any(0, 3), s.JacIndex = any(0, JacGameLength - 1);
  for (auto& j : s.JacSchedule) j = flag();
  for (auto& b : s.LineBlink) b = flag();
  s.Seed = static_cast<std::uint32_t>(random());
  s.TimerRunsOwed = static_cast<std::uint32_t>(any(0, 3));
  return s;
}

// The program's machine as some other game in play, and put back when the test ends: no stop
// routine reads it, each decides from the machine it is handed.
class ProgramsMachineScrambled {
 public:
  explicit ProgramsMachineScrambled(std::mt19937& random) : random_(random) {}
  ~ProgramsMachineScrambled() { Machine = kept_; }
  ProgramsMachineScrambled(const ProgramsMachineScrambled&) = delete;
  ProgramsMachineScrambled& operator=(const ProgramsMachineScrambled&) = delete;
  void Anew() {
    const std::string& order = StopOrders[random_() % std::size(StopOrders)];
    const Positions pos = AnyView(order, random_);
    const unsigned drawn = random_() % 64;
    Machine = ScrambledOutsideTheInput(Situation(order, pos, drawn), StoppingReel(order), random_);
  }

 private:
  std::mt19937& random_;
  const MachineState kept_ = Machine;
};

// A kind of stop: its routines, the decision of their declared input, and its lookup in the
// cache where it has one.
struct StopKind {
  Routines routines;
  SlideChoice (*decide)(const StopDecisionInput&);
  CacheStop cached = nullptr;
};

// A stop decided for one machine, and then for another with the same input but every other
// field different, the program's machine scrambled anew each time: the routine settles the
// other where the decision of the first's input does, and where a lookup of what the cache
// worked out for the first does. Nothing outside the input changes a decision.
void ExpectNothingOutsideTheInputCounts(const StopKind& kind) {
  std::mt19937 random(20261216);
  ProgramsMachineScrambled programs(random);
  int compared = 0;
  for (unsigned drawn = 0; drawn < 64; ++drawn)
    for (const std::string& order : StopOrders) {
      const int reel = StoppingReel(order);
      const Routine routine = kind.routines[static_cast<std::size_t>(reel)];
      StopChoiceCache cache;
      for (int view = 0; view < 8; ++view) {
        MachineState first = Situation(order, AnyView(order, random), drawn);
        programs.Anew();
        const SlideChoice declared = kind.decide(StopDecisionInputOf(first, reel));
        if (kind.cached) (cache.*kind.cached)(first, reel);  // worked out here
        const MachineState other = ScrambledOutsideTheInput(Situation(order, first.ReelPos, drawn), reel, random);
        ASSERT_TRUE(StopDecisionInputOf(other, reel) == StopDecisionInputOf(first, reel));
        programs.Anew();
        MachineState byRoutine = other, byDeclared = other;
        routine(byRoutine);
        SettleStop(byDeclared, reel, declared.Take(byDeclared));
        ASSERT_EQ(Of(byRoutine, reel), Of(byDeclared, reel)) << order << ", drawn " << drawn;
        ASSERT_EQ(byRoutine.HitNumber, byDeclared.HitNumber) << order << ", drawn " << drawn;
        if (kind.cached) {
          MachineState byCache = other;
          (cache.*kind.cached)(byCache, reel);  // looked up
          ASSERT_EQ(Of(byCache, reel), Of(byRoutine, reel)) << order << ", drawn " << drawn << ", looked up";
          ASSERT_EQ(byCache.HitNumber, byRoutine.HitNumber) << order << ", drawn " << drawn << ", looked up";
        }
        ++compared;
      }
    }
  EXPECT_EQ(compared, 64 * 12 * 8);
}

TEST(StopChoiceCache, OrdinaryDecisionsReadNothingOutsideTheirInput) {
  ExpectNothingOutsideTheInputCounts({NormalRoutines, NormalStopChoice, &StopChoiceCache::StopNormal});
}

TEST(StopChoiceCache, SmallRoleDecisionsReadNothingOutsideTheirInput) {
  ExpectNothingOutsideTheInputCounts({BigRoutines, BigStopChoice, &StopChoiceCache::StopBig});
}

TEST(StopDecisionInput, JacDecisionsReadNothingOutsideTheirInput) {
  ExpectNothingOutsideTheInputCounts({JacRoutines, JacStopChoice});
}

// Every field of the input has its place in the keys: changing any one of them changes them.
TEST(StopDecisionInput, EveryFieldChangesTheKey) {
  StopDecisionInput base;
  base.Reel = 1;
  base.WindowStart = {3, 7, 0};
  const struct {
    const char* field;
    void (*change)(StopDecisionInput&);
  } changes[] = {
      {"Reel", [](StopDecisionInput& in) { in.Reel = 2; }},
      {"LowerStands", [](StopDecisionInput& in) { in.LowerStands = true; }},
      {"UpperStands", [](StopDecisionInput& in) { in.UpperStands = true; }},
      {"WindowStart[0]", [](StopDecisionInput& in) { in.WindowStart[0] = 4; }},
      {"WindowStart[1]", [](StopDecisionInput& in) { in.WindowStart[1] = 20; }},
      {"WindowStart[2]", [](StopDecisionInput& in) { in.WindowStart[2] = 1; }},
      {"FlagBig", [](StopDecisionInput& in) { in.FlagBig = 1; }},
      {"FlagReg", [](StopDecisionInput& in) { in.FlagReg = 1; }},
      {"FlagSingle", [](StopDecisionInput& in) { in.FlagSingle = 1; }},
      {"FlagCherry", [](StopDecisionInput& in) { in.FlagCherry = 1; }},
      {"FlagFruit", [](StopDecisionInput& in) { in.FlagFruit = 1; }},
      {"FlagJac", [](StopDecisionInput& in) { in.FlagJac = 1; }},
  };
  const auto key = [](const StopDecisionInput& in) { return std::pair(StopContextOf(in), StopViewOf(in)); };
  for (const auto& c : changes) {
    StopDecisionInput changed = base;
    c.change(changed);
    EXPECT_NE(key(changed), key(base)) << c.field;
    EXPECT_LT(StopContextOf(changed), StopContexts) << c.field;
    EXPECT_LT(StopViewOf(changed), StopViews) << c.field;
  }
}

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
