// Stop control of ordinary games: five rules tried in order, the first that finds a slide
// decides. A granted result lines up where the strips allow it; an ungranted one stays off
// the lines, and the left reel's cherry tells the later reels whether the cherry part of a
// granted result has been served.

#include "machine/ReelStrips.h"
#include "reels/StopControl.h"
#include "reels/StopTerms.h"

namespace velmora {

namespace {

bool BonusOrFruitDrawn(const StopDecisionInput& in) {
  return in.FlagBig == 1 || in.FlagReg == 1 || in.FlagSingle == 1 || in.FlagFruit == 1;
}

bool AnythingDrawn(const StopDecisionInput& in) { return BonusOrFruitDrawn(in) || in.FlagCherry == 1; }

bool IsLeft(const StopView& at) { return at.Reel() == 0; }

// Later flags win: the fruit over a bonus carried over from earlier games, the single bonus
// over BIG and REG. The cherry-with-bonus rule leaves the single bonus out.
std::int32_t TargetSymbol(const StopDecisionInput& in, bool withSingle) {
  std::int32_t target = NoSymbol;
  if (in.FlagBig == 1) target = Seven;
  if (in.FlagReg == 1) target = Bar;
  if (withSingle && in.FlagSingle == 1) target = Skull;
  if (in.FlagFruit == 1) target = Chest;
  return target;
}

std::int32_t AlternateOf(std::int32_t target) {
  if (target == Skull) return Viking;
  if (target == Chest) return Ship;
  return NoSymbol;
}

// Entries of slide s for a target and its alternate: one for each shown by a first reel,
// otherwise one for each line (pair or complete) they make with the standing reels.
int ServingEntries(const StopView& at, int s, std::int32_t target) {
  const std::int32_t alternate = AlternateOf(target);
  if (at.IsFirst()) return int{at.Shows(s, target)} + int{at.Shows(s, alternate)};
  return at.LinesFor(s, target) + at.LinesFor(s, alternate);
}

// Cherry with a bonus or the fruit: a slide that serves both at once.
std::optional<SlideChoice> CherryWithBonusSlide(const StopDecisionInput& in, const StopView& at) {
  if (!IsLeft(at) && at.IsFirst()) return std::nullopt;
  const std::int32_t target = TargetSymbol(in, false);
  return SlideChoice::DrawFrom(ListOf([&](int s) { return at.LeftCherryAllowed(s) ? ServingEntries(at, s, target) : 0; }));
}

// The cherry's first list: shown by a first reel, lined up by a later one.
CandidateList CherryList(const StopView& at) {
  if (at.IsFirst()) return ListOf([&](int s) { return int{at.Shows(s, Cherry)}; });
  return ListOf([&](int s) { return at.LinesFor(s, Cherry); });
}

// The last reel's cherry patterns, one entry for each that holds at slide s.
int CherryPatterns(const StopView& at, int s) {
  const auto cherry = [&](int r, int row) { return at.Symbol(r, row, s) == Cherry; };
  const auto right = [&](int row) { return at.Symbol(2, row, s); };
  return int{cherry(0, BottomRow) && cherry(1, BottomRow) && right(BottomRow) != Ship} +
         int{cherry(0, BottomRow) && cherry(1, MiddleRow) && right(TopRow) != Ship} +
         int{cherry(0, TopRow) && cherry(1, TopRow) && right(BottomRow) != Chest};
}

// The cherry's second list: the left reel as second reel just shows the cherry; a last
// reel takes the cherry patterns.
std::optional<SlideChoice> CherrySecondListSlide(const StopView& at) {
  if (at.IsLast()) return SlideChoice::DrawFrom(ListOf([&](int s) { return CherryPatterns(at, s); }));
  if (IsLeft(at) && at.Order() == StopOrder::Second)
    return SlideChoice::DrawFrom(ListOf([&](int s) { return int{at.Shows(s, Cherry)}; }));
  return std::nullopt;
}

// The cherry; the middle and right reels serve it only while no BIG or REG is drawn.
std::optional<SlideChoice> CherrySlide(const StopDecisionInput& in, const StopView& at) {
  if (!IsLeft(at) && (in.FlagBig == 1 || in.FlagReg == 1)) return std::nullopt;
  if (auto slide = SlideChoice::DrawFrom(CherryList(at))) return slide;
  return CherrySecondListSlide(at);
}

// The bonus or fruit symbol, never beside a cherry on the left reel.
std::optional<SlideChoice> BonusOrFruitSlide(const StopDecisionInput& in, const StopView& at) {
  const std::int32_t target = TargetSymbol(in, true);
  return SlideChoice::DrawFrom(ListOf([&](int s) { return at.LeftCherryFree(s) ? ServingEntries(at, s, target) : 0; }));
}

// Fallback when nothing serves the drawn result: keep cherries and complete lines out as far as
// the reel can slide. The middle and right reels as first or second reel slide the full 4.
std::optional<int> FallbackSlide(const StopView& at) {
  if (at.IsLast()) return LargestSlide([&](int s) { return at.LeftCherryFree(s) && at.EqualLines(s) == 0; });
  if (IsLeft(at)) return LargestSlide([&](int s) { return at.LeftCherryFree(s); });
  return std::nullopt;
}

}  // namespace

SlideChoice NormalStopChoice(const StopDecisionInput& in) {
  const StopView at(in);
  // Every later rule needs a drawn flag, so nothing else is tried.
  if (!AnythingDrawn(in)) return NothingDrawnSlide(at, false);
  const bool bigRegOrFruit = in.FlagBig == 1 || in.FlagReg == 1 || in.FlagFruit == 1;
  if (in.FlagCherry == 1 && bigRegOrFruit)
    if (auto slide = CherryWithBonusSlide(in, at)) return *slide;
  if (in.FlagCherry == 1)
    if (auto slide = CherrySlide(in, at)) return *slide;
  if (BonusOrFruitDrawn(in))
    if (auto slide = BonusOrFruitSlide(in, at)) return *slide;
  return FallbackSlide(at);
}

namespace {

void StopReel(MachineState& m, int reel) {
  FillSymbolWindows(m);
  SettleStop(m, reel, NormalStopChoice(StopDecisionInputOf(m, reel)).Take(m));
}

}  // namespace

void StopLeftReel(MachineState& m) { StopReel(m, 0); }
void StopMiddleReel(MachineState& m) { StopReel(m, 1); }
void StopRightReel(MachineState& m) { StopReel(m, 2); }

}  // namespace velmora
