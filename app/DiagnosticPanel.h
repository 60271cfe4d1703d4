#pragma once
// The diagnostic panel of a practice period, right of the data panel: the lottery flags drawn
// at the lever beside their captions, each reel's slide as its stop control decided ("-" until
// then), the grid of the twelve stop-order cases with how often each slide was chosen in this
// period, the bonus announcement's lamp, and the three strips as a chart with each reel's
// window following it and the place of its last stop. It reads the machine state and changes
// nothing of the game; the machine window shows it only in practice.

#include <array>
#include <memory>
#include <vector>

#include "app/StopCaseTally.h"
#include "machine/MachineState.h"
#include "platform/Label.h"

namespace velmora {

class TForm;
struct MachinePictures;

// The bonus flags of a game: BIG, REG, single.
struct BonusFlags {
  Flag Big = 0, Reg = 0, Single = 0;
};
BonusFlags BonusFlagsOf(const MachineState& m);
// A bonus flag the lever has just drawn: set after it, not before.
bool BonusFlagDrawn(BonusFlags before, BonusFlags after);

class TDiagnosticPanel {
 public:
  // The flags in the order of their captions: BIG, REG, single, cherry, fruit, JAC, chance mode.
  static constexpr int FlagCount = 7;
  static constexpr std::array<const char*, FlagCount> FlagCaptions = {"0: BIG",   "1: REG", "2: SINGLE", "3: CHERRY",
                                                                      "4: FRUIT", "5: JAC", "6: Cnc"};
  static constexpr std::array<const char*, ReelCount> SlideCaptions = {"Left", "Mid", "Right"};

  TDiagnosticPanel(TForm& form, const MachinePictures& pictures);
  ~TDiagnosticPanel();
  TDiagnosticPanel(const TDiagnosticPanel&) = delete;
  TDiagnosticPanel& operator=(const TDiagnosticPanel&) = delete;

  // Its labels shown or hidden; shown, the whole panel is drawn from the machine state.
  void SetShown(bool shown, const MachineState& m);
  bool Shown() const { return shown_; }

  // A new period: nothing counted, the values as before a first lever.
  void PeriodStarts(const MachineState& m);
  // The lever: the flags drawn, every slide "-", the announcement's lamp lit while a bonus
  // flag it announced is pending.
  void LeverPulled(const MachineState& m, bool announcing);
  // Around the frame's stop decisions: the cases and window starts before, the slides after.
  void StopsDeciding(const MachineState& m) { tally_.Deciding(m); }
  void StopsDecided(const MachineState& m);
  // The decisions of games played at once (fast-forward): counted as they come, shown when
  // the games are handed back.
  void CountDecided(const MachineState& m) { tally_.Decided(m); }
  void ShowGamesPlayed(const MachineState& m);
  // The reels moved: the chart's windows follow them.
  void ReelsMoved(const MachineState& m);
  // The whole panel drawn again (the window's repaint).
  void Paint(const MachineState& m);

  const StopCaseTally& Tally() const { return tally_; }
  bool AnnounceLit() const { return announceLit_; }

  // What the panel shows, in its labels: the flags' and slides' values, the grid's row
  // captions and counts, each reel's last press (strip cell 1..21) and slide.
  std::array<std::unique_ptr<TLabel>, FlagCount> FlagValues;
  std::array<std::unique_ptr<TLabel>, ReelCount> SlideValues;
  std::array<std::unique_ptr<TLabel>, StopOrderCaseCount> CaseCaptions;
  std::array<std::array<std::unique_ptr<TLabel>, StopCaseTally::SlideCount>, StopOrderCaseCount> CaseCounts;
  std::array<std::unique_ptr<TLabel>, ReelCount> PressCells, ChartSlides;
  TLabel AnnounceLamp;

 private:
  std::unique_ptr<TLabel> MakeLabel(int x, int y, int width, const char* caption, TColor color);
  void ShowValues(const MachineState& m);
  void ShowCounts();
  void ShowMarks();
  void ShowAnnounceLamp();
  void DrawChartColumn(const MachineState& m, int reel);
  // A band of the chart's height, from y (0 at its top) and h high, wrapping past its end.
  void FillBand(int x, int width, int y, int h, TColor color);
  void FrameBand(int x, int width, int y, int h, TColor color);

  TForm& form_;
  const MachinePictures& pictures_;
  StopCaseTally tally_;
  bool shown_ = false;
  bool announceLit_ = false;
  // The fixed captions and headings: shown and hidden with the values.
  std::vector<std::unique_ptr<TLabel>> fixed_;
  std::vector<TLabel*> all_;
};

}  // namespace velmora
