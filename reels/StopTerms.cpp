/*
 * Answers the stop rules' questions about a slide before it is made, and turns their answers into
 * a decision. A StopView reads what the reels would show after slide s, the rules turn that into
 * entries per slide, and a SlideChoice keeps the list without touching the generator. The random
 * number is taken only in PickAtRandom, and SettleStop then writes the result to the machine.
 */
#include "reels/StopTerms.h"

#include <array>

#include "machine/ReelStrips.h"

namespace velmora {

namespace {


// Cases by reel and by which of the other two reels stand (the lower-numbered one first).
constexpr StopCase CaseTable[3][2][2] = {
    {{StopCase::Pxx, StopCase::Pxs}, {StopCase::Psx, StopCase::Pss}},
    {{StopCase::xPx, StopCase::xPs}, {StopCase::sPx, StopCase::sPs}},
    {{StopCase::xxP, StopCase::xsP}, {StopCase::sxP, StopCase::ssP}},
};

}  // namespace

// The middle reel with only the left one standing reads [1][1][0], which is sPx.
StopCase StopCaseOf(const StopDecisionInput& in) {
  return CaseTable[in.Reel][in.LowerStands ? 1 : 0][in.UpperStands ? 1 : 0];
}

StopOrder OrderOf(StopCase stopCase) {
  switch (stopCase) {
    case StopCase::Pxx:
    case StopCase::xPx:
    case StopCase::xxP:
      return StopOrder::First;
    case StopCase::Pss:
    case StopCase::sPs:
    case StopCase::ssP:
      return StopOrder::Last;
    default:
      return StopOrder::Second;
  }
}

namespace {

// The stopped reel's own entry stays false; only the other two are filled in.
std::array<bool, ReelCount> StandingOf(const StopDecisionInput& in) {
  std::array<bool, ReelCount> standing{};
  const OtherReels others = OtherReelsOf(in.Reel);
  standing[static_cast<std::size_t>(others.Lower)] = in.LowerStands;
  standing[static_cast<std::size_t>(others.Upper)] = in.UpperStands;
  return standing;
}

std::int32_t WindowCell(const WindowTable& windows, const StopDecisionInput& in, int r, int row) {
  const auto reel = static_cast<std::size_t>(r);
  return windows[reel][static_cast<std::size_t>(in.WindowStart[reel])][static_cast<std::size_t>(row)];
}

}  // namespace

StopView::StopView(const StopDecisionInput& in)
    : in_(in), standing_(StandingOf(in)), case_(StopCaseOf(in)) {}

// Only the stopped reel moves with s: slide 2 brings cell 3 to row 1, while a standing reel gives
// the same cell for every s.
std::int32_t StopView::Symbol(int r, int row, int s) const {
  return WindowCell(SymbolWindows, in_, r, r == in_.Reel ? s + row : row);
}

std::int32_t StopView::JacMark(int r, int row, int s) const {
  return WindowCell(JacWindows, in_, r, r == in_.Reel ? s + row : row);
}

bool StopView::Shows(int s, std::int32_t v) const {
  for (int row = 0; row < RowCount; ++row)
    if (Symbol(in_.Reel, row, s) == v) return true;
  return false;
}

bool StopView::ShowsJacMark(int s) const {
  for (int row = 0; row < RowCount; ++row)
    if (JacMark(in_.Reel, row, s) == 1) return true;
  return false;
}

bool StopView::LeftCherryTested() const { return TakesPart(0); }

bool StopView::LeftShowsCherry(int s) const {
  for (int row = 0; row < RowCount; ++row)
    if (Symbol(0, row, s) == Cherry) return true;
  return false;
}

// Reels that take no part are skipped, so with one other reel standing a matching pair already
// counts as a line.
template <class CellMatches>
int StopView::CountLines(CellMatches matches) const {
  int lines = 0;
  for (const auto& rows : PayLineRows) {
    bool all = true;
    for (int r = 0; r < ReelCount && all; ++r)
      if (TakesPart(r)) all = matches(r, rows[r]);
    if (all) ++lines;
  }
  return lines;
}

int StopView::LinesFor(int s, std::int32_t v) const {
  return CountLines([&](int r, int row) { return Symbol(r, row, s) == v; });
}

// Reads all three reels without asking whether they stand. A spinning reel has window start 0 and
// would be read as if it had halted there, so this is asked only for a last reel.
int StopView::EqualLines(int s) const {
  int lines = 0;
  for (const auto& rows : PayLineRows) {
    const std::int32_t left = Symbol(0, rows[0], s);
    if (Symbol(1, rows[1], s) == left && Symbol(2, rows[2], s) == left) ++lines;
  }
  return lines;
}

int StopView::JacLines(int s) const {
  return CountLines([&](int r, int row) { return JacMark(r, row, s) == 1; });
}

int CandidateList::Size() const {
  int size = 0;
  for (int entries : entries_) size += entries;
  return size;
}

int CandidateList::At(int position) const {
  // The slides whose entries, with those of the slides before, end at or before the position
  // are passed over; counted without a branch on the drawn position, which is random.
  int slide = 0;
  // With entries 0, 2, 0, 1, 0, positions 0 and 1 give slide 1 and position 2 gives slide 3. Once
  // the position is negative it stays so, and the slide stops growing.
  for (int s = 0; s < MaxSlide; ++s) {
    position -= entries_[static_cast<std::size_t>(s)];
    slide += position >= 0 ? 1 : 0;
  }
  return slide;  // MaxSlide also for a position beyond the list, which is never asked for
}

namespace {

// The remainder by a list's size, as a reciprocal for the sizes lists come to: a division
// by a size only known at the draw is slow.
constexpr std::size_t ListSizesByReciprocal = 64;
// Indexed by size itself; entry 0 is left at its default, as an empty list returns before the
// lookup.
constexpr auto ListSizeDivisors = [] {
  std::array<Denominator, ListSizesByReciprocal> table{};
  for (std::size_t size = 1; size < table.size(); ++size) table[size] = Denominator{static_cast<std::int32_t>(size)};
  return table;
}();

}  // namespace

// An empty list leaves the generator untouched, but a list of one entry still uses up a number.
// Skipping that draw would shift every later random result.
std::optional<int> PickAtRandom(MachineState& m, const CandidateList& list) {
  const int size = list.Size();
  if (size == 0) return std::nullopt;
  const std::int32_t drawn = m.NextRandom();
  return list.At(static_cast<std::size_t>(size) < ListSizesByReciprocal
                     ? ListSizeDivisors[static_cast<std::size_t>(size)].Remainder(drawn)
                     : drawn % size);
}

// An empty list gives no choice at all, which lets the caller go on to its next rule.
std::optional<SlideChoice> SlideChoice::DrawFrom(const CandidateList& list) {
  if (list.Size() == 0) return std::nullopt;
  SlideChoice choice;
  choice.list_ = list;
  choice.draws_ = true;
  return choice;
}

// A middle or right reel that is not the last stops where pressed, since it can neither complete a
// line nor move the left reel's cherry.
std::optional<int> NothingDrawnSlide(const StopView& at, bool avoidJacLines) {
  if (at.IsLast())
    return SmallestSlide([&](int s) {
      return at.LeftCherryFree(s) && at.EqualLines(s) == 0 && (!avoidJacLines || at.JacLines(s) == 0);
    });
  if (at.Reel() == 0) return SmallestSlide([&](int s) { return at.LeftCherryFree(s); });
  return 0;
}

void SettleStop(MachineState& m, int reel, std::optional<int> slide) {
  const auto r = static_cast<std::size_t>(reel);
  // Without a slide the count already in SlipCount stands.
  if (slide) m.SlipCount[r] = *slide;
  m.StopDone[r] = 1;
}

}  // namespace velmora
