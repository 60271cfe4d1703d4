#pragma once
// Every picture of the machine, cut from the picture sheet at start-up.

#include <array>

#include "machine/RuleConstants.h"
#include "platform/Bitmap.h"

namespace velmora {

// Where reel symbol picture k (0..8, as PictureStrip numbers them) lies on the sheet, in a
// shade: 0 lit, 1 shaded, 2 dark.
TRect SymbolOnSheet(int picture, int shade);

struct MachinePictures {
  TBitmap FacePicture, CoinHand, TrayWork, HistoryPanel, HistoryBlank, GraphPanel, GraphBlank;
  std::array<TBitmap, 3> LeverKnob;
  std::array<TBitmap, 2> WindowButton, StopButton;
  std::array<TBitmap, 6> CoinSlot;
  std::array<TBitmap, 5> PayoutCoin;
  std::array<TBitmap, 6> TrayPicture;
  std::array<TBitmap, 2> SideLamp, CenterLamp, JacInLamp, JacWinLamp;
  std::array<TBitmap, 3> HistoryMark;
  std::array<TBitmap, 11> WhiteDigit, YellowDigit, SmallDigit;
  std::array<std::array<TBitmap, 3>, ReelCount> StripPicture;  // [reel][shade]: 0 lit, 1 shaded, 2 dark
  TBitmap SlotBackground, SlotWork;
  TBitmap AutoLeverHand, AutoLeverPush, LeverFace;
  TBitmap HandOnLeftDark, HandOnLeftLit, LeftStopFace;
  TBitmap HandOnMiddleDark, HandOnMiddleLit, MiddleStopFace;
  TBitmap HandOnRightDark, HandOnRightLit, RightStopFace;

  // Cuts every picture out of the 730x650 sheet and builds the nine reel strips.
  void CutFrom(const TBitmap& sheet);
};

}  // namespace velmora
