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

// Lottery denominators by setting: BIG, REG, single, cherry, fruit, chance entry, chance exit.
enum LotteryColumn { LotBig, LotReg, LotSingle, LotCherry, LotFruit, LotChanceEntry, LotChanceExit };
inline constexpr std::int32_t LotteryTable[SettingCount][7] = {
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

// --- Reel geometry (pixels) ---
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
// The pause before auto play's next lever: rounds of { process messages; sleep }.
inline constexpr int AutoLeverPauseRounds = 100;
inline constexpr int AutoLeverPauseMs = 3;

// --- Rows and pay lines ---
inline constexpr int BottomRow = 0, MiddleRow = 1, TopRow = 2;
// The nine cells of the window (the line lamps' order): reel by reel, rows from the bottom.
constexpr int CellOf(int reel, int row) { return reel * 3 + row; }
inline constexpr std::array<int, 3> MiddleRowCells = {CellOf(0, MiddleRow), CellOf(1, MiddleRow), CellOf(2, MiddleRow)};
// Rows of pay lines 1..5 on the left, middle and right reel.
inline constexpr int PayLineRows[5][3] = {
    {BottomRow, BottomRow, BottomRow}, {BottomRow, MiddleRow, TopRow}, {MiddleRow, MiddleRow, MiddleRow},
    {TopRow, MiddleRow, BottomRow},    {TopRow, TopRow, TopRow},
};
inline constexpr std::int32_t MiddleLine = 3;

// Coins for a line of three equal symbols by symbol code; 7 and 8 stand for "no line".
inline constexpr std::array<std::int32_t, 9> PayTable = {15, 15, 8, 10, 10, 8, 8, 0, 0};

// --- Coins and counters ---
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
// The single bonus is one JAC game that its one win also ends.
inline constexpr std::int32_t SingleBonusGames = 1;
// A BIG: up to BigSmallRoleGames small-role games, in which up to BigJacIns JAC-ins (each
// paying JacInCoins) lead into JAC games.
inline constexpr std::int32_t BigSmallRoleGames = 30;
inline constexpr std::int32_t BigJacIns = 3;
inline constexpr std::int32_t JacInCoins = 10;

// Lit width in pixels of the JAC-win and JAC-in lamp rows for n lamps lit.
inline constexpr std::array<std::int32_t, 9> JacWinLampWidth = {0, 15, 32, 50, 69, 87, 105, 121, 137};
inline constexpr std::array<std::int32_t, 4> JacInLampWidth = {0, 15, 32, 48};

}  // namespace velmora
