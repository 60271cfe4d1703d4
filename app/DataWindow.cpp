/*
 * Shows a machine's figures in a window of its own: counts with their rates and payout for the
 * current period and in total, and the guess of the setting as bars and as a graph over the games.
 * ShowFigures takes new figures, keeps what painting needs, sets the labels and paints at once.
 * FormPaint draws the digits, bars and graph from those kept values, so it can run at any time,
 * borrowing only the digit pictures from the machine's form. The row tables, the RowValues
 * functions and the fixed row numbers share one order and must change together. Keys other than D
 * go on to the machine's form.
 */
#include "app/DataWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysis/SettingGuess.h"
#include "app/PanelStyle.h"
#include "app/Unit1.h"

namespace velmora {

namespace {

using panel_style::Ground, panel_style::Rule, panel_style::Heading, panel_style::CaptionColor;
constexpr TColor RateColor = panel_style::ValueColor;
// The ground of the bars and of the graph; a bar's uncovered part shows how far it is from
// certainty.
constexpr TColor Track = RGB(44, 50, 68);
constexpr TColor Bar = RGB(230, 80, 60);
// The bar of the actual setting, when ShowFigures was given one.
constexpr TColor TrueBar = RGB(255, 200, 40);

constexpr TFont Text(TColor color) { return TFont{FontFace::Proportional, 13, color}; }

// Columns: the caption, seven LED digits, the rate.
constexpr int CaptionX = 6, CaptionWidth = 66;
// Seven digits of 12 pixels end at 158, just short of the rates at 160.
constexpr int DigitX = 74, DigitCount = 7, DigitWidth = 12;
constexpr int RateX = 160, RateWidth = DataWidth - RateX - 6;
constexpr int RowStep = 17;  // the small LED digits' height

// Seven rows of 17 pixels from 21 end at 140, and the guess's heading starts at 141, 20 above
// GuessTop. A further row would need everything below moved.
constexpr int PeriodTop = 21, GuessTop = 161;
constexpr int BarX = 50, BarWidth = 118, BarStep = 14;
// The prior's name, right of the guess's heading; labels do not overlap, as each paints the
// canvas under it.
constexpr int PriorCaptionX = 84;
// From here down each place follows from the one above it, so a change of the bars or the graph
// moves the rest, and the assertion below checks that it still fits.
constexpr int TrueSettingY = GuessTop + SettingCount * BarStep + 1;
constexpr int ExpectedY = TrueSettingY + 15;
// The guess's graph: each setting's probability (0 at the bottom, 1 at the top) over the
// period's normal games, the whole period across the width.
constexpr int GraphX = CaptionX, GraphY = ExpectedY + 17, GraphWidth = DataWidth - 2 * CaptionX, GraphHeight = 36;
// Leaves room for the totals' heading, which starts 18 pixels above the rows, one pixel under the
// graph.
constexpr int TotalTop = GraphY + GraphHeight + 19;
// The window keeps its size, so that at twice the scale it still fits a 1080-line screen.
static_assert(TotalTop + TDataWindow::RowCount * RowStep <= DataHeight, "the totals fit in the window");

// The order of the rows for HasRate and both RowValues as well. Row 0 is the games the rates
// divide by, and rows 5 and 6 are the coins the total payout is made from.
constexpr const char* RowCaptions[TDataWindow::RowCount] = {"通常ゲーム", "BIG", "REG", "シングル",
                                                            "チェリー", "IN", "OUT"};
// The rows whose rate is counted per normal game.
constexpr bool HasRate[TDataWindow::RowCount] = {false, true, true, true, true, false, false};
// The payout ratio stands in this row's rate column, which the row itself leaves free.
constexpr int CoinsOutRow = 6;

void SetUp(TLabel& label, const std::string& caption, TColor color, TAlignment alignment = TAlignment::taLeftJustify) {
  label.SetCaption(caption);
  label.SetFont(Text(color));
  label.SetAlignment(alignment);
  label.SetTransparent(true);
}

std::array<std::uint64_t, TDataWindow::RowCount> RowValues(const GameTally& t) {
  return {t.NormalGames, t.Bigs, t.Regs, t.Singles, t.CherryWins, t.CoinsIn, t.CoinsOut};
}

// The totals are signed. A negative one becomes 0, since the cast alone would turn it into a huge
// number, shown as all nines.
std::array<std::uint64_t, TDataWindow::RowCount> RowValues(const PlayerTotals& t) {
  auto u = [](std::int32_t v) { return static_cast<std::uint64_t>(std::max(v, 0)); };
  return {u(t.Games), u(t.Big), u(t.Reg), u(t.Single), u(t.Cherry), u(t.CoinsIn), u(t.CoinsOut)};
}

// Settings count from 0 in the code and from 1 for the player: setting 0 is shown as 設定1.
std::string SettingName(int setting) { return "設定" + std::to_string(setting + 1); }

SettingOdds WeightsOf(const PriorWeights& weights) {
  SettingOdds odds{};
  for (std::size_t s = 0; s < odds.size(); ++s) odds[s] = weights[s];
  return odds;
}

}  // namespace

// A count of 0 has no rate and gives a dash instead of a division by zero. 3 in 1000 games gives
// 1/333.3.
std::string RateText(std::uint64_t count, std::uint64_t games) {
  if (count == 0) return "—";
  char text[32];
  std::snprintf(text, sizeof text, "1/%.1f", static_cast<double>(games) / static_cast<double>(count));
  return text;
}

// The same dash stands for a payout before any coin went in; 1000 in and 950 out give 95.0%.
std::string PayoutText(std::uint64_t coinsIn, std::uint64_t coinsOut) {
  if (coinsIn == 0) return "—";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", 100.0 * static_cast<double>(coinsOut) / static_cast<double>(coinsIn));
  return text;
}

std::string PercentText(double probability) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", 100.0 * probability);
  return text;
}

SettingPrior PriorOf(const PriorWeights& weights) { return SettingPrior::Of(WeightsOf(weights)); }

// Equality is asked of the prior built from the weights, but the rare-high one is recognized by
// its exact weights; any other weights are named 指定.
std::string PriorName(const PriorWeights& weights) {
  if (PriorOf(weights).IsEqual()) return "均等";
  if (weights == RareHighPriorWeights) return "5・6は少ない";
  return "指定";
}

// The plus flag writes a sign for an expected gain as well as for a loss, and the cast gives %lld
// the type it needs.
std::string ExpectedText(const SettingOdds& guess) {
  char text[64];
  std::snprintf(text, sizeof text, "期待出率 %.1f%%  %lldG %+.0f枚", 100.0 * ExpectedPayout(guess),
                static_cast<long long>(ExpectedCoinsGames), ExpectedCoins(guess));
  return text;
}

// From the cool low settings to the hot high ones, as the face's lamps go from blue to red.
const std::array<TColor, SettingCount> SettingColors = {RGB(90, 140, 255), RGB(70, 210, 230), RGB(110, 220, 110),
                                                        RGB(240, 230, 90),  RGB(255, 150, 50), RGB(255, 70, 70)};

TRect TDataWindow::GraphArea() { return Rect(GraphX, GraphY, GraphX + GraphWidth, GraphY + GraphHeight); }

// Turns a game number and a probability into a pixel of the graph, with top as the probability at
// the upper edge. For 0.25 with a top of 0.5, half of 35 rounds to 18 rows above the lowest, 313,
// so y is 295. Values above the top stay on the upper edge.
TPoint TDataWindow::GraphSpot(std::int64_t games, std::int64_t lastGames, double probability, double top) {
  // With no games yet there is nothing to divide by, and the spot lies at the right edge;
  // DrawGraph relies on this for its flat line.
  const double across = lastGames > 0 ? static_cast<double>(games) / static_cast<double>(lastGames) : 1.0;
  const double up = std::clamp(probability / top, 0.0, 1.0);
  return {GraphX + static_cast<int>(std::lround(across * (GraphWidth - 1))),
          GraphY + GraphHeight - 1 - static_cast<int>(std::lround(up * (GraphHeight - 1)))};
}

// Places all labels once; those showing figures stay empty until ShowFigures fills them. Digits,
// bars and graph are not labels but are painted by FormPaint.
TDataWindow::TDataWindow(TForm1* machine)
    : TForm(machine, DataWidth, DataHeight, TBorderStyle::bsSingle),
      PeriodPayout(this, RateX, PeriodTop + CoinsOutRow * RowStep + 2, RateWidth, 15),
      TotalPayout(this, RateX, TotalTop + CoinsOutRow * RowStep + 2, RateWidth, 15),
      TrueSetting(this, CaptionX, TrueSettingY, DataWidth - 2 * CaptionX, 15),
      Expected(this, CaptionX, ExpectedY, DataWidth - 2 * CaptionX, 15),
      PriorCaption(this, PriorCaptionX, GuessTop - 20, DataWidth - PriorCaptionX - CaptionX, 15),
      PeriodHeading(this, CaptionX, PeriodTop - 18, DataWidth - 2 * CaptionX, 15),
      GuessHeading(this, CaptionX, GuessTop - 20, PriorCaptionX - CaptionX, 15),
      TotalHeading(this, CaptionX, TotalTop - 18, DataWidth - 2 * CaptionX, 15),
      machine_(machine) {
  SetCaption("データ表示");
  SetColor(Ground);
  ClosesAlone = true;
  OnPaint = [this](TObject* s) { FormPaint(s); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  OnKeyUp = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyUp(s, k, sh); };
  SetUp(PeriodHeading, "今回のデータ", Heading);
  SetUp(GuessHeading, "設定の推測", Heading);
  SetUp(TotalHeading, "通算データ", Heading);
  SetUpRows(PeriodRows, PeriodTop);
  SetUpRows(TotalRows, TotalTop);
  SetUp(PeriodPayout, "", RateColor, TAlignment::taRightJustify);
  SetUp(TotalPayout, "", RateColor, TAlignment::taRightJustify);
  for (int s = 0; s < SettingCount; ++s) {
    const int y = GuessTop + s * BarStep;
    auto& name = SettingNames[static_cast<std::size_t>(s)];
    auto& percent = SettingPercents[static_cast<std::size_t>(s)];
    name = std::make_unique<TLabel>(this, CaptionX, y, BarX - CaptionX - 4, 15);
    // Starts 4 pixels right of the bar and leaves the margin of 6 at the window's edge, hence the
    // 10.
    percent = std::make_unique<TLabel>(this, BarX + BarWidth + 4, y, DataWidth - BarX - BarWidth - 10, 15);
    SetUp(*name, SettingName(s), CaptionColor);
    SetUp(*percent, "", RateColor, TAlignment::taRightJustify);
  }
  SetUp(TrueSetting, "", Heading);
  SetUp(Expected, "", RateColor);
  SetUp(PriorCaption, "", CaptionColor, TAlignment::taRightJustify);
  // A fresh track supplies the guess and the points, so a paint before the first ShowFigures has
  // values to draw.
  const GuessTrack none;
  guess_ = none.Latest();
  points_ = none.Points();
}

void TDataWindow::SetUpRows(std::array<CountRow, RowCount>& rows, int top) {
  for (int i = 0; i < RowCount; ++i) {
    CountRow& row = rows[static_cast<std::size_t>(i)];
    // Kept in the row because DrawCounts puts the digits at the same height; the labels sit 2
    // pixels lower to centre their 15 in the step of 17.
    row.Y = top + i * RowStep;
    row.Caption = std::make_unique<TLabel>(this, CaptionX, row.Y + 2, CaptionWidth, 15);
    row.Rate = std::make_unique<TLabel>(this, RateX, row.Y + 2, RateWidth, 15);
    SetUp(*row.Caption, RowCaptions[i], CaptionColor);
    SetUp(*row.Rate, "", RateColor, TAlignment::taRightJustify);
    // Without a rate the place is the payout ratio's (coins out) or empty; a transparent
    // label there would paint the canvas over the ratio.
    if (!HasRate[i]) row.Rate->Hide();
  }
}

// The one way new figures come in. The values are stored first, because the captions and the
// painting at the end read the stored ones.
void TDataWindow::ShowFigures(const GameTally& period, const PlayerTotals& totals, std::int32_t trueSetting,
                              const GuessTrack& guess) {
  periodValues_ = RowValues(period);
  totalValues_ = RowValues(totals);
  // A negative setting means none is to be shown: its caption stays empty and no name or bar is
  // highlighted.
  trueSetting_ = trueSetting;
  guess_ = guess.Latest();
  points_ = guess.Points();
  double highest = 0;
  for (const GuessTrack::Point& point : points_)
    highest = std::max(highest, *std::max_element(point.Odds.begin(), point.Odds.end()));
  // The graph's top steps through 0.25, 0.5 and 1, so small odds stay readable without the scale
  // changing at each call. A highest value of 0.3 gives 0.5; with no points the top is 0.25.
  graphTop_ = highest <= 0.25 ? 0.25 : highest <= 0.5 ? 0.5 : 1.0;

  for (int i = 0; i < RowCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (!HasRate[i]) continue;
    PeriodRows[k].Rate->SetCaption(RateText(periodValues_[k], periodValues_[0]));
    TotalRows[k].Rate->SetCaption(RateText(totalValues_[k], totalValues_[0]));
  }
  PeriodPayout.SetCaption("出率 " + PayoutText(period.CoinsIn, period.CoinsOut));
  // 5 and 6 are the IN and OUT rows, already raised to at least 0 by RowValues.
  TotalPayout.SetCaption("出率 " + PayoutText(totalValues_[5], totalValues_[6]));
  for (int s = 0; s < SettingCount; ++s) {
    const auto k = static_cast<std::size_t>(s);
    SettingPercents[k]->SetCaption(PercentText(guess_[k]));
    SettingNames[k]->SetFontColor(s == trueSetting_ ? Heading : CaptionColor);
  }
  TrueSetting.SetCaption(trueSetting_ >= 0 ? "実際の設定  " + SettingName(trueSetting_) : "");
  Expected.SetCaption(ExpectedText(guess_));
  // Named from the window options as they stand at this call, as the track is not asked for its
  // prior.
  PriorCaption.SetCaption("見込み " + PriorName(machine_->WindowOptions().Prior));
  FormPaint(this);
}

// Repaints everything from the stored values. The ground has to come first, as it covers the whole
// window.
void TDataWindow::FormPaint(TObject*) {
  TCanvas* c = Canvas();
  c->Brush.Color = Ground;
  c->FillRect(Rect(0, 0, DataWidth, DataHeight));
  // A rule under each heading, as the panel's headings have.
  c->Brush.Color = Rule;
  for (int y : {PeriodTop - 2, GuessTop - 3, TotalTop - 2}) c->FillRect(Rect(CaptionX, y, DataWidth - CaptionX, y + 1));
  DrawCounts(PeriodRows, periodValues_);
  DrawCounts(TotalRows, totalValues_);
  DrawBars();
  DrawGraph();
}

void TDataWindow::DrawCounts(const std::array<CountRow, RowCount>& rows,
                             const std::array<std::uint64_t, RowCount>& values) {
  for (std::size_t i = 0; i < rows.size(); ++i) DrawNumber(DigitX, rows[i].Y, values[i]);
}

void TDataWindow::DrawNumber(int x, int y, std::uint64_t value) {
  // Right-aligned in the face's small LED digits with leading blanks, as its counters are;
  // a number too long for the positions shows all nines.
  constexpr int Blank = 10;
  // 12,345,678 would need eight positions and is shown as 9,999,999.
  const std::uint64_t shown = std::min<std::uint64_t>(value, 9'999'999);
  const auto& digits = machine_->Pictures.SmallDigit;
  std::uint64_t divisor = 1;
  for (int i = DigitCount - 1; i >= 0; --i, divisor *= 10) {
    int picture = Blank;
    // The test is against the whole number, so zeros inside it are drawn: 1205 gives 5, 0, 2, 1
    // and then three blanks.
    if (i == DigitCount - 1 || shown >= divisor) picture = static_cast<int>((shown / divisor) % 10);
    Canvas()->Draw(x + i * DigitWidth, y, digits[static_cast<std::size_t>(picture)]);
  }
}

void TDataWindow::DrawBars() {
  TCanvas* c = Canvas();
  for (int s = 0; s < SettingCount; ++s) {
    const int y = GuessTop + s * BarStep + 3;
    const double p = std::clamp(guess_[static_cast<std::size_t>(s)], 0.0, 1.0);
    // Adding a half rounds to the nearest pixel: 0.25 of 118 is 29.5 and fills 30. Odds under
    // about 0.4% fill none, and no bar is drawn.
    const int filled = static_cast<int>(p * BarWidth + 0.5);
    c->Brush.Color = Track;
    c->FillRect(Rect(BarX, y, BarX + BarWidth, y + 10));
    c->Brush.Color = s == trueSetting_ ? TrueBar : Bar;
    if (filled > 0) c->FillRect(Rect(BarX, y, BarX + filled, y + 10));
  }
}

void TDataWindow::DrawGraph() {
  TCanvas* c = Canvas();
  c->Brush.Color = Track;
  c->FillRect(GraphArea());
  // A rule at the equal prior's odds.
  c->Brush.Color = Rule;
  // Only the height is used, so the game numbers passed do not matter.
  const int even = GraphSpot(0, 0, 1.0 / SettingCount, graphTop_).Y;
  c->FillRect(Rect(GraphX, even, GraphX + GraphWidth, even + 1));
  // The last point's games span the full width, so the whole graph is squeezed together as the
  // period grows.
  const std::int64_t last = points_.empty() ? 0 : points_.back().Games;
  // One line per setting, in order, so where lines meet the higher setting's colour covers the
  // lower one's.
  for (std::size_t s = 0; s < SettingColors.size(); ++s) {
    c->Pen.Color = SettingColors[s];
    // Before the first game the prior runs across the whole graph.
    const TPoint start = GraphSpot(0, last, points_.empty() ? 0 : points_.front().Odds[s], graphTop_);
    // Without games GraphSpot answers with the right edge, so the line is started at the left by
    // hand. Otherwise it starts at game 0 with the first point's odds and runs level to that
    // point.
    c->MoveTo(last > 0 ? start.X : GraphX, start.Y);
    for (const GuessTrack::Point& point : points_) {
      const TPoint spot = GraphSpot(point.Games, last, point.Odds[s], graphTop_);
      c->LineTo(spot.X, spot.Y);
    }
    // LineTo leaves out its last point.
    const TPoint end = GraphSpot(last, last, points_.empty() ? 0 : points_.back().Odds[s], graphTop_);
    c->LineTo(end.X + 1, end.Y);
  }
}

// Closing goes through the machine's form, as the D key does, so both ways end in the same call.
void TDataWindow::Close() { machine_->ShowDataWindow(false); }

void TDataWindow::FormKeyDown(TObject*, WORD& Key, TShiftState Shift) {
  // D closes the window again; every other key is the machine's, so play goes on while
  // this window has the keyboard.
  if (Key == 'D') {
    machine_->ShowDataWindow(false);
    return;
  }
  // The machine's form is passed as the sender, as if the key had been pressed there, and Key goes
  // by reference, so a change made to it reaches the caller.
  machine_->FormKeyDown(machine_, Key, Shift);
}

// Every release is passed on, so a key pressed while this window has the keyboard is also let go
// for the machine.
void TDataWindow::FormKeyUp(TObject*, WORD& Key, TShiftState Shift) { machine_->FormKeyUp(machine_, Key, Shift); }

}  // namespace velmora
