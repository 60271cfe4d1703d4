// The counters, the lamps, the blinking cells, the bonus history and the coin graph.
#include "app/Unit1.h"
#include "rules/BonusProgression.h"

namespace velmora {

namespace {

struct CounterLayout {
  int Set;  // 0 white, 1 yellow, 2 small digits
  int Count;
  int Xs[4];
  int Y;
};

// In the order of CounterKind: credit, games, plays, payout, bonus games left, BIG, REG, speed, reel step.
constexpr CounterLayout Counters[CounterKindCount] = {
    {1, 4, {252, 267, 282, 297}, 429}, {2, 4, {424, 436, 448, 460}, 54}, {2, 4, {424, 436, 448, 460}, 74},
    {1, 2, {158, 173}, 429},           {1, 2, {55, 70}, 429},            {2, 2, {448, 460}, 13},
    {2, 2, {448, 460}, 33},            {0, 2, {441, 456}, 380},          {0, 2, {441, 456}, 418},
};

constexpr int Blank = 10;

}  // namespace

void TForm1::DrawDigits(TCanvas* canvas, const std::array<TBitmap, 11>& digits, const int* xs, int count, int y,
                        std::int32_t value) {
  // Right-aligned with leading blanks; the ones position always shows a digit. A value the
  // positions cannot hold, or a negative one, shows blanks rather than a wrong number.
  const bool fits = value >= 0 && value < (count == 4 ? 10000 : count == 3 ? 1000 : 100);
  int divisor = 1;
  for (int i = count - 1; i >= 0; --i, divisor *= 10) {
    int picture = Blank;
    if (fits && (i == count - 1 || value >= divisor)) picture = (value / divisor) % 10;
    canvas->Draw(xs[i], y, digits[static_cast<std::size_t>(picture)]);
  }
}

void TForm1::ShowCounter(std::int32_t value, CounterKind kind) {
  const MachineState& m = Machine;
  if (m.Playing != 1 || kind < 0 || kind >= CounterKindCount) return;
  if (kind == CounterPlays) value = std::min(value + m.PlayCountBefore, CountCap);
  if (kind == CounterCredit) value = std::min(value, CreditCap);
  const CounterLayout& layout = Counters[kind];
  const auto& digits = layout.Set == 0 ? Pictures.WhiteDigit : layout.Set == 1 ? Pictures.YellowDigit : Pictures.SmallDigit;
  if ((kind == CounterPayout || kind == CounterBonusGamesLeft) && value == BlankCounter) value = -1;  // both blank
  DrawDigits(Canvas(), digits, layout.Xs, layout.Count, layout.Y, value);
}

void TForm1::BingoLineTimer(TObject*) {
  MachineState& m = Machine;
  if (m.Playing != 1) return;
  for (int r = 0; r < 3; ++r) {
    for (int row = 2; row >= 0; --row) {
      const int cell = CellOf(r, row);
      if (m.LineBlink[cell] != 1) continue;
      const int shade = m.LineBlinkDark[cell] == 0 ? 2 : 0;
      m.LineBlinkDark[cell] = m.LineBlinkDark[cell] == 0 ? 1 : 0;
      const int x = 25 + 96 * r, y = 205 - SymbolHeight * row, source = m.ReelPos[r] + 2 * SymbolHeight - SymbolHeight * row;
      Canvas()->CopyRect(Rect(x, y, x + 80, y + SymbolHeight), *Pictures.StripPicture[r][static_cast<std::size_t>(shade)].Canvas(),
                         Rect(0, source, 80, source + SymbolHeight));
    }
  }
}

void TForm1::RedLampTimer(TObject*) {
  MachineState& m = Machine;
  if (m.Playing != 1) return;
  m.RedLampPhase = m.RedLampPhase == 0 ? 1 : 0;
  const std::size_t a = m.RedLampPhase == 1 ? 0 : 1;
  if (m.BonusKind == BonusBig || m.ChanceMode == 1) Canvas()->Draw(115, 8, Pictures.CenterLamp[a]);
  if (m.BonusKind >= BonusSingle && m.BonusKind <= BonusBig) {
    Canvas()->Draw(7, 7, Pictures.SideLamp[a]);
    Canvas()->Draw(209, 7, Pictures.SideLamp[a]);
  }
}

void TForm1::BCountTimer(TObject*) {
  MachineState& m = Machine;
  if (m.Playing != 1) return;
  m.BCountPhase = m.BCountPhase == 0 ? 1 : 0;
  // The last remaining lamp blinks; with none left there is nothing to blink.
  const int off = m.BCountPhase == 1 ? 0 : 1;
  const int ins = std::clamp(m.JacInsLeft - off, 0, 3);
  const int wins = std::clamp(m.JacWinsLeft - off, 0, 8);
  if (m.BigGame == 1) {
    DrawPicture(Picture::JacInLamp, 1, 256, 57);
    DrawPicturePart(Picture::JacInLamp, 0, JacInLampWidth[static_cast<std::size_t>(ins)], 25, 256, 57);
  }
  if (m.JacGame == 1) {
    DrawPicture(Picture::JacWinLamp, 1, 61, 57);
    DrawPicturePart(Picture::JacWinLamp, 0, JacWinLampWidth[static_cast<std::size_t>(wins)], 25, 61, 57);
  }
}

void TForm1::ShowHistory(std::int32_t games, BonusKindValue kind, std::int32_t coins, std::int32_t newRow) {
  MachineState& m = Machine;
  if (m.Playing != 1) return;
  TCanvas* panel = Pictures.HistoryPanel.Canvas();
  if (newRow == 1 && m.HistoryRowOpen == 1) ++m.HistoryRow;
  if (m.HistoryRow == 5) {
    panel->CopyRect(Rect(0, 0, 132, 79), *panel, Rect(0, 20, 132, 99));
    m.HistoryRow = 4;
  }
  m.HistoryRowOpen = 1;
  const int y = 20 * m.HistoryRow;
  auto digitsAt = [&](const std::array<TBitmap, 11>& set, const int* xs, int count, std::int32_t value) {
    DrawDigits(panel, set, xs, count, y, value);
  };
  static constexpr int GameXs[4] = {1, 16, 31, 46};
  static constexpr int CoinXs[3] = {87, 102, 117};
  if (coins == HistoryCoinsBlank || coins < 0)
    for (int x : CoinXs) panel->Draw(x, y, Pictures.YellowDigit[Blank]);
  digitsAt(Pictures.WhiteDigit, GameXs, 4, games);
  if (coins >= 0 && coins <= 999) digitsAt(Pictures.YellowDigit, CoinXs, 3, coins);
  const std::int32_t mark = HistoryMarkOf(kind);
  if (mark >= 0) panel->Draw(61, y, Pictures.HistoryMark[static_cast<std::size_t>(mark)]);
  Canvas()->Draw(335, 116, Pictures.HistoryPanel);
}

void TForm1::PlotGraph() {
  MachineState& m = Machine;
  if (m.Playing != 1) return;
  TCanvas* panel = Pictures.GraphPanel.Canvas();
  if (m.BonusKind == BonusNone) ++m.GraphTick;
  if (!(m.GraphTick == 5 || m.BigGame == 1 || m.JacGame == 1 || m.PlayCount <= 1)) return;
  m.GraphTick = 0;
  if (m.BonusKind == BonusNone) {
    m.GraphX = m.PlayCount / 5;
    if (m.GraphX >= 130) {
      m.GraphX = 129;
      --m.GraphPrevX;
      panel->CopyRect(Rect(0, 0, 130, 120), *panel, Rect(1, 0, 131, 120));
    }
  }
  m.GraphY = 119 - (m.Credit % 3000) / 25;
  panel->Pen.Width = 1;
  panel->Pen.Color = clSilver;
  if (ChanceMusicPlays(m)) panel->Pen.Color = clYellow;
  if (m.BonusKind == BonusBig) panel->Pen.Color = clFuchsia;
  if (m.BonusKind == BonusReg) panel->Pen.Color = clAqua;
  if (std::abs(m.GraphY - m.GraphPrevY) < 3) {
    panel->MoveTo(m.GraphPrevX, m.GraphPrevY);
    panel->LineTo(m.GraphX, m.GraphY);
  }
  m.GraphPrevX = m.GraphX;
  m.GraphPrevY = m.GraphY;
  Canvas()->Draw(336, 239, Pictures.GraphPanel);
}

}  // namespace velmora
