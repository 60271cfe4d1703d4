// The whole machine window drawn anew from the machine state.
#include "app/Unit1.h"
#include "rules/Lever.h"

namespace velmora {

// Drawn from back to front: the face goes down first, and everything after it would be covered if
// drawn earlier. Nothing here changes the machine state, so a repaint may come at any moment of a
// game.
void TForm1::FormPaint(TObject*) {
  const MachineState& m = Machine;
  TCanvas* c = Canvas();
  c->Draw(0, 0, Pictures.FacePicture);
  c->Draw(13, 277, Pictures.LeverFace);
  c->Draw(13, 282, Pictures.LeverKnob[m.Judged == 1 ? 0 : 1]);
  c->Draw(267, 286, Pictures.WindowButton[0]);
  // The two AutoPlay tests exclude each other, and while the stops take no presses neither runs,
  // leaving the buttons as the face picture shows them.
  if (m.AutoPlay == 0 && StopsTakePresses(m)) DrawStopLamps();
  if (m.AutoPlay == 1 && StopsTakePresses(m)) DrawAutoPlayHand();
  c->Draw(7, 7, Pictures.SideLamp[1]);
  c->Draw(209, 7, Pictures.SideLamp[1]);
  c->Draw(115, 8, Pictures.CenterLamp[1]);
  c->Draw(256, 57, Pictures.JacInLamp[1]);
  c->Draw(61, 57, Pictures.JacWinLamp[1]);
  ShowCounter(m.Credit, CounterCredit);
  ShowCounter(m.FrameWait, CounterSpeed);
  ShowCounter(m.ReelStepNext, CounterReelStep);
  ShowCounter(m.BigCount, CounterBig);
  ShowCounter(m.RegCount, CounterReg);
  ShowCounter(m.GameCount, CounterGames);
  ShowCounter(m.PlayCount, CounterPlays);
  c->Draw(335, 116, Pictures.HistoryPanel);
  c->Draw(336, 239, Pictures.GraphPanel);
  ShowCounter(m.BigGamesLeft, CounterBonusGamesLeft);
  ShowCounter(m.JacGamesLeft, CounterBonusGamesLeft);
  DrawTray(TrayLevel(m.Credit));
  RedrawReelsLit();
}

}  // namespace velmora
