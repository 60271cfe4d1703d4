#pragma once
// Saves that tell which save they were, for the tests that kill a program in the middle of
// saving its records (one per system: a forked child on POSIX, a child process ended with
// TerminateProcess on Windows).

#include <array>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "machine/MachineState.h"
#include "menu/Members.h"
#include "platform/AtomicFile.h"
#include "platform/IniFile.h"

namespace velmora::test {

// The records of save number g: every value is made from g, so each record tells which save
// wrote it. The names change length from one save to the next, so the file does too, and stay
// within the name field's 17 bytes.
inline std::array<TSetMember, MemberCount> RecordsOfSave(int g) {
  std::array<TSetMember, MemberCount> members{};
  for (int k = 0; k < MemberCount; ++k)
    members[static_cast<std::size_t>(k)] = {"プレ" + std::to_string(k) + std::string(g % 9, 'x') + std::to_string(g % 1000),
                                             g % 99, 1000 + g, 2 * g + k, g % 6, g % 7 + k, g % 5, true,
                                             {3 * g, g % 7, g % 5, g % 11, g % 13, 9 * g, 8 * g + k}};
  return members;
}

inline MachineState OptionsOfSave(int g) {
  MachineState machine;
  machine.FrameWait = g % 100;
  machine.ReelStep = g % 24 + 1;
  machine.ReelStepNext = g % 10 + 1;
  machine.AssistOn = 1;
  machine.SoundOn = 0;
  return machine;
}

inline void Save(const std::string& path, int g) {
  SaveMembersAndOptions(path, RecordsOfSave(g), g % MemberCount, OptionsOfSave(g),
                        MachineWindowOptions{.WindowOpen = g % 2 == 1});
}

// Which save the file holds, or -1 when it is not one whole save.
inline int SaveInFile(const std::string& path) {
  const TIniFile ini(path);
  std::array<TSetMember, MemberCount> read{};
  ReadMembers(ini, read);
  const int g = read[0].Coin - 1000;
  if (read != RecordsOfSave(g)) return -1;
  const MachineState options = OptionsOfSave(g);
  const std::string section = MemberSection(g % MemberCount);
  if (ini.ReadInteger(section, "Speed", -1) != options.FrameWait || ini.ReadInteger(section, "Dot", -1) != options.ReelStepNext)
    return -1;
  return g;
}

inline std::set<std::filesystem::path> TemporaryFiles(const std::filesystem::path& folder) {
  std::set<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().rfind("Velmora.ini.tmp", 0) == 0) files.insert(entry.path());
  return files;
}

inline constexpr std::array<ReplaceStep, 5> Steps = {ReplaceStep::Starting, ReplaceStep::Written, ReplaceStep::Synced,
                                                     ReplaceStep::Renamed, ReplaceStep::Done};
inline const char* NameOf(ReplaceStep step) {
  constexpr std::array<const char*, 5> Names = {"starting", "written", "synced", "renamed", "done"};
  return Names[static_cast<std::size_t>(step)];
}

// After a kill at a step of save `saving` over save `old` (or at a moment after the step, not
// atTheStep): the file is whole, and the one the kill's moment allows: the new records once
// renamed, and either only when the kill came between the sync and the next step. Then the
// next save goes through, whatever was left behind; `generation` becomes that save's number.
inline ::testing::AssertionResult KilledSaveLeftTheFileWhole(const std::string& path, ReplaceStep target, bool atTheStep,
                                                             int old, int saving, int& generation) {
  const int inFile = SaveInFile(path);
  if (inFile == -1) return ::testing::AssertionFailure() << "the file holds no whole save";
  const bool either = target == ReplaceStep::Synced && !atTheStep;
  const int expected = target >= ReplaceStep::Renamed ? saving : old;
  if (either ? inFile != old && inFile != saving : inFile != expected)
    return ::testing::AssertionFailure() << "the file holds save " << inFile << " after a kill at " << NameOf(target);
  generation = inFile + 1;
  Save(path, generation);
  if (SaveInFile(path) != generation) return ::testing::AssertionFailure() << "the save after the kill did not go through";
  return ::testing::AssertionSuccess();
}

}  // namespace velmora::test
