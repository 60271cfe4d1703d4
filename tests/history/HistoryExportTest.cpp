/*
 * Takes history out of a database in two ways: BackUpTo on a store whose recorder still has a
 * period open, and ExportHistoryFile on a path where no database exists. The backup is opened as a
 * store of its own and compared with the live one.
 */
#include "history/HistoryExport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "history/HistoryRecorder.h"
#include "PlayedPeriod.h"
#include "support/Files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::Play;
using test::TemporaryFolder;

const HistoryPlayer Plain{4, "Taro"};

TEST(HistoryExport, ABackupTakenInPlayIsAWholeDatabaseOfEverythingWritten) {
  TemporaryFolder folder("history");
  HistoryStore store((folder / HistoryFileName).string());
  HistoryRecorder recorder(store);
  Play(recorder, Plain, 3, 2500);
  Play(recorder, Plain, 4, 700, false);  // the period goes on while the copy is taken
  const fs::path copy = folder / "copy.sqlite";
  store.BackUpTo(copy.string());
  // Begun after the copy was taken, so it must not be in it: the copy is expected to hold 2
  // periods.
  Play(recorder, Plain, 0, 100);

  const HistoryStore backup(copy.string());
  ASSERT_EQ(backup.Opening().State, HistoryOpening::Found::Usable);
  const std::vector<PeriodEntry> kept = backup.Periods(Plain);
  ASSERT_EQ(kept.size(), 2u);
  const std::vector<PeriodEntry> live = store.Periods(Plain);
  EXPECT_EQ(kept[0].Figures, live[0].Figures);
  EXPECT_EQ(kept[1].Figures, live[1].Figures);
  EXPECT_EQ(kept[1].Figures.Games, 700);
  // Each store is asked with its own Id, so the test doesn't rely on the copy keeping the same
  // ids.
  EXPECT_EQ(backup.Slump(kept[0].Id), store.Slump(live[0].Id));
  EXPECT_EQ(backup.Bonuses(kept[0].Id), store.Bonuses(live[0].Id));
}

TEST(HistoryExport, NoHistoryYetIsToldAndWritesNothing) {
  TemporaryFolder folder("history");
  const fs::path csv = folder / "out.csv";
  const std::optional<std::string> failed = ExportHistoryFile((folder / HistoryFileName).string(), csv.string());
  ASSERT_TRUE(failed.has_value());
  EXPECT_NE(failed->find("no history"), std::string::npos);
  EXPECT_FALSE(fs::exists(csv));
  EXPECT_FALSE(fs::exists(folder / HistoryFileName)) << "an export makes no database";
}

}  // namespace
}  // namespace velmora
