#pragma once
// The machine's numbers, each written once: the tables the game reads, the reel geometry, the
// limits of its counters and the defaults of the player options. Every layer above takes them
// from here.

#include <array>
#include <cstdint>

namespace velmora {

// --- The generator: seed = seed * RandomMultiplier + RandomIncrement (mod 2^32) ---
inline constexpr std::uint32_t RandomMultiplier = 22695477u;
inline constexpr std::uint32_t RandomIncrement = 1u;
// The number drawn is the new seed's bits 16..30: 0..32767.
inline constexpr unsigned RandomNumberShift = 16;
inline constexpr std::uint32_t RandomNumberMask = 0x7FFFu;

// --- Settings and the lottery ---
inline constexpr int SettingCount = 6;
// The setting of a machine before the first period start draws one.
inline constexpr std::int32_t SettingBeforeDraw = 3;

// Lottery denominators by setting: BIG, REG, single, cherry, fruit, chance entry, chance exit.
enum LotteryColumn {
  LotBig, LotReg, LotSingle, LotCherry, LotFruit, LotChanceEntry, LotChanceExit, LotteryColumnCount
};
inline constexpr std::int32_t LotteryTable[SettingCount][LotteryColumnCount] = {
    {382, 340, 42, 232, 9, 2640, 280}, {341, 360, 42, 232, 9, 2276, 280},
    {313, 360, 42, 232, 9, 1830, 280}, {297, 409, 42, 232, 9, 1438, 280},
    {273, 409, 42, 232, 9, 1074, 361}, {238, 300, 42, 232, 9, 949, 214},
};

// Chance mode draws a few results against fixed denominators instead of the table.
inline constexpr std::int32_t ChanceFruitDenominator = 7;
inline constexpr std::int32_t ChanceCherryDenominator = 100;
inline constexpr std::int32_t ChanceSingleDenominator = 4;

// The hit numbers the timer re-draws: one per lottery draw.
inline constexpr int HitNumberDraws = 10;
// The draws of the normal mode, all taken every time: BIG, REG, single, cherry, fruit, chance entry.
inline constexpr int NormalModeDraws = 6;

// A pending BIG or REG brings a cherry when a draw modulo BonusCherryDenominator comes out as BonusCherryHit.
inline constexpr std::int32_t BonusCherryDenominator = 32;
inline constexpr std::int32_t BonusCherryHit = 7;
// A BIG small-role game without the JAC flag gets a fruit when a draw modulo BigFruitDenominator
// is below BigFruitBelow: in 50 of 100.
inline constexpr std::int32_t BigFruitDenominator = 100;
inline constexpr std::int32_t BigFruitBelow = 50;

// --- Reels and their geometry (pixels) ---
inline constexpr int ReelCount = 3;
// Rows in view on each reel.
inline constexpr int RowCount = 3;
inline constexpr int StripLength = 21;
inline constexpr int SymbolHeight = 48;
inline constexpr int StripPixels = StripLength * SymbolHeight;  // 1008
// A reel position stays in FirstReelPos .. FirstReelPos + StripPixels - 1; a period starts at StartReelPos.
inline constexpr std::int32_t FirstReelPos = SymbolHeight;
inline constexpr std::int32_t StartReelPos = StripPixels;

// Reel step in pixels for the speed index 1..SpeedCount (each divides SymbolHeight).
inline constexpr std::array<std::int32_t, 10> StepTable = {1, 2, 3, 4, 6, 8, 12, 16, 24, 48};
inline constexpr int SpeedCount = static_cast<int>(StepTable.size());

// --- Player options' defaults: frame wait in ms, reel step in pixels, speed index (ReelStepNext) ---
inline constexpr std::int32_t DefaultFrameWait = 10;
inline constexpr std::int32_t DefaultReelStep = 24;
inline constexpr std::int32_t DefaultReelStepNext = 8;

// --- Reel travel, stop presses and slides ---
// SpinFrames counts symbol lengths travelled since the lever, up to this.
inline constexpr std::int32_t SpinFramesCap = 99999;
// A stop press is taken once SpinFrames is above this; auto play presses once it is above AutoStopAfter.
inline constexpr std::int32_t StopPressAfter = 8;
inline constexpr std::int32_t AutoStopAfter = 9;
// SpinFrames starts again from here after a press.
inline constexpr std::int32_t TravelAfterPress = 3;
// A stopped reel slides on by 0..MaxSlide symbols; the lever gives every reel that many.
inline constexpr int MaxSlide = 4;

// --- Frame timing (ms) ---
// A frame lasts FrameWait plus this.
inline constexpr std::int32_t FrameOverheadMs = 5;
// The 23 ms timer that re-draws the hit numbers.
inline constexpr std::uint32_t Timer1Interval = 23;
// The lamp timers: the winning cells blink every 400 ms, the red lamp every 160 ms and the
// bonus games' counter every 100 ms.
inline constexpr std::uint32_t BingoLineInterval = 400;
inline constexpr std::uint32_t RedLampInterval = 160;
inline constexpr std::uint32_t BCountInterval = 100;
// The pauses inside an operation: rounds of { process messages; sleep so many ms }.
// Before auto play's next lever.
inline constexpr int AutoLeverPauseRounds = 100;
inline constexpr int AutoLeverPauseMs = 3;
// After each of the bet's frames (the coin going into the slot) and each of a paid coin's
// frames (the coin falling into the tray).
inline constexpr int BetFrames = 6;
inline constexpr int BetFrameRounds = 6;
inline constexpr int BetFrameRoundMs = 1;
inline constexpr int PayoutFrames = 5;
inline constexpr int PayoutFrameRounds = 2;
inline constexpr int PayoutFrameRoundMs = 3;
// Between the fanfare's first sound and the bonus music.
inline constexpr int SingleFanfareRounds = 300;
inline constexpr int RegFanfareRounds = 500;
inline constexpr int BigFanfareRounds = 360;
inline constexpr int FanfareRoundMs = 3;
// In the return to the menu, while its sound plays.
inline constexpr int ReturnToMenuRounds = 360;
inline constexpr int ReturnToMenuRoundMs = 3;

// --- Rows and pay lines ---
inline constexpr int BottomRow = 0, MiddleRow = 1, TopRow = 2;
// The nine cells of the window (the line lamps' order): reel by reel, rows from the bottom.
constexpr int CellOf(int reel, int row) { return reel * RowCount + row; }
// A reel's symbol window: the rows in view at its next symbol boundary, then the symbols that
// a slide can bring after them.
inline constexpr int WindowLength = RowCount + MaxSlide;
inline constexpr std::array<int, ReelCount> MiddleRowCells = {CellOf(0, MiddleRow), CellOf(1, MiddleRow),
                                                              CellOf(2, MiddleRow)};
// Rows of pay lines 1..PayLineCount on the left, middle and right reel.
inline constexpr int PayLineCount = 5;
inline constexpr int PayLineRows[PayLineCount][ReelCount] = {
    {BottomRow, BottomRow, BottomRow}, {BottomRow, MiddleRow, TopRow}, {MiddleRow, MiddleRow, MiddleRow},
    {TopRow, MiddleRow, BottomRow},    {TopRow, TopRow, TopRow},
};
inline constexpr std::int32_t MiddleLine = 3;

// The symbol code of "no line".
inline constexpr std::int32_t NoLine = 8;
// Coins for a line of three equal symbols by symbol code; 7 and NoLine pay nothing.
inline constexpr std::array<std::int32_t, NoLine + 1> PayTable = {15, 15, 8, 10, 10, 8, 8, 0, 0};
// A line of cherries along the middle pays this much less.
inline constexpr std::int32_t CherryMiddleLineLess = 2;
// The cherry rules, counted from the left reel: a cherry alone on its bottom or top row, alone
// on its middle row, two cherries (the middle reel's beside the left's), two on the middle row.
inline constexpr std::int32_t OneCherryCoins = 4;
inline constexpr std::int32_t OneMiddleCherryCoins = 2;
inline constexpr std::int32_t TwoCherriesCoins = 6;
inline constexpr std::int32_t TwoMiddleCherriesCoins = 4;
// The most coins one game pays.
inline constexpr std::int32_t PayoutCap = 15;

// --- Coins and counters ---
// The coins of a machine, and of a player's record, before any period.
inline constexpr std::int32_t StartingCoins = 777;
// The coin tray fills a level per TrayCoinsPerLevel coins of credit, from level 1 (below 100)
// up to TrayFullLevel; an empty credit shows level 0.
inline constexpr std::int32_t TrayCoinsPerLevel = 100;
inline constexpr int TrayFullLevel = 5;
// The coins a game bets: one in a JAC game, three in every other.
inline constexpr std::int32_t JacGameBet = 1, GameBet = 3;
// Games and plays are counted up to CountCap. A payout that takes the credit past CreditCap,
// or plays that reach PlayGoal, end the period with the goal message.
inline constexpr std::int32_t CountCap = 9999;
inline constexpr std::int32_t CreditCap = 9999;
inline constexpr std::int32_t PlayGoal = 9999;
// A new bonus history row carries this for its coins: none shown yet.
inline constexpr std::int32_t HistoryCoinsBlank = 9999;
// The payout and bonus-games counters show this value as blank.
inline constexpr std::int32_t BlankCounter = 99;
// BigGamesLeft and JacGamesLeft hold this while no bonus runs, so their counter is blank.
inline constexpr std::int32_t NoBonusGames = BlankCounter;

// --- Auto play's hand (StopStage): where it rests between the lever and the stops ---
enum StopStageValue : std::int32_t {
  StageAtLever = 0,     // no game on the reels
  StageLeverPulled = 1, // on the left stop
  StageLeftStopped = 2, // then the middle and the right; after the right it goes back to the lever
  StageMiddleStopped = 3,
  StageRightStopped = 4,
};

// --- Bonuses ---
// Games of a JAC game run, each with its place in the JAC schedule; it ends at its
// JacGameWins-th win, if that comes first. A win pays JacWinCoins.
inline constexpr std::int32_t JacGameLength = 12;
inline constexpr std::int32_t JacGameWins = 8;
inline constexpr std::int32_t JacWinCoins = 15;
// The JAC flags of a stretch of bonus games: BigSmallRoleJacFlags of the JacGameLength
// scheduled small-role games, JacGameJacFlags of a JAC game's, placed at random. Each game
// the single bonus schedules gets the flag when a draw modulo SingleJacDenominator is below
// SingleJacBelow.
inline constexpr std::int32_t BigSmallRoleJacFlags = 2;
inline constexpr std::int32_t JacGameJacFlags = 10;
inline constexpr std::int32_t SingleJacDenominator = 100;
inline constexpr std::int32_t SingleJacBelow = 95;
// The single bonus is one JAC game that its one win also ends.
inline constexpr std::int32_t SingleBonusGames = 1;
// A BIG: up to BigSmallRoleGames small-role games, in which up to BigJacIns JAC-ins (each
// paying JacInCoins) lead into JAC games.
inline constexpr std::int32_t BigSmallRoleGames = 30;
inline constexpr std::int32_t BigJacIns = 3;
inline constexpr std::int32_t JacInCoins = 10;
// In chance mode the chance music and the red lamp start once this many single bonuses or
// REGs have ended in it.
inline constexpr std::int32_t ChanceMusicFrom = 3;

}  // namespace velmora
