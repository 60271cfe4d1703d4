/*
 * Holds the player records in memory and carries them, with each player's options, to and from one
 * section per slot of the settings file. Numbers and prior weights are checked on the way in, so a
 * damaged entry falls back to a bounded or default value. Both save functions pass their writes to
 * ChangeSettingsFile as a callback. Record keys and option keys share a section but never a name,
 * so neither group overwrites the other.
 */
#include "menu/Members.h"

#include <algorithm>
#include <charconv>

#include "machine/MachineState.h"
#include "menu/SettingsFile.h"
#include "platform/IniFile.h"
#include "platform/ShiftJis.h"

namespace velmora {

// Until ReadMembers runs, the slots hold the struct's defaults: an empty name, 0 coins and Set
// false, so MayPlay refuses them all.
std::array<TSetMember, MemberCount> Members;
std::int32_t SelectedMember = 0;

namespace {

// Record numbers as read are held within RecordNumberLimit; within that, values are not checked.
std::int32_t ReadRecordNumber(const TIniFile& ini, const std::string& section, const char* key,
                              std::int32_t defaultValue) {
  return std::clamp(ini.ReadInteger(section, key, defaultValue), -RecordNumberLimit, RecordNumberLimit);
}
// The totals' keys, after the record's own.
struct TotalsKey {
  const char* Key;
  // The pointer to member lets ReadMembers and WriteMembers walk the same table, so a new total
  // needs just one row here to be both read and saved.
  std::int32_t PlayerTotals::*Field;
};
constexpr TotalsKey TotalsKeys[] = {
    {"DataGames", &PlayerTotals::Games},   {"DataBig", &PlayerTotals::Big},
    {"DataReg", &PlayerTotals::Reg},       {"DataSingle", &PlayerTotals::Single},
    {"DataCherry", &PlayerTotals::Cherry}, {"DataCoinIn", &PlayerTotals::CoinsIn},
    {"DataCoinOut", &PlayerTotals::CoinsOut},
};
}  // namespace

std::string MemberSection(int index) { return "Member" + std::to_string(index + 1); }

bool MayPlay(const TSetMember& m) {
  // 3 coins are enough and 9999 are too many; Round 98 still passes, and the period it allows ends
  // with Round at 99, which no longer does.
  return m.Set && m.Coin >= GameBet && m.Coin < CreditCap && m.Play < PlayGoal && m.Round <= 98;
}

void ResetMember(TSetMember& m) {
  m.Name = NoPlayerName;
  m.Round = 0;
  m.Coin = StartingCoins;
  m.Play = 0;
  m.Lank = NoSetting;
  m.Big = 0;
  m.Reg = 0;
  m.Totals = PlayerTotals{};
}

// Round alone is added to; the other fields are overwritten with the machine's figures. Call it
// once per period, as a second call would count the round twice. Totals is left alone.
void UpdateMemberAfterPeriod(TSetMember& m, const MachineState& machine) {
  m.Round += 1;
  m.Coin = machine.Credit;
  m.Play = machine.PlayCount;
  m.Lank = machine.Setting;
  m.Big = machine.BigCount;
  m.Reg = machine.RegCount;
}

// Every field of every slot is assigned, so nothing of the array's earlier contents survives. A
// missing section gives the same values as ResetMember, with Set false.
void ReadMembers(const TIniFile& ini, std::array<TSetMember, MemberCount>& members) {
  for (int k = 0; k < MemberCount; ++k) {
    const std::string section = MemberSection(k);
    TSetMember& m = members[static_cast<std::size_t>(k)];
    m.Name = CutToSjisBytes(ini.ReadString(section, "Name", NoPlayerName), NameByteLimit);
    m.Round = ReadRecordNumber(ini, section, "Round", 0);
    m.Coin = ReadRecordNumber(ini, section, "Coin", StartingCoins);
    m.Play = ReadRecordNumber(ini, section, "Play", 0);
    m.Lank = ReadRecordNumber(ini, section, "Lank", NoSetting);
    m.Big = ReadRecordNumber(ini, section, "Big", 0);
    m.Reg = ReadRecordNumber(ini, section, "Reg", 0);
    m.Set = ini.ReadBool(section, "Set", false);
    for (const TotalsKey& key : TotalsKeys) m.Totals.*key.Field = ReadRecordNumber(ini, section, key.Key, 0);
  }
}

void WriteMembers(TIniFile& ini, const std::array<TSetMember, MemberCount>& members) {
  for (int k = 0; k < MemberCount; ++k) {
    const std::string section = MemberSection(k);
    const TSetMember& m = members[static_cast<std::size_t>(k)];
    ini.WriteString(section, "Name", m.Name);
    ini.WriteInteger(section, "Round", m.Round);
    ini.WriteInteger(section, "Coin", m.Coin);
    ini.WriteInteger(section, "Play", m.Play);
    ini.WriteInteger(section, "Lank", m.Lank);
    ini.WriteInteger(section, "Big", m.Big);
    ini.WriteInteger(section, "Reg", m.Reg);
    ini.WriteBool(section, "Set", m.Set);
    for (const TotalsKey& key : TotalsKeys) ini.WriteInteger(section, key.Key, m.Totals.*key.Field);
  }
}

void SaveMembers(const std::string& iniPath, const std::array<TSetMember, MemberCount>& members) {
  ChangeSettingsFile(iniPath, [&](TIniFile& ini) { WriteMembers(ini, members); });
}

void SaveMembersAndOptions(const std::string& iniPath, const std::array<TSetMember, MemberCount>& members,
                           int index, const MachineState& machine, const MachineWindowOptions& window) {
  ChangeSettingsFile(iniPath, [&](TIniFile& ini) {
    // Both groups go through one callback, so the options of slot index and the records of all
    // slots reach the file in the same write.
    WriteOptions(ini, index, machine, window);
    WriteMembers(ini, members);
  });
}

namespace {
constexpr const char* KeepCursorKey = "KeepCursor";
constexpr const char* WindowKey = "Window";
constexpr const char* PriorKey = "Prior";
}  // namespace

// All or nothing: the first entry that does not fit discards the weights already parsed and gives
// the equal mix.
PriorWeights ParsePriorWeights(const std::string& text) {
  PriorWeights weights{};
  const char* at = text.data();
  const char* const end = at + text.size();
  for (std::size_t s = 0; s < weights.size(); ++s) {
    // Each weight after the first needs a comma before it. The end is tested first, so at is not
    // read past the text, and the increment leaves it on the next digit.
    if (s > 0 && (at == end || *at++ != ',')) return EqualPriorWeights;
    const auto [next, error] = std::from_chars(at, end, weights[s]);
    // from_chars skips no blanks, so "4, 4" fails at the second weight; it does accept a minus
    // sign, hence the test below 0.
    if (error != std::errc() || next == at || weights[s] < 0 || weights[s] > PriorWeightLimit) return EqualPriorWeights;
    at = next;
  }
  const bool allZero = std::all_of(weights.begin(), weights.end(), [](std::int32_t w) { return w == 0; });
  // Text left after the sixth weight, as in "1,1,1,1,1,1,1", is refused too, and six zeros would
  // give no setting any weight.
  return at != end || allZero ? EqualPriorWeights : weights;
}

std::string PriorWeightsText(const PriorWeights& weights) {
  std::string text;
  for (std::size_t s = 0; s < weights.size(); ++s) text += (s ? "," : "") + std::to_string(weights[s]);
  return text;
}

MachineWindowOptions ReadWindowOptions(const TIniFile& ini, int index) {
  const std::string section = MemberSection(index);
  const MachineWindowOptions defaults;
  // The default mix is handed over as text, so a missing key takes the same path through the
  // parser as a stored one.
  return {ini.ReadBool(section, KeepCursorKey, defaults.KeysKeepCursor),
          ini.ReadBool(section, WindowKey, defaults.WindowOpen),
          ParsePriorWeights(ini.ReadString(section, PriorKey, PriorWeightsText(defaults.Prior)))};
}

void WriteOptions(TIniFile& ini, int index, const MachineState& machine, const MachineWindowOptions& window) {
  const std::string section = MemberSection(index);
  // The key names differ from the fields: Speed holds the frame wait in ms, Skip the reel step in
  // pixels and Dot the speed index.
  ini.WriteInteger(section, "Speed", machine.FrameWait);
  ini.WriteInteger(section, "Skip", machine.ReelStep);
  ini.WriteInteger(section, "Dot", machine.ReelStepNext);
  ini.WriteInteger(section, "Style", 0);
  ini.WriteBool(section, WindowKey, window.WindowOpen);
  // Only the value 1 is stored as true.
  ini.WriteBool(section, "Assist", machine.AssistOn == 1);
  ini.WriteBool(section, "Sound", machine.SoundOn == 1);
  ini.WriteBool(section, KeepCursorKey, window.KeysKeepCursor);
  ini.WriteString(section, PriorKey, PriorWeightsText(window.Prior));
}

// Touches the option fields alone, so credit and counts stay. Speed index 8 stands for step 16,
// not the 24 set beside it, so SpeedChangePending is true right after this call.
void UseDefaultOptions(MachineState& machine) {
  machine.FrameWait = DefaultFrameWait;
  machine.ReelStep = DefaultReelStep;
  machine.ReelStepNext = DefaultReelStepNext;
  machine.AssistOn = 1;
  machine.SoundOn = 1;
}


}  // namespace velmora
