// The diagnostic panel and the bonus announcement of a practice period in the machine window.
#include <algorithm>

#include "app/DisplayScale.h"
#include "app/Unit1.h"
#include "platform/Application.h"

namespace velmora {

int TForm1::MachineWidth() const {
  if (PanelShown()) return layout::PanelWindowWidth;
  return windowOptions_.WindowOpen ? FaceWidth : NarrowWidth;
}

int TForm1::LargestScaleForThisWindow() const {
  return LargestScaleForTheMachine(std::max(FaceWidth, MachineWidth()));
}

void TForm1::ShowPanel(bool wanted) {
  // The widened window must fit on the screen: at a scale too large for it, it steps down.
  if (wanted && InPractice() && Application->Scale() > LargestScaleForTheMachine(layout::PanelWindowWidth))
    SetDisplayScale(LargestScaleForTheMachine(layout::PanelWindowWidth));
  panelWanted_ = wanted;
  panel.Checked = panelWanted_;
  SetWidth(MachineWidth());
  panel_->SetShown(PanelShown(), Machine);
  FollowMachine(true);
}

void TForm1::TogglePanel() {
  MachineState& m = Machine;
  if (m.Playing != 1 || !InPractice()) return;
  if (m.SoundOn == 1) PlaySound(SoundWindow);
  ShowPanel(!panelWanted_);
}

void TForm1::panelClick(TObject*) { TogglePanel(); }

void TForm1::announceClick(TObject*) {
  MachineState& m = Machine;
  if (m.Playing != 1 || !InPractice()) return;
  announceOn_ = !announceOn_;
  announce.Checked = announceOn_;
  if (m.SoundOn == 1) PlaySound(SoundAuto);
}

void TForm1::ShowPracticeItems() {
  panel.Enabled = InPractice();
  announce.Enabled = InPractice();
  panel.Checked = PanelShown();
  announce.Checked = announceOn_;
}

// Before the period's first frame: the panel as the player left it, when this is practice;
// hidden, its labels too, in a normal period.
void TForm1::StartPanelPeriod() {
  panel_->PeriodStarts(Machine);
  panel_->SetShown(PanelShown(), Machine);
  ShowPracticeItems();
}

void TForm1::PanelLeverPulled(BonusFlags before) {
  const MachineState& m = Machine;
  if (m.Playing != 1) return;  // the period ended during the bet: no draw was made
  const bool announcing = announceOn_ && BonusFlagDrawn(before, BonusFlagsOf(m));
  panel_->LeverPulled(m, announcing);
  if (announcing && m.SoundOn == 1) PlaySound(SoundSin);
}

}  // namespace velmora
