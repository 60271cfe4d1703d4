// Auto play for a while: the popup menu's runs, and their end by themselves.
#include "app/AutoPlayRun.h"

#include <string>

#include "app/Unit1.h"

namespace velmora {

bool AutoPlayRun::EndsWith(const GameRecord& game) {
  if (!gamesLeft_) return IsBigOrReg(game.Started);
  return --*gamesLeft_ <= 0;
}

void TForm1::BuildAutoPlayRunItems() {
  for (std::size_t i = 0; i < AutoPlayRun::Lengths.size(); ++i) {
    const int games = AutoPlayRun::Lengths[i];
    TMenuItem& item = autorunGames[i];
    item.Caption = std::to_string(games) + "ゲームまで";
    item.OnClick = [this, games, &item](TObject*) { StartAutoPlayRun(AutoPlayRun::ForGames(games), item); };
    autorun.Add(&item);
  }
  autorunBonus.Caption = "次のボーナスまで";
  autorunBonus.OnClick = [this](TObject*) { StartAutoPlayRun(AutoPlayRun::UntilNextBonus(), autorunBonus); };
  autorun.Add(&autorunBonus);
}

void TForm1::StartAutoPlayRun(AutoPlayRun run, TMenuItem& item) {
  if (Machine.Playing != 1 || ending_) return;
  if (Machine.AutoPlay == 0) ToggleAutoPlay(InputBy::Mouse);
  ForgetAutoPlayRun();
  autoRun_ = run;
  item.Checked = true;
}

void TForm1::ForgetAutoPlayRun() {
  autoRun_.reset();
  for (TMenuItem* item : autorun.Items) item->Checked = false;
}

void TForm1::CountAutoPlayRunGame(const GameRecord& game) {
  if (!autoRun_ || !autoRun_->EndsWith(game)) return;
  // Off as the A key switches it, which forgets the run.
  if (Machine.AutoPlay == 1)
    ToggleAutoPlay(InputBy::Key);
  else
    ForgetAutoPlayRun();
}

}  // namespace velmora
