// The counters, the lamps, the blinking cells, the bonus history and the coin graph.
#include "app/Unit1.h"
#include "rules/BonusProgression.h"

namespace velmora {

namespace {

// The eleventh picture of a digit set, after those of 0 to 9, drawn where a position has no digit.
constexpr int Blank = 10;

const std::array<TBitmap, 11>& DigitsOf(const MachinePictures& p, layout::DigitSet set) {
  switch (set) {
    case layout::DigitSet::White: return p.WhiteDigit;
    case layout::DigitSet::Yellow: return p.YellowDigit;
    case layout::DigitSet::Small: break;
  }
  return p.SmallDigit;
}

}  // namespace

// Works from the ones position leftwards, the divisor growing tenfold. With 45 in four positions
// it draws 5, then 4, then blanks, as 45 is below 100 and 1000. The history passes the top of its
// row as dy; the counters on the face pass 0.
void TForm1::DrawDigits(TCanvas* canvas, const layout::CounterPlace& place, int dy, std::int32_t value) {
  // Right-aligned with leading blanks; the ones position always shows a digit. A value the
  // positions cannot hold, or a negative one, shows blanks rather than a wrong number.
  const int count = place.Count;
  // A count other than 4 or 3 gets the limit of two positions, so a place of another width needs a
  // limit of its own here.
  const bool fits = value >= 0 && value < (count == 4 ? 10000 : count == 3 ? 1000 : 100);
  const auto& digits = DigitsOf(Pictures, place.Digits);
  int divisor = 1;
  for (int i = count - 1; i >= 0; --i, divisor *= 10) {
    int picture = Blank;
    // The ones position is exempt from the size test because 0 is less than the first divisor, 1,
    // and would otherwise be blank.
    if (fits && (i == count - 1 || value >= divisor)) picture = (value / divisor) % 10;
    canvas->Draw(place.DigitX(i), place.Y + dy, digits[static_cast<std::size_t>(picture)]);
  }
}

void TForm1::ShowCounter(std::int32_t value, CounterKind kind) {
  const MachineState& m = Machine;
  // The kind indexes layout::Counters below, so one out of range has to end here.
  if (m.Playing != 1 || kind < 0 || kind >= CounterKindCount) return;
  if (kind == CounterPlays) value = std::min(value + m.PlayCountBefore, CountCap);
  if (kind == CounterCredit) value = std::min(value, CreditCap);
  // For these two kinds the blank mark becomes -1, which DrawDigits shows as blanks in every
  // position; other kinds draw the value as it comes.
  if ((kind == CounterPayout || kind == CounterBonusGamesLeft) && value == BlankCounter) value = -1;  // both blank
  DrawDigits(Canvas(), layout::Counters[static_cast<std::size_t>(kind)], 0, value);
}

// Each tick redraws the cells marked in LineBlink from the other of two shades of the reel strip,
// so the symbol blinks without the reel being drawn again.
void TForm1::BingoLineTimer(TObject*) {
  MachineState& m = Machine;
  if (m.Playing != 1) return;
  for (int r = 0; r < ReelCount; ++r) {
    for (int row = 2; row >= 0; --row) {
      const int cell = CellOf(r, row);
      if (m.LineBlink[cell] != 1) continue;
      // The shade is chosen from the flag before the next line flips it; after the flip the flag
      // tells which shade is on the screen.
      const int shade = m.LineBlinkDark[cell] == 0 ? 2 : 0;
      m.LineBlinkDark[cell] = m.LineBlinkDark[cell] == 0 ? 1 : 0;
      // The place in the strip is the reel's position plus the row's distance from the top row, so
      // the copied symbol lies exactly over the one standing there.
      const int x = layout::ReelLeft(r), y = layout::RowTop(row), source = m.ReelPos[r] + y - layout::ReelRowsTop;
      Canvas()->CopyRect(Rect(x, y, x + layout::ReelWidth, y + SymbolHeight),
                         *Pictures.StripPicture[r][static_cast<std::size_t>(shade)].Canvas(),
                         Rect(0, source, layout::ReelWidth, source + SymbolHeight));
    }
  }
}

void TForm1::RedLampTimer(TObject*) {
  MachineState& m = Machine;
  if (m.Playing != 1) return;
  // The phase turns on every tick, whether or not a lamp uses it, so the centre and side lamps
  // blink in step.
  State.RedLampPhase = State.RedLampPhase == 0 ? 1 : 0;
  const bool lit = State.RedLampPhase == 1;
  if (m.BonusKind == BonusBig || m.ChanceMode == 1) LightLamp(Lamp::Center, lit);
  // Compares the kinds by order: the side lamps blink for every kind from BonusSingle up to
  // BonusBig, so the order of those values matters.
  if (m.BonusKind >= BonusSingle && m.BonusKind <= BonusBig) {
    LightLamp(Lamp::LeftSide, lit);
    LightLamp(Lamp::RightSide, lit);
  }
}

void TForm1::BCountTimer(TObject*) {
  MachineState& m = Machine;
  if (m.Playing != 1) return;
  State.BCountPhase = State.BCountPhase == 0 ? 1 : 0;
  // The last remaining lamp blinks; with none left there is nothing to blink.
  const int off = State.BCountPhase == 1 ? 0 : 1;
  // With two left, the ticks alternate between two lamps and one, so the second blinks. With none
  // left, the clamp turns -1 into 0.
  const int ins = std::clamp(m.JacInsLeft - off, 0, 3);
  const int wins = std::clamp(m.JacWinsLeft - off, 0, 8);
  if (m.BigGame == 1) {
    // The whole group goes out before the first lamps are lit, so the lamp dropped on this tick
    // does not stay on from the last one.
    LightLamp(Lamp::JacIns, false);
    LightFirstLamps(Lamp::JacIns, ins);
  }
  if (m.JacGame == 1) {
    LightLamp(Lamp::JacWins, false);
    LightFirstLamps(Lamp::JacWins, wins);
  }
}

void TForm1::ShowHistory(std::int32_t games, BonusKindValue kind, std::int32_t coins, std::int32_t newRow) {
  if (Machine.Playing != 1) return;
  WriteHistoryRow(games, kind, coins, newRow);
  DrawAt(layout::HistoryPanel, Pictures.HistoryPanel);
}

// Writes only into the panel's picture; ShowHistory puts that on the screen. A call with newRow
// other than 1 writes over the current row, so a row can be opened first and completed later.
void TForm1::WriteHistoryRow(std::int32_t games, BonusKindValue kind, std::int32_t coins, std::int32_t newRow) {
  TCanvas* panel = Pictures.HistoryPanel.Canvas();
  // The row advances only if the current one has been written, so the first bonus goes into the
  // starting row instead of leaving it empty.
  if (newRow == 1 && State.HistoryRowOpen == 1) ++State.HistoryRow;
  using namespace layout;
  // A sixth row moves the five up by one, the top row gone.
  if (State.HistoryRow == HistoryRows) {
    const int moved = HistoryPanel.H - HistoryRowHeight;
    panel->CopyRect(Rect(0, 0, HistoryPanel.W, moved), *panel, Rect(0, HistoryRowHeight, HistoryPanel.W, HistoryPanel.H));
    State.HistoryRow = HistoryRows - 1;
  }
  State.HistoryRowOpen = 1;
  const int y = HistoryRowHeight * State.HistoryRow;
  if (coins == HistoryCoinsBlank || coins < 0)
    for (int i = 0; i < HistoryCoins.Count; ++i) panel->Draw(HistoryCoins.DigitX(i), y, Pictures.YellowDigit[Blank]);
  DrawDigits(panel, HistoryGames, y, games);
  if (coins >= 0 && coins <= 999) DrawDigits(panel, HistoryCoins, y, coins);
  // A negative mark means the kind has no picture, and none is drawn.
  const std::int32_t mark = HistoryMarkOf(kind);
  if (mark >= 0) panel->Draw(HistoryMarkX, y, Pictures.HistoryMark[static_cast<std::size_t>(mark)]);
}

void TForm1::PlotGraph() {
  if (Machine.Playing != 1) return;
  if (PlotGraphPoint(Machine)) DrawAt(layout::GraphPanel, Pictures.GraphPanel);
}

// Adds a point to the graph's picture and returns whether it did, so that PlotGraph redraws the
// panel only after a change. Takes the state as a parameter and does not touch the screen.
bool TForm1::PlotGraphPoint(const MachineState& m) {
  TCanvas* panel = Pictures.GraphPanel.Canvas();
  if (m.BonusKind == BonusNone) ++State.GraphTick;
  // Outside a bonus every fifth call plots; in a BIG or JAC game, or at a play count of 0 or 1,
  // each call does.
  if (!(State.GraphTick == 5 || m.BigGame == 1 || m.JacGame == 1 || m.PlayCount <= 1)) return false;
  State.GraphTick = 0;
  using namespace layout;
  if (m.BonusKind == BonusNone) {
    // The column is set only outside a bonus, so the points of a bonus stay in one column and its
    // line runs straight up or down.
    State.GraphX = m.PlayCount / GraphGamesPerColumn;
    // Full: the graph moves left by a column, and the point goes into the last one.
    if (State.GraphX >= GraphColumns) {
      State.GraphX = GraphColumns - 1;
      // The previous point moves with the shifted picture, so the next line still starts where the
      // last one ended.
      --State.GraphPrevX;
      panel->CopyRect(Rect(0, 0, GraphColumns, GraphPanel.H), *panel, Rect(1, 0, GraphPanel.W, GraphPanel.H));
    }
  }
  // Rows count from the bottom, and the credit wraps at GraphCoins, so the graph starts again from
  // the bottom when it passes the top.
  State.GraphY = GraphPanel.H - 1 - (m.Credit % GraphCoins) / GraphCoinsPerRow;
  panel->Pen.Width = 1;
  panel->Pen.Color = clSilver;
  // Later colours win: a BIG or REG replaces the yellow of the chance music.
  if (ChanceMusicPlays(m)) panel->Pen.Color = clYellow;
  if (m.BonusKind == BonusBig) panel->Pen.Color = clFuchsia;
  if (m.BonusKind == BonusReg) panel->Pen.Color = clAqua;
  // A jump of three rows or more gets no line, which keeps a wrap from drawing a stroke across the
  // whole height.
  if (std::abs(State.GraphY - State.GraphPrevY) < 3) {
    panel->MoveTo(State.GraphPrevX, State.GraphPrevY);
    panel->LineTo(State.GraphX, State.GraphY);
  }
  // Remembered even when no line was drawn, so the next one starts from this point and not from
  // before the jump.
  State.GraphPrevX = State.GraphX;
  State.GraphPrevY = State.GraphY;
  return true;
}

}  // namespace velmora
