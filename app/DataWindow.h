#pragma once
// The data window: the figures of the play period as the player counts them (normal games,
// bonuses, cherry wins, coins in and out), a guess of the machine's setting from them, and
// the player's totals over all periods. It only reads what the machine window hands it; it
// draws no random number and changes nothing of the game.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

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

class TDataWindow : public TForm {
 public:
  explicit TDataWindow(TForm1* machine);

  // What the window shows: the period's tally, the player's totals (the period included),
  // and the period's true setting (0..5) once it has ended, -1 while it runs.
  void ShowFigures(const GameTally& period, const PlayerTotals& totals, std::int32_t trueSetting);

  // The setting probabilities last shown, settings 1..6.
  const std::array<double, SettingCount>& Guess() const { return guess_; }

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
  TLabel PeriodHeading, GuessHeading, TotalHeading;

 private:
  void FormPaint(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormKeyUp(TObject* Sender, WORD& Key, TShiftState Shift);
  void SetUpRows(std::array<CountRow, RowCount>& rows, int top);
  void DrawCounts(const std::array<CountRow, RowCount>& rows, const std::array<std::uint64_t, RowCount>& values);
  void DrawNumber(int x, int y, std::uint64_t value);
  void DrawBars();

  TForm1* machine_;
  std::array<std::uint64_t, RowCount> periodValues_{}, totalValues_{};
  std::array<double, SettingCount> guess_{};
  std::int32_t trueSetting_ = -1;
};

}  // namespace velmora
