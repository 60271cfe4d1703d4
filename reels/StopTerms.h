#pragma once
// The terms the three stop controls decide in: the stop-order case, the rows a reel shows
// after a slide, the pay lines it makes with the standing reels, the left reel's cherry,
// and the candidate list with its single random pick.

#include <array>
#include <cstdint>
#include <optional>

#include "machine/MachineState.h"
#include "reels/StopDecision.h"

namespace velmora {

// "No symbol": matches no cell, so an absent alternate symbol adds nothing.
inline constexpr std::int32_t NoSymbol = -1;

enum class StopOrder { First, Second, Last };

// One letter per reel from the left: P the reel being stopped, s standing, x still spinning.
enum class StopCase { Pxx, Psx, Pxs, Pss, xPx, sPx, xPs, sPs, xxP, sxP, xsP, ssP };

StopCase StopCaseOf(const StopDecisionInput& in);
StopOrder OrderOf(StopCase stopCase);

// What the reels would show if the reel being stopped slid s symbols; the standing reels
// show their fixed rows, the spinning ones take no part. Read from the strips at the input's
// window starts.
class StopView {
 public:
  explicit StopView(const StopDecisionInput& in);

  int Reel() const { return in_.Reel; }
  StopOrder Order() const { return OrderOf(case_); }
  bool IsFirst() const { return Order() == StopOrder::First; }
  bool IsLast() const { return Order() == StopOrder::Last; }

  // Symbol code / JAC mark in a row of reel r: after slide s for the reel being stopped.
  std::int32_t Symbol(int r, int row, int s) const;
  std::int32_t JacMark(int r, int row, int s) const;

  // One of the three rows of the reel being stopped is v after slide s.
  bool Shows(int s, std::int32_t v) const;
  bool ShowsJacMark(int s) const;

  // The left reel's cherry is looked at only when the left reel is being stopped or stands;
  // while it spins and another reel is stopped the test neither admits nor excludes.
  bool LeftCherryTested() const;
  bool LeftShowsCherry(int s) const;
  bool LeftCherryFree(int s) const { return !LeftCherryTested() || !LeftShowsCherry(s); }
  bool LeftCherryAllowed(int s) const { return !LeftCherryTested() || LeftShowsCherry(s); }

  // Pay lines whose cells of this reel and of every standing reel all equal v:
  // pairs for a second reel, complete lines for a last one.
  int LinesFor(int s, std::int32_t v) const;
  // For a last reel: pay lines whose three cells hold one and the same symbol, whatever it is.
  int EqualLines(int s) const;
  // Pay lines whose cells all carry a JAC mark.
  int JacLines(int s) const;

 private:
  bool TakesPart(int r) const { return r == in_.Reel || standing_[static_cast<std::size_t>(r)]; }
  template <class CellMatches>
  int CountLines(CellMatches matches) const;

  StopDecisionInput in_;
  std::array<bool, ReelCount> standing_;
  StopCase case_;
};

// Slides in increasing order, each as often as the checks it passed; kept as counts per
// slide, which is the same list without its repetitions written out.
class CandidateList {
 public:
  void Add(int slide, int entries) { entries_[static_cast<std::size_t>(slide)] += entries; }
  int EntriesOf(int slide) const { return entries_[static_cast<std::size_t>(slide)]; }
  int Size() const;
  int At(int position) const;
  bool operator==(const CandidateList&) const = default;

 private:
  std::array<int, MaxSlide + 1> entries_{};
};

// The list with entriesAt(s) entries for every slide s = 0..4.
template <class EntriesAt>
CandidateList ListOf(EntriesAt entriesAt) {
  CandidateList list;
  for (int s = 0; s <= MaxSlide; ++s) list.Add(s, entriesAt(s));
  return list;
}

// One draw, and only for a non-empty list (a list of one entry still costs the draw).
std::optional<int> PickAtRandom(MachineState& m, const CandidateList& list);

// A stop decision up to its one draw: the slide found without drawing (none keeps the lever's
// 4), or the non-empty list the draw picks from. Which of them a decision comes to depends on
// the flags, the stop order and the symbols in view alone, never on the generator.
class SlideChoice {
 public:
  SlideChoice(std::optional<int> slide = std::nullopt) : slide_(slide) {}
  // A rule that lists candidates: found nothing when its list is empty, else the draw from it.
  static std::optional<SlideChoice> DrawFrom(const CandidateList& list);

  bool Draws() const { return draws_; }
  const CandidateList& List() const { return list_; }
  std::optional<int> Slide() const { return slide_; }
  // The slide the decision settles on: the one found, or the list's entry at one draw.
  std::optional<int> Take(MachineState& m) const { return draws_ ? PickAtRandom(m, list_) : slide_; }
  bool operator==(const SlideChoice&) const = default;

 private:
  std::optional<int> slide_;
  CandidateList list_;
  bool draws_ = false;
};

// The first or last qualifying slide; no draw.
template <class Qualifies>
std::optional<int> SmallestSlide(Qualifies qualifies) {
  for (int s = 0; s <= MaxSlide; ++s)
    if (qualifies(s)) return s;
  return std::nullopt;
}

template <class Qualifies>
std::optional<int> LargestSlide(Qualifies qualifies) {
  for (int s = MaxSlide; s >= 0; --s)
    if (qualifies(s)) return s;
  return std::nullopt;
}

// Nothing drawn, in ordinary and BIG games alike: the middle and right reels as first or
// second reel stop at once; the left reel takes its first cherry-free slide; a last reel the
// first slide that shows no cherry on the left reel and completes no line (nor, where the
// JAC marks count, a line of them).
std::optional<int> NothingDrawnSlide(const StopView& at, bool avoidJacLines);

// Ends a decision: a found slide replaces the 4 from the lever, and the reel is decided.
void SettleStop(MachineState& m, int reel, std::optional<int> slide);

}  // namespace velmora
