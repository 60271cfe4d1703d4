// Whole-file replacement as every system does it: the new content goes aside and is renamed
// over the old file, and what a killed run left aside never stands in the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "support/Files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::FileNames;
using test::ReadWholeFile;
using test::WriteWholeFile;

class AtomicFileTest : public ::testing::Test {
 protected:
  ~AtomicFileTest() override { SetReplaceStepHook(nullptr); }

  const test::TemporaryFolder temporary{"velmora-atomic"};
  const fs::path folder = temporary.path();
  const fs::path file = folder / "Velmora.ini";
};

// What the folder held at each step of a save, as the step hook saw it.
struct Seen {
  ReplaceStep Step;
  std::string File;              // the settings file's bytes
  std::set<std::string> Others;  // every other name in the folder
  std::string Temporary;         // the temporary file's bytes, once it is closed
};
std::vector<Seen> seen;
fs::path watched;

void Look(ReplaceStep step) {
  Seen now{step, ReadWholeFile(watched), FileNames(watched.parent_path()), {}};
  now.Others.erase("Velmora.ini");
  // Up to the sync the saver holds the temporary file open, on Windows for itself alone.
  if (step == ReplaceStep::Synced && now.Others.size() == 1)
    now.Temporary = ReadWholeFile(watched.parent_path() / PathOf(*now.Others.begin()));
  seen.push_back(now);
}

TEST_F(AtomicFileTest, TheOldFileStaysUntilTheRenameAndNoTemporaryFileIsLeft) {
  WriteWholeFile(file, "old");
  watched = file;
  seen.clear();
  SetReplaceStepHook(Look);
  ASSERT_FALSE(ReplaceFileAtomically(Utf8Of(file), "new and longer"));
  SetReplaceStepHook(nullptr);

  const std::vector<ReplaceStep> steps = {ReplaceStep::Starting, ReplaceStep::Written, ReplaceStep::Synced,
                                          ReplaceStep::Renamed, ReplaceStep::Done};
  ASSERT_EQ(seen.size(), steps.size());
  std::set<std::string> temporaries;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Seen& s = seen[i];
    SCOPED_TRACE("step " + std::to_string(i));
    EXPECT_EQ(s.Step, steps[i]);
    const bool renamed = s.Step >= ReplaceStep::Renamed;
    EXPECT_EQ(s.File, renamed ? "new and longer" : "old");
    const bool aside = s.Step == ReplaceStep::Written || s.Step == ReplaceStep::Synced;
    ASSERT_EQ(s.Others.size(), aside ? 1u : 0u);
    if (aside) {
      temporaries.insert(*s.Others.begin());
      // Named so that the next start finds it when a kill leaves it behind.
      EXPECT_EQ(s.Others.begin()->rfind("Velmora.ini.tmp", 0), 0u) << *s.Others.begin();
    }
  }
  EXPECT_EQ(temporaries.size(), 1u) << "the file renamed is the one written";
  EXPECT_EQ(seen[2].Temporary, "new and longer");
  EXPECT_EQ(ReadWholeFile(file), "new and longer");
  EXPECT_EQ(FileNames(folder), std::set<std::string>{"Velmora.ini"});
}

TEST_F(AtomicFileTest, TemporaryFilesOfAKilledRunNeverBlockASaveAndGoAtTheNextStart) {
  // What an older run left: its counted names, and random ones of ours.
  const std::set<std::string> leftovers = {"Velmora.ini.tmp0", "Velmora.ini.tmp1", "Velmora.ini.tmp-0123456789ab"};
  for (const auto& name : leftovers) WriteWholeFile(folder / name, "half a fi");
  WriteWholeFile(folder / "Velmora.ini.lock", "");
  WriteWholeFile(folder / "notes.tmp", "the player's own");
  ASSERT_FALSE(ReplaceFileAtomically(Utf8Of(file), "saved"));
  EXPECT_EQ(ReadWholeFile(file), "saved");

  RemoveLeftoverTemporaryFiles(Utf8Of(file));
  EXPECT_EQ(FileNames(folder), (std::set<std::string>{"Velmora.ini", "Velmora.ini.lock", "notes.tmp"}));
}

}  // namespace
}  // namespace velmora
