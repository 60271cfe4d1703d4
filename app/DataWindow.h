#pragma once
// The data window: the figures of the play period as the player counts them (normal games,
// bonuses, cherry wins, coins in and out), a guess of the machine's setting from them with the
// payout and coins to expect under it and its course over the period's games as a graph, and
// the player's totals over all periods. It only reads what the machine window hands it; it
// draws no random number and changes nothing of the game.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/SettingGuess.h"
#include "analysis/Statistics.h"
#include "machine/RuleConstants.h"
#include "menu/Members.h"
#include "platform/Form.h"
#include "platform/Label.h"

namespace velmora {

class TForm1;

// Client size of the data window.
inline constexpr int DataWidth = 244, DataHeight = 452;

// "1/123.4" for a count over normal games; "—" when the count is 0.
std::string RateText(std::uint64_t count, std::uint64_t games);
// Coins out per coin in as a percentage with one decimal ("97.3%"); "—" before the first bet.
std::string PayoutText(std::uint64_t coinsIn, std::uint64_t coinsOut);
// A probability as a percentage with one decimal ("12.5%").
std::string PercentText(double probability);
// The guess's prior from the player's weights.
SettingPrior PriorOf(const PriorWeights& weights);
// What the player calls a prior: "均等", "5・6は少ない", or "指定" for weights of their own.
std::string PriorName(const PriorWeights& weights);
// "期待出率 113.4%  1000G +402枚": the payout ratio and the coins to expect over the next games
// under a guess (ExpectedPayout, ExpectedCoins).
std::string ExpectedText(const SettingOdds& guess);
// The colour each setting's line has in the guess's graph, settings 1..6.
extern const std::array<TColor, SettingCount> SettingColors;

class TDataWindow : public TForm {
 public:
  explicit TDataWindow(TForm1* machine);

  // What the window shows: the period's tally, the player's totals (the period included),
  // the period's true setting (0..5) once it has ended, -1 while it runs, and the guess along
  // the period (its latest on the tally's counts, from the prior the player chose).
  void ShowFigures(const GameTally& period, const PlayerTotals& totals, std::int32_t trueSetting,
                   const GuessTrack& guess);

  // The setting probabilities last shown, settings 1..6.
  const std::array<double, SettingCount>& Guess() const { return guess_; }
  // The points of the guess's graph last drawn.
  const std::vector<GuessTrack::Point>& GuessPoints() const { return points_; }
  // Where the graph is drawn, and the spot on it of a point of a setting's line: the period's
  // games across, the probability up to `top` at the top edge.
  static TRect GraphArea();
  static TPoint GraphSpot(std::int64_t games, std::int64_t lastGames, double probability, double top);
  // The graph's top: 25%, 50% or 100%, the least that holds every point, so the lines of a short
  // period's guess, all near the prior's 16.7%, stand apart.
  double GraphTop() const { return graphTop_; }

  // Closing the window by its frame's button hides it the way the D key does; the program
  // goes on.
  void Close() override;

  // One row of counts: caption, LED digits on the canvas, and the rate beside them.
  struct CountRow {
    std::unique_ptr<TLabel> Caption;
    std::unique_ptr<TLabel> Rate;
    int Y = 0;
  };
  // The period's and the totals' rows: games, BIG, REG, single bonus, cherry, coins in, out.
  static constexpr int RowCount = 7;
  std::array<CountRow, RowCount> PeriodRows, TotalRows;
  // The payout ratios, right of the coins-out rows.
  TLabel PeriodPayout, TotalPayout;
  // The six settings' captions and percentages.
  std::array<std::unique_ptr<TLabel>, SettingCount> SettingNames, SettingPercents;
  // "実際の設定  設定N" after the period has ended, empty while it runs.
  TLabel TrueSetting;
  // The payout ratio and coins to expect under the guess, and the prior it starts from.
  TLabel Expected, PriorCaption;
  TLabel PeriodHeading, GuessHeading, TotalHeading;

 private:
  void FormPaint(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormKeyUp(TObject* Sender, WORD& Key, TShiftState Shift);
  void SetUpRows(std::array<CountRow, RowCount>& rows, int top);
  void DrawCounts(const std::array<CountRow, RowCount>& rows, const std::array<std::uint64_t, RowCount>& values);
  void DrawNumber(int x, int y, std::uint64_t value);
  void DrawBars();
  void DrawGraph();

  TForm1* machine_;
  std::array<std::uint64_t, RowCount> periodValues_{}, totalValues_{};
  std::array<double, SettingCount> guess_{};
  std::vector<GuessTrack::Point> points_;
  double graphTop_ = 1;
  std::int32_t trueSetting_ = -1;
};

}  // namespace velmora
