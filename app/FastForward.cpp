// Fast-forward in practice: the window's period played on by the headless player at its fast
// pace, and handed back as if the window had played every frame.
#include "app/FastForward.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "app/Unit1.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Label.h"
#include "players/HeadlessPlayer.h"
#include "rules/PeriodPredicates.h"

namespace velmora {

namespace {

// Games between two looks at the window's messages (Esc, the progress box): a few times a second
// at the least, and cheap beside the games themselves.
constexpr std::uint64_t GamesBetweenLooks = 16384;

constexpr std::array<LampTimer, 3> LampTimers = {LampTimer::BingoLine, LampTimer::RedLamp, LampTimer::BCount};

// One call of the rules for a row of the bonus history.
struct HistoryCall {
  std::int32_t Games = 0;
  BonusKindValue Kind = BonusNone;
  std::int32_t Coins = 0;
  std::int32_t NewRow = 0;
};

// A call on the row being written that leaves nothing of what an earlier call drew there: the
// games, the mark and the coins (or their blanks) all drawn over.
bool CoversTheRow(const HistoryCall& call) {
  const bool coinsDrawn = call.Coins == HistoryCoinsBlank || call.Coins < 0 || call.Coins <= 999;
  return call.NewRow == 0 && HistoryMarkOf(call.Kind) >= 0 && coinsDrawn;
}

std::string GameCountCaption(std::int32_t games) {
  // The thousands marked off by commas, as the menu's counts read: "100,000 ゲーム".
  const std::string digits = std::to_string(games);
  std::string marked;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) marked += ',';
    marked += digits[i];
  }
  return marked + " ゲーム";
}

}  // namespace

// The record of play of the games it plays, kept in this window's own panels and state as the
// rules show it. The history's rows and the graph's points are drawn into their panels as they
// come (a run of payout calls on one row only by its last, which draws over all the others);
// what shows only on the face (the counters, the lamp timers) is kept by its last call and shown
// once at the end. It also counts each game into the period's tally and says where to stop.
class TForm1::FastForwardRecord final : public PlayRecord, public GameObserver, public StopObserver {
 public:
  FastForwardRecord(TForm1& form, HeadlessPlayer& player, FastForwardGoal goal)
      : f_(form), player_(player), goal_(goal), limit_(static_cast<std::uint64_t>(goal.Games.value_or(FastForwardMostGames))) {
    for (const LampTimer timer : LampTimers) timers_[Index(timer)] = TimerOf(timer).Enabled();
  }

  void ShowCounter(std::int32_t value, CounterKind kind) override { counters_[static_cast<std::size_t>(kind)] = value; }
  void ShowHistory(std::int32_t games, BonusKindValue kind, std::int32_t coins, std::int32_t newRow) override {
    const HistoryCall call{games, kind, coins, newRow};
    if (pending_ && !(pending_->NewRow == 0 && CoversTheRow(call))) WritePending();
    pending_ = call;
  }
  void PlotGraph(const MachineState& m) override { f_.PlotGraphPoint(m); }
  void SetLampTimer(LampTimer timer, bool enabled) override { timers_[Index(timer)] = enabled; }
  // The diagnostic panel counts these games' stop decisions as it counts the window's.
  void StopsDeciding(const MachineState& m) override { f_.panel_->StopsDeciding(m); }
  void StopsDecided(const MachineState& m) override { f_.panel_->CountDecided(m); }

  void GameJudged(const GameRecord& game, const MachineState& m) override {
    f_.periodTally_.GameJudged(game, m);
    f_.GuessAfterGame();
    f_.history_->CountGame(game);
    ++games_;
    if (const std::optional<FastForwardEnd> end = EndAfter(game, m)) {
      end_ = end;
      // Auto play stops with this game judged: its frame ends without the next lever.
      player_.Machine().AutoPlay = 0;
      player_.StopAfterThisGame();
    }
  }

  bool Ended() const { return end_.has_value(); }
  FastForwardResult Result() const { return {end_.value_or(FastForwardEnd::Played), games_}; }
  std::uint64_t Games() const { return games_; }
  std::uint64_t Limit() const { return limit_; }

  // The last call on the history's row, the counters as last shown, the lamp timers as last
  // switched: on the window.
  void HandOver() {
    if (pending_) WritePending();
    for (int kind = 0; kind < CounterKindCount; ++kind)
      if (const auto value = counters_[static_cast<std::size_t>(kind)]) f_.ShowCounter(*value, static_cast<CounterKind>(kind));
    for (const LampTimer timer : LampTimers) TimerOf(timer).SetEnabled(timers_[Index(timer)]);
  }

 private:
  static std::size_t Index(LampTimer timer) { return static_cast<std::size_t>(timer); }
  TTimer& TimerOf(LampTimer timer) {
    switch (timer) {
      case LampTimer::BingoLine: return f_.BingoLine;
      case LampTimer::RedLamp: return f_.RedLamp;
      case LampTimer::BCount: break;
    }
    return f_.BCount;
  }
  void WritePending() {
    f_.WriteHistoryRow(pending_->Games, pending_->Kind, pending_->Coins, pending_->NewRow);
    pending_.reset();
  }
  std::optional<FastForwardEnd> EndAfter(const GameRecord& game, const MachineState& m) {
    if (player_.Face().GoalsReached() > 0) return FastForwardEnd::Goal;
    if (m.Credit < GameBet) return FastForwardEnd::GameOver;
    if (f_.fastForward_.StopAsked) return FastForwardEnd::Stopped;
    if (!goal_.Games && IsBigOrReg(game.Started)) return FastForwardEnd::BonusStarted;
    if (games_ >= limit_) return FastForwardEnd::Played;
    return std::nullopt;
  }

  TForm1& f_;
  HeadlessPlayer& player_;
  FastForwardGoal goal_;
  std::uint64_t limit_;
  std::uint64_t games_ = 0;
  std::optional<FastForwardEnd> end_;
  std::optional<HistoryCall> pending_;
  std::array<std::optional<std::int32_t>, CounterKindCount> counters_{};
  std::array<bool, LampTimers.size()> timers_{};
};

void TForm1::FastForward(FastForwardGoal goal) {
  if (!InPractice() || Machine.Playing != 1 || fastForward_.Running || ending_ || endAsked_) return;
  if (goal.Games) goal.Games = std::clamp(*goal.Games, 1, FastForwardMostGames);
  fastForward_.Asked = goal;
}

bool TForm1::FastForwardDue() const { return fastForward_.Asked && !fastForward_.Running && InPractice() && CanPullLever(); }

// Asked during a game in auto play: auto play stops as the game is judged, so that the frame ends
// between games, and goes on after the fast-forward.
void TForm1::HoldAutoPlayForFastForward() {
  if (!fastForward_.Asked || Machine.AutoPlay != 1) return;
  Machine.AutoPlay = 0;
  fastForward_.AutoPlayAfter = true;
}

bool TForm1::FastForwardTakesKey(WORD key) {
  if (fastForward_.Running) {
    // The window's state is the headless player's while it runs: no other key may touch it.
    if (key == VK_ESCAPE) fastForward_.StopAsked = true;
    return true;
  }
  if (key != 'F' || !InPractice()) return false;
  FastForward({});
  return true;
}

void TForm1::RunFastForward() {
  const FastForwardGoal goal = *fastForward_.Asked;
  fastForward_.Asked.reset();
  fastForward_.AutoPlayAfter = fastForward_.AutoPlayAfter || Machine.AutoPlay == 1;
  fastForward_.StopAsked = false;
  fastForward_.Running = true;
  // Nothing of the window may act on its stale state meanwhile: no popup menu, no lamp timer.
  TPopupMenu* const popup = PopupMenu;
  PopupMenu = nullptr;
  fastForward_.Last = PlayFastForward(goal);
  PopupMenu = popup;
  fastForward_.Running = false;
  fastForward_.AutoPlayAfter = false;
  // The game over comes in the window's next frame; a goal is the window's to announce.
  if (fastForward_.Last->End == FastForwardEnd::Goal) {
    GoalReached();
    TakeUpAskedEnd();
  }
  if (std::exchange(fastForward_.CloseAsked, false)) CloseRequested();
}

FastForwardResult TForm1::PlayFastForward(FastForwardGoal goal) {
  MachineState start = Machine;
  start.AutoPlay = 1;
  HeadlessPlayer player(start, {timeGetTime(), CurrentTimeSeconds(), Timer1.DueTime()}, HeadlessPace::Fast);
  FastForwardRecord record(*this, player, goal);
  player.Face().KeepRecordIn(&record);
  player.WatchStops(&record);
  for (const LampTimer timer : LampTimers) SetLampTimer(timer, false);

  TLabel caption(this, layout::FastForwardCaption.X, layout::FastForwardCaption.Y, layout::FastForwardCaption.W,
                 layout::FastForwardCaption.H);
  caption.SetCaption(goal.Games ? "早送り中: " + GameCountCaption(*goal.Games) + "  (ESC で止める)"
                                : "早送り中: 次のボーナスまで  (ESC で止める)");
  caption.SetFont(TFont{FontFace::Proportional, 13, clYellow});
  caption.SetAlignment(TAlignment::taCenter);
  caption.SetTransparent(true);
  DrawFastForwardProgress(0, record.Limit());
  Application->ProcessMessages();

  while (!record.Ended()) {
    // The history takes each run between two looks as one transaction.
    history_->BeginBatch();
    player.Play(GamesBetweenLooks, &record);
    history_->EndBatch();
    if (record.Ended()) break;
    DrawFastForwardProgress(record.Games(), record.Limit());
    ShowData();
    Application->ProcessMessages();
  }
  caption.Hide();
  ReturnFromFastForward(player.Machine(), record);
  return record.Result();
}

void TForm1::ReturnFromFastForward(const MachineState& played, FastForwardRecord& record) {
  Machine = played;
  // The fast pace pays Timer1's runs when the generator next draws; the window has drawn them as
  // they fell due.
  if (Machine.TimerRunsOwed != 0) Machine.PayTimerRuns();
  Machine.AutoPlay = fastForward_.AutoPlayAfter ? 1 : 0;
  automode.Checked = Machine.AutoPlay == 1;
  FormPaint(this);
  record.HandOver();
  panel_->ShowGamesPlayed(Machine);
  // The music of the bonus the games have come to.
  StopLoops();
  if (Machine.SoundOn == 1) PlayRunningBonusMusic();
  ShowData();
}

void TForm1::DrawFastForwardProgress(std::uint64_t games, std::uint64_t of) {
  using namespace layout;
  TCanvas* c = Canvas();
  const Area box = FastForwardBox, bar = FastForwardBar;
  c->Brush.Color = clYellow;
  c->FillRect(Rect(box.X, box.Y, box.Right(), box.Bottom()));
  c->Brush.Color = clBlack;
  c->FillRect(Rect(box.X + 2, box.Y + 2, box.Right() - 2, box.Bottom() - 2));
  const CounterPlace digits = FastForwardGames;
  std::uint64_t divisor = 1;
  for (int i = digits.Count - 1; i >= 0; --i, divisor *= 10) {
    const bool shown = i == digits.Count - 1 || games >= divisor;
    const std::size_t picture = shown ? static_cast<std::size_t>((games / divisor) % 10) : 10;
    c->Draw(digits.DigitX(i), digits.Y, Pictures.WhiteDigit[picture]);
  }
  c->Brush.Color = RGB(96, 0, 0);  // the bar still to go, a dark red
  c->FillRect(Rect(bar.X, bar.Y, bar.Right(), bar.Bottom()));
  const int filled = of == 0 ? 0 : static_cast<int>(static_cast<std::uint64_t>(bar.W) * std::min(games, of) / of);
  c->Brush.Color = clRed;
  if (filled > 0) c->FillRect(Rect(bar.X, bar.Y, bar.X + filled, bar.Bottom()));
}

void TForm1::BuildFastForwardItems() {
  fastforwardBonus.Caption = "次のボーナスまで (F)";
  fastforwardBonus.OnClick = [this](TObject*) { FastForward({}); };
  fastforward.Add(&fastforwardBonus);
  for (std::size_t i = 0; i < FastForwardGameCounts.size(); ++i) {
    const std::int32_t games = FastForwardGameCounts[i];
    fastforwardGames[i].Caption = GameCountCaption(games);
    fastforwardGames[i].OnClick = [this, games](TObject*) { FastForward({games}); };
    fastforward.Add(&fastforwardGames[i]);
  }
  ShowFastForwardItems();
}

void TForm1::ShowFastForwardItems() {
  const bool allowed = InPractice() && Machine.Playing == 1;
  fastforward.Enabled = allowed;
  fastforwardBonus.Enabled = allowed;
  for (TMenuItem& item : fastforwardGames) item.Enabled = allowed;
}

}  // namespace velmora
