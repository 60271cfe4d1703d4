// The whole machine window drawn anew from the machine state.
#include "app/Unit1.h"
#include "rules/Lever.h"

namespace velmora {

// Rebuilds the window back to front from the current machine state: the full face goes down first,
// so whatever is drawn later lies over it.
void TForm1::FormPaint(TObject*) {
  const MachineState& m = Machine;
  TCanvas* c = Canvas();
  c->Draw(0, 0, Pictures.FacePicture);
  ShowLeverHand(LeverHand::Away);
  ShowLever(m.Judged == 1 ? LeverPose::Up : LeverPose::Down);
  DrawAt(layout::WindowButton, Pictures.WindowButton[0]);
  // Manual play relights only reels still spinning and unpressed; auto play instead places its
  // hand by StopStage, on the middle button once the left reel has stopped.
  if (m.AutoPlay == 0 && StopsTakePresses(m)) DrawStopLamps();
  if (m.AutoPlay == 1 && StopsTakePresses(m)) DrawAutoPlayHand();
  for (Lamp lamp : {Lamp::LeftSide, Lamp::RightSide, Lamp::Center, Lamp::JacIns, Lamp::JacWins}) LightLamp(lamp, false);
  ShowCounter(m.Credit, CounterCredit);
  ShowCounter(m.FrameWait, CounterSpeed);
  ShowCounter(m.ReelStepNext, CounterReelStep);
  ShowCounter(m.BigCount, CounterBig);
  ShowCounter(m.RegCount, CounterReg);
  ShowCounter(m.GameCount, CounterGames);
  ShowCounter(m.PlayCount, CounterPlays);
  DrawAt(layout::HistoryPanel, Pictures.HistoryPanel);
  DrawAt(layout::GraphPanel, Pictures.GraphPanel);
  ShowCounter(m.BigGamesLeft, CounterBonusGamesLeft);
  ShowCounter(m.JacGamesLeft, CounterBonusGamesLeft);
  // A level of zero or less shows the bare tray, a higher one its coin heap.
  DrawTray(TrayLevel(m.Credit));
  RedrawReelsLit();
  if (PanelShown()) panel_->Paint(m);
}

}  // namespace velmora
