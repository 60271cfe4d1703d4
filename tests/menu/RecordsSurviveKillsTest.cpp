// The records on disk survive a program killed in the middle of saving them: after every
// kill the file reads, every record in it is wholly the old one or wholly the new one, and
// the next save goes through.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "menu/Members.h"
#include "menu/SettingsFile.h"
#include "platform/IniFile.h"
#include "rules/MachineState.h"
#include "support/Files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// The records of save number g: every value is made from g, so each record tells which save
// wrote it. The names change length from one save to the next, so the file does too, and stay
// within the name field's 17 bytes.
std::array<TSetMember, MemberCount> RecordsOfSave(int g) {
  std::array<TSetMember, MemberCount> members{};
  for (int k = 0; k < MemberCount; ++k)
    members[static_cast<std::size_t>(k)] = {"プレ" + std::to_string(k) + std::string(g % 9, 'x') + std::to_string(g % 1000),
                                             g % 99, 1000 + g, 2 * g + k, g % 6, g % 7 + k, g % 5, true,
                                             {3 * g, g % 7, g % 5, g % 11, g % 13, 9 * g, 8 * g + k}};
  return members;
}

MachineState OptionsOfSave(int g) {
  MachineState machine;
  machine.FrameWait = g % 100;
  machine.ReelStep = g % 24 + 1;
  machine.ReelStepNext = g % 10 + 1;
  machine.WindowOpen = static_cast<std::uint8_t>(g % 2);
  machine.AssistOn = 1;
  machine.SoundOn = 0;
  return machine;
}

void Save(const std::string& path, int g) { SaveMembersAndOptions(path, RecordsOfSave(g), g % MemberCount, OptionsOfSave(g)); }

// Which save the file holds, or -1 when it is not one whole save.
int SaveInFile(const std::string& path) {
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

int TemporaryFiles(const fs::path& folder) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind("Velmora.ini.tmp", 0) == 0) ++count;
  return count;
}

TEST(RecordsSurviveKillsTest, AProgramKilledWhileSavingLeavesTheOldOrTheNewRecordsWhole) {
  const test::TemporaryFolder temporary("velmora-kills");
  const fs::path folder = temporary.path();
  const std::string path = (folder / "Velmora.ini").string();
  std::mt19937 random(std::random_device{}());

  constexpr int Kills = 200;
  int generation = 1, killedMidSave = 0, leftBehind = 0;
  Save(path, generation);
  for (int kill = 0; kill < Kills; ++kill) {
    int reports[2];
    ASSERT_EQ(::pipe(reports), 0);
    const int first = generation + 1;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves one set of records after another, telling the parent of each one done.
      ::close(reports[0]);
      for (int g = first;; ++g) {
        Save(path, g);
        if (::write(reports[1], &g, sizeof g) != sizeof g) ::_exit(1);
      }
    }
    ::close(reports[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";

    int done = generation;  // the last save the child said was complete
    for (int g; ::read(reports[0], &g, sizeof g) == sizeof g;) done = g;
    ::close(reports[0]);

    const int inFile = SaveInFile(path);
    ASSERT_NE(inFile, -1) << "kill " << kill << ": the file holds no whole save";
    ASSERT_TRUE(inFile == done || inFile == done + 1) << "kill " << kill << ": the file holds save " << inFile
                                                      << " after save " << done << " was done";
    if (const int left = TemporaryFiles(folder) - leftBehind; left > 0) {
      ++killedMidSave;
      leftBehind += left;
    }

    generation = inFile + 1;  // the next save goes through, whatever was left behind
    ASSERT_NO_THROW(Save(path, generation));
    ASSERT_EQ(SaveInFile(path), generation);
  }
  // The next start of the program clears what the killed saves left.
  { const SettingsFileClaim claim(path, (folder / "none").string()); }
  EXPECT_EQ(TemporaryFiles(folder), 0);
  std::cout << Kills << " kills survived, records lost: 0; " << killedMidSave
            << " kills fell while a temporary file was open and left it behind, "
            << generation << " saves in all\n";
  EXPECT_GT(killedMidSave, 0) << "no kill fell in the middle of a save: the test did not test";
}

}  // namespace
}  // namespace velmora
