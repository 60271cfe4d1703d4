/*
 * Checks the drawn face of the machine pixel by pixel. Each test puts values into the shared
 * Machine or the form's State, calls one of the form's drawing methods, and compares the window or
 * an off-screen panel with the pictures the form holds. Those pictures are themselves checked
 * first against the BitmapAll sheet, so the later tests can use them as their reference. Positions
 * are written out as window pixels, so moving anything on the face means changing the numbers here
 * too.
 */
#include <gtest/gtest.h>

#include "app/MachineWindowFixture.h"
#include "machine/ReelStrips.h"
#include "menu/Members.h"
#include "support/Snapshot.h"

namespace velmora::test {
namespace {

class FaceTest : public MachineWindowTest {
 protected:
  // Counters draw nothing while Playing is 0, so the tests start inside a play period.
  FaceTest() { Machine.Playing = 1; }
  const MachinePictures& P() const { return form->Pictures; }
  TCanvas& Window() { return *form->Canvas(); }
  TBitmap sheet_;
  const TBitmap& Sheet() {
    // The sheet is loaded on first use; a width of 0 marks it as not loaded yet, and later calls
    // in the same test reuse it.
    if (sheet_.Width() == 0) sheet_.LoadFromResourceName("BitmapAll");
    return sheet_;
  }
};

TEST_F(FaceTest, PicturesHaveTheirSizesAndComeFromTheirRectangles) {
  struct Case {
    const char* name;
    // Held by reference, so the comparison runs on the form's own bitmap.
    const TBitmap& picture;
    int left, top, width, height;  // source in the sheet
  };
  const MachinePictures& p = P();
  const Case cases[] = {
      {"FacePicture", p.FacePicture, 243, 0, 484, 452},   {"CoinHand", p.CoinHand, 655, 455, 30, 32},
      {"HistoryPanel", p.HistoryPanel, 578, 116, 132, 99}, {"GraphPanel", p.GraphPanel, 579, 239, 131, 120},
      {"LeverKnob[2]", p.LeverKnob[2], 91, 519, 40, 40},   {"WindowButton[1]", p.WindowButton[1], 5, 468, 35, 30},
      {"StopButton[1]", p.StopButton[1], 45, 475, 41, 37}, {"CoinSlot[5]", p.CoinSlot[5], 138, 516, 30, 15},
      {"PayoutCoin[4]", p.PayoutCoin[4], 176, 520, 40, 20}, {"TrayPicture[2]", p.TrayPicture[2], 2, 617, 319, 27},
      {"TrayPicture[4]", p.TrayPicture[4], 323, 589, 319, 27}, {"SideLamp[1]", p.SideLamp[1], 333, 457, 105, 36},
      {"CenterLamp[1]", p.CenterLamp[1], 318, 495, 90, 34}, {"JacInLamp[1]", p.JacInLamp[1], 450, 484, 49, 25},
      {"JacWinLamp[0]", p.JacWinLamp[0], 507, 458, 138, 25}, {"HistoryMark[2]", p.HistoryMark[2], 415, 536, 26, 19},
      {"WhiteDigit[10]", p.WhiteDigit[10], 602, 516, 15, 19}, {"YellowDigit[7]", p.YellowDigit[7], 557, 536, 15, 19},
      {"SmallDigit[3]", p.SmallDigit[3], 262, 536, 12, 17}, {"AutoLeverHand", p.AutoLeverHand, 2, 516, 39, 41},
      {"AutoLeverPush", p.AutoLeverPush, 44, 516, 39, 42}, {"LeverFace", p.LeverFace, 256, 277, 39, 42},
      {"HandOnLeftDark", p.HandOnLeftDark, 688, 454, 40, 47}, {"HandOnMiddleLit", p.HandOnMiddleLit, 647, 536, 40, 47},
      {"RightStopFace", p.RightStopFace, 441, 282, 40, 47},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.picture.Width(), c.width) << c.name;
    EXPECT_EQ(c.picture.Height(), c.height) << c.name;
    EXPECT_TRUE(AreaEquals(*c.picture.Canvas(), 0, 0, *Sheet().Canvas(), c.left, c.top, c.width, c.height)) << c.name;
  }
  // These two are checked for their width alone, with no rectangle of the sheet to compare them
  // with.
  EXPECT_EQ(p.TrayWork.Width(), 319);
  EXPECT_EQ(p.SlotBackground.Width(), 40);
  for (const auto& shades : p.StripPicture)
    for (const auto& strip : shades) {
      EXPECT_EQ(strip.Width(), 80);
      // 1248 is 26 cells of 48 pixels.
      EXPECT_EQ(strip.Height(), 1248);
    }
}

TEST_F(FaceTest, StripPicturesRepeatTheirEndsAndFollowTheStrip) {
  for (int r = 0; r < 3; ++r)
    for (int s = 0; s < 3; ++s) {
      const TCanvas& strip = *P().StripPicture[r][s].Canvas();
      // Cell 0 repeats the cell at 1008, and the four cells from 1056 repeat the four from 48.
      // Three rows read from 1008 therefore cover 1008 to 1151 in one piece, with no wrap to
      // handle.
      EXPECT_TRUE(AreaEquals(strip, 0, 0, strip, 0, 1008, 80, 48)) << r << "," << s;
      EXPECT_TRUE(AreaEquals(strip, 0, 1056, strip, 0, 48, 80, 192)) << r << "," << s;
      for (int j = 0; j < StripLength; ++j) {
        const int k = PictureStrip[r][j];
        // The sheet keeps the shades side by side, 81 pixels apart for pictures 80 wide, and the
        // symbols below each other every 48. Strip entry j sits one cell lower than its index
        // because of the repeated cell on top.
        EXPECT_TRUE(AreaEquals(strip, 0, 48 * (j + 1), *Sheet().Canvas(), 81 * s, 48 * k, 80, 48)) << r << "," << j;
      }
    }
}

TEST_F(FaceTest, TrayLevelsShowOnlyTheirCoinsAndRepaintPicksTheLevel) {
  const struct {
    std::int32_t credit;
    // The credits sit on both sides of the level borders: 99 is still level 1 and 100 is level 2,
    // 399 is level 4 and 400 is level 5, where it stays up to 9999.
    int level;
  } cases[] = {{0, 0}, {1, 1}, {99, 1}, {100, 2}, {399, 4}, {400, 5}, {9999, 5}};
  for (const auto& c : cases) {
    Machine.Credit = c.credit;
    form->FormPaint(form.get());
    const TCanvas& empty = *P().TrayPicture[0].Canvas();
    const TCanvas& heap = *P().TrayPicture[static_cast<std::size_t>(c.level)].Canvas();
    int coinPixels = 0;
    for (int y = 0; y < 27; ++y)
      for (int x = 0; x < 319; ++x) {
        const TColor shown = Window().Pixel(1 + x, 399 + y);
        // Blue in a heap picture means no coin: there the empty tray must show through. At level 0
        // the empty tray is expected everywhere.
        const TColor expected = c.level > 0 && heap.Pixel(x, y) != clBlue ? heap.Pixel(x, y) : empty.Pixel(x, y);
        coinPixels += c.level > 0 && heap.Pixel(x, y) != clBlue;
        // An assertion that ends the test at the first wrong pixel; otherwise one misplaced tray
        // could report up to 8613 of them.
        ASSERT_EQ(shown, expected) << "credit " << c.credit << " at " << x << "," << y;
        ASSERT_NE(shown, clBlue) << "credit " << c.credit;
      }
    if (c.level > 0) {
      // Guards against a heap picture that is all blue, which would pass the pixel loop without
      // showing a coin.
      EXPECT_GT(coinPixels, 100) << "credit " << c.credit;
    }
  }
}

TEST_F(FaceTest, HandOnAStopButtonCoversTheLampButItsLeftmostColumn) {
  // The lamp is drawn first so that column 82 has known content; the hand starts at 83 and must
  // leave that column alone.
  Window().Draw(82, 282, P().StopButton[0]);
  form->ShowStopHand(0, StopHand::OnLit);
  EXPECT_TRUE(AreaEquals(Window(), 82, 282, *P().StopButton[0].Canvas(), 0, 0, 1, 37));
  EXPECT_TRUE(ShowsPicture(Window(), 83, 282, P().HandOnLeftLit));
}

TEST_F(FaceTest, JacLampRowsLightFromTheLeftLampByLamp) {
  const struct {
    Lamp row;
    int count, x, litWidth;
  } cases[] = {{Lamp::JacWins, 1, 61, 15}, {Lamp::JacWins, 5, 61, 87}, {Lamp::JacWins, 8, 61, 137},
               {Lamp::JacIns, 0, 256, 0},   {Lamp::JacIns, 2, 256, 32}, {Lamp::JacIns, 3, 256, 48}};
  for (const auto& c : cases) {
    const auto& pictures = c.row == Lamp::JacWins ? P().JacWinLamp : P().JacInLamp;
    const int width = pictures[0].Width();
    // Lighting the whole row and darkening it again gives each case the same start, whatever the
    // case before left lit.
    form->LightLamp(c.row, true);
    form->LightLamp(c.row, false);
    form->LightFirstLamps(c.row, c.count);
    // With 5 wins lit, 87 columns from x 61 come from the lit picture and the other 51, from x
    // 148, from the dark one. With 0 lit the first area is empty and the second covers the whole
    // row.
    EXPECT_TRUE(AreaEquals(Window(), c.x, 57, *pictures[0].Canvas(), 0, 0, c.litWidth, 25)) << c.count << " lit";
    EXPECT_TRUE(AreaEquals(Window(), c.x + c.litWidth, 57, *pictures[1].Canvas(), c.litWidth, 0, width - c.litWidth, 25))
        << c.count << " lit, the rest dark";
  }
}

TEST_F(FaceTest, CountersDrawTheirDigitsWithLeadingBlanks) {
  const MachinePictures& p = P();
  // Compares one digit picture per position, left to right; picture 10 is the blank. Both lists
  // must have the same length.
  auto digitsAt = [&](const std::array<TBitmap, 11>& set, std::vector<int> xs, int y, std::vector<int> pictures) {
    for (std::size_t i = 0; i < xs.size(); ++i)
      if (!ShowsPicture(Window(), xs[i], y, set[static_cast<std::size_t>(pictures[i])])) return false;
    return true;
  };
  const std::vector<int> credit = {252, 267, 282, 297};
  form->ShowCounter(0, CounterCredit);
  EXPECT_TRUE(digitsAt(p.YellowDigit, credit, 429, {10, 10, 10, 0}));
  form->ShowCounter(1005, CounterCredit);
  EXPECT_TRUE(digitsAt(p.YellowDigit, credit, 429, {1, 0, 0, 5}));
  // A credit too long for four digits shows as 9999 rather than losing its leading digit.
  form->ShowCounter(12000, CounterCredit);
  EXPECT_TRUE(digitsAt(p.YellowDigit, credit, 429, {9, 9, 9, 9}));
  // 99 blanks this counter entirely, while 9 below blanks just the tens.
  form->ShowCounter(99, CounterBonusGamesLeft);
  EXPECT_TRUE(digitsAt(p.YellowDigit, {55, 70}, 429, {10, 10}));
  form->ShowCounter(9, CounterBonusGamesLeft);
  EXPECT_TRUE(digitsAt(p.YellowDigit, {55, 70}, 429, {10, 9}));
  // The plays counter adds PlayCountBefore to the value passed: 9990 + 5 shows 9995, and 9990 + 50
  // would be 10040, so it stops at 9999.
  Machine.PlayCountBefore = 9990;
  form->ShowCounter(5, CounterPlays);
  EXPECT_TRUE(digitsAt(p.SmallDigit, {424, 436, 448, 460}, 74, {9, 9, 9, 5}));
  form->ShowCounter(50, CounterPlays);
  EXPECT_TRUE(digitsAt(p.SmallDigit, {424, 436, 448, 460}, 74, {9, 9, 9, 9}));
  form->ShowCounter(7, CounterReelStep);
  EXPECT_TRUE(digitsAt(p.WhiteDigit, {441, 456}, 418, {10, 7}));
  // BIG counts of 100 and more have no picture for their hundreds: both positions go blank.
  form->ShowCounter(42, CounterBig);
  EXPECT_TRUE(digitsAt(p.SmallDigit, {448, 460}, 13, {4, 2}));
  form->ShowCounter(123, CounterBig);
  EXPECT_TRUE(digitsAt(p.SmallDigit, {448, 460}, 13, {10, 10}));
  // Nothing is drawn outside a play period.
  Machine.Playing = 0;
  form->ShowCounter(1234, CounterCredit);
  // The nines are those left by the 12000 above; 1234 has not replaced them.
  EXPECT_TRUE(digitsAt(p.YellowDigit, credit, 429, {9, 9, 9, 9}));
}

TEST_F(FaceTest, WinningCellsBlinkBetweenDarkAndLit) {
  // At position 1008 the three rows of a reel show the strip from 1008, 1056 and 1104.
  Machine.ReelPos = {1008, 1008, 1008};
  form->RedrawReelsLit();
  Machine.LineBlink = {};
  Machine.LineBlink[4] = 1;  // middle reel, middle row
  // The flag tells which shade is on show: from 0 the next tick draws the cell dark and sets it to
  // 1, and the tick after reverses both.
  Machine.LineBlinkDark[4] = 0;
  const TCanvas& dark = *P().StripPicture[1][2].Canvas();
  const TCanvas& lit = *P().StripPicture[1][0].Canvas();
  form->BingoLineTimer(form.get());
  EXPECT_TRUE(AreaEquals(Window(), 121, 157, dark, 0, 1008 + 48, 80, 48));
  EXPECT_TRUE(AreaEquals(Window(), 121, 109, lit, 0, 1008, 80, 48)) << "the top row is not blinking";
  EXPECT_EQ(Machine.LineBlinkDark[4], 1);
  form->BingoLineTimer(form.get());
  EXPECT_TRUE(AreaEquals(Window(), 121, 157, lit, 0, 1008 + 48, 80, 48));
  EXPECT_EQ(Machine.LineBlinkDark[4], 0);
}

TEST_F(FaceTest, HistoryRowsScrollUpAfterFiveAndShowBlankCoinsWhileNegative) {
  const TCanvas& panel = *P().HistoryPanel.Canvas();
  // Writes 100 to 104, the even ones as BIG, and fills the five rows, which lie 20 pixels apart.
  for (int i = 0; i < 5; ++i) form->ShowHistory(100 + i, i % 2 == 0 ? BonusBig : BonusReg, 9999, 1);
  EXPECT_EQ(form->State.HistoryRow, 4);
  EXPECT_TRUE(ShowsPicture(panel, 46, 80, P().WhiteDigit[4]));  // 104 in the bottom row
  // The panel is full, so 100 drops off and the rows read 101, 102, 103, 104, 205 while the row
  // index stays at 4.
  form->ShowHistory(205, BonusBig, 9999, 1);
  EXPECT_EQ(form->State.HistoryRow, 4);
  EXPECT_TRUE(ShowsPicture(panel, 46, 60, P().WhiteDigit[4])) << "104 moved up a row";
  EXPECT_TRUE(ShowsPicture(panel, 46, 0, P().WhiteDigit[1])) << "101 is now the top row";
  EXPECT_TRUE(ShowsPicture(panel, 31, 80, P().WhiteDigit[0]));
  EXPECT_TRUE(ShowsPicture(panel, 61, 80, P().HistoryMark[0]));
  EXPECT_TRUE(ShowsPicture(panel, 61, 40, P().HistoryMark[1])) << "103 was a REG";
  // The running bonus rewrites its coins: blank while the net is negative.
  form->ShowHistory(205, BonusBig, -3, 0);
  for (int x : {87, 102, 117}) EXPECT_TRUE(ShowsPicture(panel, x, 80, P().YellowDigit[10]));
  form->ShowHistory(205, BonusBig, 42, 0);
  EXPECT_TRUE(ShowsPicture(panel, 102, 80, P().YellowDigit[4]));
  EXPECT_TRUE(ShowsPicture(panel, 117, 80, P().YellowDigit[2]));
  // The window must show the same content as the off-screen panel.
  EXPECT_TRUE(ShowsPicture(Window(), 335, 116, P().HistoryPanel));
}

TEST_F(FaceTest, GraphScrollsWhenFullAndPicksItsPen) {
  const TCanvas& panel = *P().GraphPanel.Canvas();
  form->State.GraphPrevX = 129;
  // Credit maps to height at 25 coins a pixel, counted up from row 119: 1500 gives row 59.
  form->State.GraphPrevY = 119 - 1500 / 25;
  Machine.Credit = 1500;
  Machine.PlayCount = 700;
  // Set to 4 before both calls that are expected to scroll; the REG plot between them draws at
  // column 129 without moving the panel.
  form->State.GraphTick = 4;
  const TColor before = panel.Pixel(129, 10);
  form->PlotGraph();
  EXPECT_EQ(form->State.GraphX, 129);
  EXPECT_EQ(form->State.GraphPrevX, 129);
  EXPECT_EQ(panel.Pixel(128, 10), before) << "the panel moved left by one pixel";
  EXPECT_EQ(panel.Pixel(128, form->State.GraphY), clSilver);

  // A REG in chance mode after the third chance bonus draws aqua, not yellow.
  Machine.BonusKind = BonusReg;
  Machine.JacGame = 1;
  Machine.ChanceMode = 1;
  Machine.ChanceCount = 3;
  Machine.Credit = 1490;
  form->PlotGraph();
  EXPECT_EQ(panel.Pixel(129, 119 - 1500 / 25), clAqua);
  Machine.BonusKind = BonusNone;
  Machine.JacGame = 0;
  form->State.GraphTick = 4;
  Machine.PlayCount = 705;
  Machine.Credit = 1480;
  form->PlotGraph();
  // The scroll moved the previous point from column 129 to 128, so the new line starts there, at
  // row 119 - 59 = 60.
  EXPECT_EQ(panel.Pixel(128, 119 - 1490 / 25), clYellow);
}

TEST_F(FaceTest, StartOfAPlayPeriodShowsRedSevensOnTheMiddleRow) {
  // The member must be set and selected before StartPlay; the 7 checked in the credit's last place
  // comes from these 777 coins.
  Members[0].Set = true;
  Members[0].Coin = 777;
  SelectedMember = 0;
  form->Show();
  form->StartPlay();
  app->ProcessMessages();
  for (int r = 0; r < 3; ++r) {
    const TCanvas& lit = *P().StripPicture[r][0].Canvas();
    EXPECT_TRUE(AreaEquals(Window(), 25 + 96 * r, 157, lit, 0, 48, 80, 48)) << "reel " << r;  // red 7: picture 0
    // Agrees with the check above because the strip's cell at 1056, the middle row here, repeats
    // the one at 48.
    EXPECT_TRUE(AreaEquals(Window(), 25 + 96 * r, 109, lit, 0, 1008, 80, 144)) << "reel " << r;
  }
  EXPECT_TRUE(ShowsPicture(Window(), 13, 282, P().LeverKnob[0]));
  EXPECT_TRUE(ShowsPicture(Window(), 297, 429, P().YellowDigit[7]));
  // Leaves a picture of the window for viewing; no expectation depends on it.
  SaveFormImage(*form, programFolder + "../velmora-face-start.bmp");
}

}  // namespace
}  // namespace velmora::test
