#pragma once
// The five player records and the settings file that keeps them, with each player's machine
// options. The records are read once at start. They are saved at every change the menu makes
// (a registration, a deletion with the slot's default options), with the player's options at
// the end of every play period, and once more at program end. Each save is one whole write of
// the file (TIniFile::UpdateFile).

#include <array>
#include <cstdint>
#include <string>

namespace velmora {

class TIniFile;
struct MachineState;

// A player's figures over all play periods, as the data window counts them: normal games,
// bonuses started, cherry wins, coins in and out. Kept as extra keys of the player's section;
// a file written before they were counted lacks them, and they read as 0.
struct PlayerTotals {
  std::int32_t Games = 0;
  std::int32_t Big = 0, Reg = 0, Single = 0;
  std::int32_t Cherry = 0;
  std::int32_t CoinsIn = 0, CoinsOut = 0;
  bool operator==(const PlayerTotals&) const = default;
};

// Record numbers are held to nine digits either side of zero: a play period adds at most its
// own games and bonuses to them and the menu shows the setting plus one, so whatever a
// hand-edited file holds, nothing they take part in overflows.
inline constexpr std::int32_t RecordNumberLimit = 999'999'999;

// One player slot. A slot is registered exactly when Set is true.
struct TSetMember {
  std::string Name;
  std::int32_t Round = 0;  // play periods ended
  std::int32_t Coin = 0;   // coins at the end of the last period
  std::int32_t Play = 0;   // normal games of all periods
  std::int32_t Lank = 0;   // setting 0..5 of the last period; 9 = none played yet
  std::int32_t Big = 0;
  std::int32_t Reg = 0;
  bool Set = false;
  PlayerTotals Totals;
  bool operator==(const TSetMember&) const = default;
};

inline constexpr int MemberCount = 5;
inline constexpr const char* SettingsFileName = "Velmora.ini";
// The name of an empty slot; it cannot be registered.
inline constexpr const char* NoPlayerName = "Non Player";
inline constexpr std::int32_t NoSetting = 9;
// The name field takes at most this many Shift-JIS bytes.
inline constexpr int NameByteLimit = 17;

// Index 0..4 = menu rows 1..5 = sections "Member1".."Member5".
extern std::array<TSetMember, MemberCount> Members;
// The selected menu row: the player of the next or running play period.
extern std::int32_t SelectedMember;

// "Member" followed by index + 1.
std::string MemberSection(int index);

// Registered, with the coins for a bet, below the goals on coins and plays (CreditCap,
// PlayGoal) and at most 98 rounds.
bool MayPlay(const TSetMember& member);

// Back to an empty slot's values, totals included; Set stays as it is.
void ResetMember(TSetMember& member);

// Adds an ended play period to the record: the machine state holds its results, with
// PlayCount already counting the games of earlier periods.
void UpdateMemberAfterPeriod(TSetMember& member, const MachineState& machine);
// How a period's end treats the player's record: a period counts in it; a practice period
// leaves it as it was (its options are saved all the same).
enum class PeriodEnd { RecordUpdated, RecordKept };

// The eight record keys and the totals' keys of all five slots, in slot order. The numbers
// are held within nine digits either side of zero, and a name longer than the name field
// takes is cut, between characters, to the NameByteLimit bytes the file stores it in.
void ReadMembers(const TIniFile& ini, std::array<TSetMember, MemberCount>& members);
void WriteMembers(TIniFile& ini, const std::array<TSetMember, MemberCount>& members);

// The player's options that only the machine window uses, kept beside the machine's own in the
// player's section; a record without them reads as the defaults, today's behaviour.
// The setting mix the data window's guess starts from: weights of settings 1..6, equal unless
// the player chose another.
using PriorWeights = std::array<std::int32_t, 6>;
inline constexpr PriorWeights EqualPriorWeights{1, 1, 1, 1, 1, 1};
// A hall that rarely sets 5 and 6: settings 1 to 4 four times as likely as 5 or 6.
inline constexpr PriorWeights RareHighPriorWeights{4, 4, 4, 4, 1, 1};
// The largest weight the file keeps.
inline constexpr std::int32_t PriorWeightLimit = 9999;

struct MachineWindowOptions {
  bool KeysKeepCursor = false;  // keys and pad buttons leave the mouse pointer where it is
  bool WindowOpen = true;       // the window at full width, its data panel shown, or narrow
  PriorWeights Prior = EqualPriorWeights;
  bool operator==(const MachineWindowOptions&) const = default;
};
MachineWindowOptions ReadWindowOptions(const TIniFile& ini, int index);
// "Prior=4,4,4,4,1,1": six whole numbers 0..PriorWeightLimit, not all 0; anything else (a file
// without the key, a hand-edited value) reads as equal.
PriorWeights ParsePriorWeights(const std::string& text);
std::string PriorWeightsText(const PriorWeights& weights);

// Each of these is one whole, atomic write of the settings file, which keeps whatever else
// it holds (ChangeSettingsFile: none while the run leaves the file alone); a write the file
// system refuses throws std::runtime_error("<path> に書き込めません").
// At a registration and at program end: the five records.
void SaveMembers(const std::string& iniPath, const std::array<TSetMember, MemberCount>& members);
// At the end of a play period and at a deletion: the option keys of the player's slot, then
// the five records.
void SaveMembersAndOptions(const std::string& iniPath, const std::array<TSetMember, MemberCount>& members,
                           int index, const MachineState& machine, const MachineWindowOptions& window);

// The option keys of one slot, the machine state's and the window's, in the file's order.
void WriteOptions(TIniFile& ini, int index, const MachineState& machine, const MachineWindowOptions& window);
// The default options become the machine state's (a deleted slot's, written with WriteOptions
// beside the window's defaults, MachineWindowOptions{}).
void UseDefaultOptions(MachineState& machine);

}  // namespace velmora
