/*
 * Splits one picture sheet into the separate bitmaps the machine is drawn from. CutFrom drives it:
 * parts of the face go through CutFromFace in face coordinates, loose pictures go through Cut in
 * sheet coordinates, and BuildStrip assembles the reel strips symbol by symbol, asking
 * SymbolOnSheet where each one lies. The tray and slot work bitmaps are only given their size
 * here.
 */
#include "app/MachinePictures.h"

#include "app/FaceLayout.h"
#include "machine/ReelStrips.h"

namespace velmora {

namespace {

// Creates the picture at the rectangle's size and copies the rectangle into it.
void Cut(TBitmap& picture, const TBitmap& sheet, int left, int top, int right, int bottom) {
  // Right and bottom are exclusive: 655 to 685 gives a picture 30 pixels wide.
  picture.SetSize(right - left, bottom - top);
  picture.Canvas()->CopyRect(Rect(0, 0, right - left, bottom - top), *sheet.Canvas(), Rect(left, top, right, bottom));
}

// A part of the face, from where the face lies on the sheet.
void CutFromFace(TBitmap& picture, const TBitmap& sheet, const layout::Area& place) {
  // Only X is shifted: a Y on the face is the same Y on the sheet.
  const int left = layout::FaceOnSheetX + place.X;
  Cut(picture, sheet, left, place.Y, left + place.W, place.Bottom());
}

// A reel strip of 26 rows: entry 20, the 21 entries, then entries 0..3 again, so every
// window of the reel lies inside the picture without wrapping.
void BuildStrip(TBitmap& strip, const TBitmap& sheet, int reel, int shade) {
  constexpr int H = SymbolHeight, Rows = StripLength + 5;
  strip.SetSize(80, Rows * H);
  TCanvas* c = strip.Canvas();
  // Row j takes entry j - 1, which leaves row 0 free for the wrap. These rows must be drawn first,
  // because the two copies below read them back from the strip itself.
  for (int j = 1; j <= StripLength; ++j) {
    c->CopyRect(Rect(0, H * j, 80, H * j + H), *sheet.Canvas(), SymbolOnSheet(PictureStrip[reel][j - 1], shade));
  }
  c->CopyRect(Rect(0, 0, 80, H), *c, Rect(0, StripPixels, 80, StripPixels + H));
  c->CopyRect(Rect(0, StripPixels + H, 80, Rows * H), *c, Rect(0, H, 80, 5 * H));
}

}  // namespace

// Shades lie 81 pixels apart but are 80 wide, so one pixel column between them is left out: shade
// 2 spans 162 to 242. The symbols below each other touch.
TRect SymbolOnSheet(int picture, int shade) {
  return Rect(81 * shade, SymbolHeight * picture, 81 * shade + 80, SymbolHeight * (picture + 1));
}

void MachinePictures::CutFrom(const TBitmap& sheet) {
  CutFromFace(FacePicture, sheet, {0, 0, FaceWidth, FaceHeight});
  Cut(CoinHand, sheet, 655, 455, 685, 487);
  TrayWork.SetSize(layout::CoinTray.W, layout::CoinTray.H);
  CutFromFace(HistoryPanel, sheet, layout::HistoryPanel);
  // The same pixels again in a bitmap of their own: drawing on one leaves the other as the sheet
  // has it. The graph pair below works the same way.
  CutFromFace(HistoryBlank, sheet, layout::HistoryPanel);
  CutFromFace(GraphPanel, sheet, layout::GraphPanel);
  CutFromFace(GraphBlank, sheet, layout::GraphPanel);
  for (int i = 0; i < 3; ++i) Cut(LeverKnob[i], sheet, 91, 437 + 41 * i, 131, 477 + 41 * i);
  for (int i = 0; i < 2; ++i) {
    Cut(WindowButton[i], sheet, 5, 437 + 31 * i, 40, 467 + 31 * i);
    Cut(StopButton[i], sheet, 45, 437 + 38 * i, 86, 474 + 38 * i);
    Cut(SideLamp[i], sheet, 227 + 106 * i, 457, 332 + 106 * i, 493);
    Cut(CenterLamp[i], sheet, 227 + 91 * i, 495, 317 + 91 * i, 529);
    Cut(JacInLamp[i], sheet, 450, 458 + 26 * i, 499, 483 + 26 * i);
    Cut(JacWinLamp[i], sheet, 507, 458 + 26 * i, 645, 483 + 26 * i);
  }
  for (int i = 0; i < 6; ++i) Cut(CoinSlot[i], sheet, 138, 436 + 16 * i, 168, 451 + 16 * i);
  for (int i = 0; i < 5; ++i) Cut(PayoutCoin[i], sheet, 176, 436 + 21 * i, 216, 456 + 21 * i);
  for (int i = 0; i < 6; ++i) {
    // Two columns of three: picture 4 has column 323 and row 1, so it spans 323 to 642 across and
    // 589 to 616 down.
    const int column = i < 3 ? 2 : 323, row = i % 3;
    Cut(TrayPicture[i], sheet, column, 561 + 28 * row, column + 319, 588 + 28 * row);
  }
  for (int i = 0; i < 3; ++i) Cut(HistoryMark[i], sheet, 415, 496 + 20 * i, 441, 515 + 20 * i);
  for (int i = 0; i < 11; ++i) {
    Cut(WhiteDigit[i], sheet, 452 + 15 * i, 516, 467 + 15 * i, 535);
    Cut(YellowDigit[i], sheet, 452 + 15 * i, 536, 467 + 15 * i, 555);
    Cut(SmallDigit[i], sheet, 226 + 12 * i, 536, 238 + 12 * i, 553);
  }
  for (int r = 0; r < ReelCount; ++r)
    for (int s = 0; s < 3; ++s) BuildStrip(StripPicture[r][s], sheet, r, s);
  SlotBackground.SetSize(layout::CoinSlot.W, layout::CoinSlot.H);
  SlotWork.SetSize(layout::CoinSlot.W, layout::CoinSlot.H);
  Cut(AutoLeverHand, sheet, 2, 516, 41, 557);
  Cut(AutoLeverPush, sheet, 44, 516, 83, 558);
  CutFromFace(LeverFace, sheet, layout::LeverHand);
  Cut(HandOnLeftDark, sheet, 688, 454, 728, 501);
  Cut(HandOnLeftLit, sheet, 647, 488, 687, 535);
  CutFromFace(LeftStopFace, sheet, layout::StopHands[0]);
  Cut(HandOnMiddleDark, sheet, 688, 502, 728, 549);
  Cut(HandOnMiddleLit, sheet, 647, 536, 687, 583);
  CutFromFace(MiddleStopFace, sheet, layout::StopHands[1]);
  Cut(HandOnRightDark, sheet, 688, 550, 728, 597);
  Cut(HandOnRightLit, sheet, 647, 584, 687, 631);
  CutFromFace(RightStopFace, sheet, layout::StopHands[2]);
}

}  // namespace velmora
