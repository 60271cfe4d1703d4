/*
 * Keeps two kinds of output in step: labels, whose captions are rewritten even while the panel is
 * hidden, and the chart, which the event methods draw straight onto the form's canvas only while
 * shown_ is set. That is why SetShown needs no more than visibility and one Paint. PeriodStarts,
 * LeverPulled and StopsDecided change tally_ first and then rebuild captions and columns from it
 * and from the MachineState passed in, which is not kept. StopsDeciding has to come before a
 * frame's stop decisions, and StopsDecided or CountDecided after them.
 */
#include "app/DiagnosticPanel.h"

#include <algorithm>
#include <string>

#include "app/FaceLayout.h"
#include "app/MachinePictures.h"
#include "app/PanelStyle.h"
#include "machine/ReelStrips.h"
#include "platform/Form.h"

namespace velmora {

using namespace panel_style;

namespace {
constexpr TColor FlagSetColor = Heading;
constexpr TColor WindowColor = Heading;               // each reel's window on the chart
constexpr TColor PressColor = RGB(90, 200, 255);      // where its last stop was pressed
constexpr TColor LampLit = RGB(230, 60, 50), LampDark = RGB(60, 30, 34);
constexpr int LineWidth = 2;

// The order has to match FlagCaptions, since ShowValues pairs these values with the labels by
// index alone.
std::array<Flag, TDiagnosticPanel::FlagCount> FlagsOf(const MachineState& m) {
  return {m.FlagBig, m.FlagReg, m.FlagSingle, m.FlagCherry, m.FlagFruit, m.FlagJac, m.ChanceMode};
}
bool BonusFlagPending(const MachineState& m) { return m.FlagBig == 1 || m.FlagReg == 1 || m.FlagSingle == 1; }
// The remainder of a negative number is negative in C++, so the length is added and the remainder
// taken again: -1 becomes StripLength - 1, the last cell.
int Wrapped(int cell) { return ((cell % StripLength) + StripLength) % StripLength; }
// A row of the chart, counted from its top, wrapped onto it as the strip wraps.
int ChartRow(int y) { return ((y % layout::ChartHeight) + layout::ChartHeight) % layout::ChartHeight; }
}  // namespace

// A copy to take before the lever and again after it, for BonusFlagDrawn to compare.
BonusFlags BonusFlagsOf(const MachineState& m) { return {m.FlagBig, m.FlagReg, m.FlagSingle}; }

// Only a change from 0 to 1 counts. A bonus flag still set from an earlier game is 1 on both sides
// and gives false.
bool BonusFlagDrawn(BonusFlags before, BonusFlags after) {
  return (after.Big == 1 && before.Big == 0) || (after.Reg == 1 && before.Reg == 0) ||
         (after.Single == 1 && before.Single == 0);
}

// The caller owns the label; all_ keeps a plain pointer to it for SetShown. A label made here must
// therefore live as long as the panel, or all_ would point at a destroyed one. It starts hidden,
// as shown_ starts false.
std::unique_ptr<TLabel> TDiagnosticPanel::MakeLabel(int x, int y, int width, const char* caption, TColor color) {
  auto label = std::make_unique<TLabel>(&form_, x, y, width, layout::PanelRowHeight - 1);
  label->SetCaption(caption);
  label->SetFont(TFont{FontFace::Proportional, 12, color});
  label->SetTransparent(true);
  label->Hide();
  all_.push_back(label.get());
  return label;
}

TDiagnosticPanel::TDiagnosticPanel(TForm& form, const MachinePictures& pictures)
    : AnnounceLamp(&form, layout::AnnounceLamp.X, layout::AnnounceLamp.Y, layout::AnnounceLamp.W, layout::AnnounceLamp.H),
      form_(form),
      pictures_(pictures) {
  using namespace layout;
  const int rowH = PanelRowHeight;
  // For labels whose text never changes: fixed_ owns them, and no member names them.
  auto fixed = [this](int x, int y, int width, const char* caption, TColor color) {
    fixed_.push_back(MakeLabel(x, y, width, caption, color));
  };
  fixed(PanelCaptionX, FlagsHeadingY, 150, "抽選フラグ", Heading);
  for (int f = 0; f < FlagCount; ++f) {
    const int y = FlagsTop + rowH * f;
    fixed(PanelCaptionX, y, PanelValueX - PanelCaptionX, FlagCaptions[static_cast<std::size_t>(f)], CaptionColor);
    FlagValues[static_cast<std::size_t>(f)] = MakeLabel(PanelValueX, y, PanelValueWidth, "0", ValueColor);
  }
  fixed(PanelCaptionX, SlidesHeadingY, 150, "すべり", Heading);
  for (int r = 0; r < ReelCount; ++r) {
    const int y = SlidesTop + rowH * r;
    fixed(PanelCaptionX, y, PanelValueX - PanelCaptionX, SlideCaptions[static_cast<std::size_t>(r)], CaptionColor);
    SlideValues[static_cast<std::size_t>(r)] = MakeLabel(PanelValueX, y, PanelValueWidth, "-", ValueColor);
  }
  fixed(PanelCaptionX, CasesHeadingY, 190, "停止順ごとのすべり回数", Heading);
  static constexpr const char* SlideNames[StopCaseTally::SlideCount] = {"0", "1", "2", "3", "4"};
  // The column headings use the same x and width steps as the counts below, so slide s stands over
  // CaseCounts[c][s].
  for (int s = 0; s < StopCaseTally::SlideCount; ++s)
    fixed(CaseCountX + CaseCountWidth * s, CasesSlideRowY, CaseCountWidth - 2, SlideNames[s], Heading);
  for (int c = 0; c < StopOrderCaseCount; ++c) {
    const auto i = static_cast<std::size_t>(c);
    const int y = CasesTop + rowH * c;
    CaseCaptions[i] = MakeLabel(PanelCaptionX, y, CaseCountX - PanelCaptionX, StopOrderCaseNames[i], CaptionColor);
    for (int s = 0; s < StopCaseTally::SlideCount; ++s) {
      auto& count = CaseCounts[i][static_cast<std::size_t>(s)];
      count = MakeLabel(CaseCountX + CaseCountWidth * s, y, CaseCountWidth - 2, "0", ValueColor);
      count->SetAlignment(TAlignment::taRightJustify);
    }
  }
  fixed(ChartCaptionX, ChartHeadingY, 120, "リール配列", Heading);
  static constexpr const char* ReelNames[ReelCount] = {"左", "中", "右"};
  for (int r = 0; r < ReelCount; ++r) {
    const auto i = static_cast<std::size_t>(r);
    const int x = ChartColumnX(r);
    fixed(x, ChartTop - rowH - 2, ChartCellWidth, ReelNames[r], CaptionColor);
    // back() is the column name just made by fixed, which returns no handle of its own.
    fixed_.back()->SetAlignment(TAlignment::taCenter);
    // Starts ChartMarkWidth further left and is that much wider, so the text centres under the
    // column together with its press bar.
    PressCells[i] = MakeLabel(x - ChartMarkWidth, PressRowY, ChartCellWidth + ChartMarkWidth, "-", PressColor);
    ChartSlides[i] = MakeLabel(x - ChartMarkWidth, SlideRowY, ChartCellWidth + ChartMarkWidth, "-", WindowColor);
    PressCells[i]->SetAlignment(TAlignment::taCenter);
    ChartSlides[i]->SetAlignment(TAlignment::taCenter);
  }
  fixed(ChartCaptionX, PressRowY, ChartX - ChartCaptionX, "押", PressColor);
  fixed(ChartCaptionX, SlideRowY, ChartX - ChartCaptionX, "滑", WindowColor);
  AnnounceLamp.SetCaption("ボーナス告知");
  AnnounceLamp.SetFont(TFont{FontFace::Proportional, 12, CaptionColor});
  AnnounceLamp.SetAlignment(TAlignment::taCenter);
  AnnounceLamp.SetLayout(TTextLayout::tlCenter);
  AnnounceLamp.Hide();
  // The lamp is a member not made by MakeLabel, so it has to be entered here for SetShown to reach
  // it.
  all_.push_back(&AnnounceLamp);
  ShowAnnounceLamp();
}

TDiagnosticPanel::~TDiagnosticPanel() = default;

void TDiagnosticPanel::SetShown(bool shown, const MachineState& m) {
  shown_ = shown;
  for (TLabel* label : all_) label->SetVisible(shown);
  if (shown) Paint(m);
}

// The tally is cleared before ShowCounts and ShowMarks, which read it; the other way round they
// would show the old period once more.
void TDiagnosticPanel::PeriodStarts(const MachineState& m) {
  tally_.Clear();
  announceLit_ = false;
  ShowValues(m);
  for (auto& slide : SlideValues) slide->SetCaption("-");
  ShowCounts();
  ShowMarks();
  ShowAnnounceLamp();
  if (shown_) Paint(m);
}

// The lamp latches: an announcement with FlagBig at 1 lights it, a later lever without one keeps
// it lit while the flag is still 1, and the first lever that finds all three bonus flags off
// darkens it. An announcement with no bonus flag pending leaves it dark.
void TDiagnosticPanel::LeverPulled(const MachineState& m, bool announcing) {
  tally_.LeverPulled();
  ShowValues(m);
  for (auto& slide : SlideValues) slide->SetCaption("-");
  ShowMarks();
  // Lit at the lever that drew the bonus flag, until the bonus starts and clears it.
  announceLit_ = (announceLit_ || announcing) && BonusFlagPending(m);
  ShowAnnounceLamp();
  if (shown_)
    for (int r = 0; r < ReelCount; ++r) DrawChartColumn(m, r);
}

void TDiagnosticPanel::StopsDecided(const MachineState& m) {
  tally_.Decided(m);
  for (int r = 0; r < ReelCount; ++r) {
    const auto i = static_cast<std::size_t>(r);
    // A reel without a mark keeps the "-" that the lever wrote.
    if (const auto& mark = tally_.Mark(r)) SlideValues[i]->SetCaption(std::to_string(mark->Slide));
  }
  ShowCounts();
  ShowMarks();
  if (shown_)
    for (int r = 0; r < ReelCount; ++r) DrawChartColumn(m, r);
}

void TDiagnosticPanel::ShowGamesPlayed(const MachineState& m) {
  ShowValues(m);
  for (int r = 0; r < ReelCount; ++r) {
    const auto& mark = tally_.Mark(r);
    // Unlike StopsDecided, this writes "-" for a reel without a mark: games played at once did not
    // pass through LeverPulled here, so an old slide could still stand in the label.
    SlideValues[static_cast<std::size_t>(r)]->SetCaption(mark ? std::to_string(mark->Slide) : "-");
  }
  ShowCounts();
  ShowMarks();
  if (shown_) Paint(m);
}

// A stopped reel's window stays where it is, so its column is left alone; each redraw copies the
// whole strip picture.
void TDiagnosticPanel::ReelsMoved(const MachineState& m) {
  if (!shown_) return;
  for (int r = 0; r < ReelCount; ++r)
    if (m.ReelStopped[static_cast<std::size_t>(r)] == 0) DrawChartColumn(m, r);
}

void TDiagnosticPanel::ShowValues(const MachineState& m) {
  const auto flags = FlagsOf(m);
  for (std::size_t f = 0; f < flags.size(); ++f) {
    FlagValues[f]->SetCaption(std::to_string(flags[f]));
    // Only the value 1 is highlighted; another value still appears as its number, in the plain
    // colour.
    FlagValues[f]->SetFontColor(flags[f] == 1 ? FlagSetColor : ValueColor);
  }
}

void TDiagnosticPanel::ShowCounts() {
  const auto& counts = tally_.CaseCounts();
  for (std::size_t c = 0; c < counts.size(); ++c)
    for (std::size_t s = 0; s < counts[c].size(); ++s) CaseCounts[c][s]->SetCaption(std::to_string(counts[c][s]));
}

void TDiagnosticPanel::ShowMarks() {
  for (int r = 0; r < ReelCount; ++r) {
    const auto i = static_cast<std::size_t>(r);
    const auto& mark = tally_.Mark(r);
    // The strip's cells numbered 1..21 from its top, as the chart draws them.
    PressCells[i]->SetCaption(mark ? std::to_string(mark->PressStart + 1) : "-");
    ChartSlides[i]->SetCaption(mark ? "+" + std::to_string(mark->Slide) : "-");
  }
}

void TDiagnosticPanel::ShowAnnounceLamp() {
  AnnounceLamp.SetColor(announceLit_ ? LampLit : LampDark);
  AnnounceLamp.SetFontColor(announceLit_ ? CaptionColor : Rule);
}

// The ground is filled first because it covers everything right of the face, rules and chart
// included. There is no test of shown_ here, so the caller decides whether to paint.
void TDiagnosticPanel::Paint(const MachineState& m) {
  using namespace layout;
  TCanvas* c = form_.Canvas();
  c->Brush.Color = Ground;
  c->FillRect(Rect(FaceWidth, 0, PanelWindowWidth, FaceHeight));
  // A rule under each heading, as the data panel's headings have.
  c->Brush.Color = Rule;
  for (int y : {FlagsHeadingY, SlidesHeadingY, CasesHeadingY})
    c->FillRect(Rect(PanelCaptionX, y + PanelRowHeight, ChartCaptionX - 8, y + PanelRowHeight + 1));
  c->FillRect(Rect(ChartCaptionX, ChartHeadingY + PanelRowHeight, PanelWindowWidth - 4, ChartHeadingY + PanelRowHeight + 1));
  for (int r = 0; r < ReelCount; ++r) DrawChartColumn(m, r);
}

// The order matters: the strip picture wipes the previous window frame, the press bar, lying
// outside that picture, is cleared separately, and the new frame goes on last. The frame's offset
// is multiplied before it is divided, which keeps positions between two symbols, and may fall
// outside the chart, since FillBand wraps it.
void TDiagnosticPanel::DrawChartColumn(const MachineState& m, int reel) {
  using namespace layout;
  const auto i = static_cast<std::size_t>(reel);
  const int x = ChartColumnX(reel);
  TCanvas* c = form_.Canvas();
  // The strip's picture from its first cell, shrunk to the chart's cells.
  constexpr int StripTop = FirstReelPos;
  c->CopyRect(Rect(x, ChartTop, x + ChartCellWidth, ChartTop + ChartHeight), *pictures_.StripPicture[i][0].Canvas(),
              Rect(0, StripTop, ReelWidth, StripTop + StripPixels));
  // The bar left of the column: clear, then where the last stop's decision saw the window.
  FillBand(x - ChartMarkWidth - 1, ChartMarkWidth, 0, ChartHeight, Ground);
  // PressStart is the lowest cell of the band, so the top lies RowCount - 1 cells higher. With
  // three rows and PressStart 1, that is -1, wrapped to the strip's last cell; the band then
  // continues over the first two.
  if (const auto& mark = tally_.Mark(reel))
    FillBand(x - ChartMarkWidth - 1, ChartMarkWidth, ChartCellHeight * Wrapped(mark->PressStart - (RowCount - 1)),
             RowCount * ChartCellHeight, PressColor);
  // The window in view: its top row at the reel's position, a third of a symbol per chart pixel.
  FrameBand(x, ChartCellWidth, (m.ReelPos[i] - StripTop) * ChartCellHeight / SymbolHeight, RowCount * ChartCellHeight,
            WindowColor);
}

// Expects h no greater than ChartHeight, or the wrapped part could run out below the chart.
void TDiagnosticPanel::FillBand(int x, int width, int y, int h, TColor color) {
  using namespace layout;
  TCanvas* c = form_.Canvas();
  c->Brush.Color = color;
  y = ChartRow(y);
  // The part up to the chart's end is drawn first, the rest from the top: a band 12 high starting
  // 5 rows before the end fills those 5 and then the top 7.
  const int end = std::min(y + h, ChartHeight);
  c->FillRect(Rect(x, ChartTop + y, x + width, ChartTop + end));
  if (y + h > ChartHeight) c->FillRect(Rect(x, ChartTop, x + width, ChartTop + y + h - ChartHeight));
}

// Built from four bands that each wrap by themselves, so a window across the strip's end shows as
// two open pieces, without a line where the strip joins.
void TDiagnosticPanel::FrameBand(int x, int width, int y, int h, TColor color) {
  using namespace layout;
  FillBand(x, LineWidth, y, h, color);
  FillBand(x + width - LineWidth, LineWidth, y, h, color);
  FillBand(x, width, y, LineWidth, color);
  FillBand(x, width, ChartRow(y + h - LineWidth), LineWidth, color);
}

}  // namespace velmora
