// The CSV export read back by Python's csv module, the parser a spreadsheet user is likeliest
// to meet after a spreadsheet's own (a POSIX system's, with python3).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "history/HistoryExport.h"
#include "history/HistoryRecorder.h"
#include "PlayedPeriod.h"
#include "support/Files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::Play;
using test::TemporaryFolder;

// A name with what CSV must quote: a comma, quotes, Japanese.
const HistoryPlayer Awkward{0, "花子, \"はな\""};
// Slots count from 0 here and from 1 in the CSV, so this player's rows carry 5 and the other's 1.
const HistoryPlayer Plain{4, "Taro"};

// The rows of a CSV file as Python's csv module reads them: fields joined by 0x1F.
std::vector<std::string> RowsAsParsed(const fs::path& csv) {
  // The shell takes the script in single quotes, so the Python inside uses only double ones.
  // utf-8-sig drops a byte order mark, which would otherwise stick to the first header name, and
  // the empty newline leaves line ends to the csv module.
  const std::string command = "python3 -c 'import csv,sys\n"
                              "with open(sys.argv[1], encoding=\"utf-8-sig\", newline=\"\") as f:\n"
                              "  for row in csv.reader(f): print(\"\\x1f\".join(row))' '" +
                              csv.string() + "'";
  std::vector<std::string> rows;
  FILE* pipe = ::popen(command.c_str(), "r");
  // No rows at all then fails the caller's row count.
  if (!pipe) return rows;
  std::string line;
  // An int, so that EOF stays distinct from a byte 0xFF. Each print ends its row with a line feed,
  // so nothing is left in line at the end.
  for (int c; (c = std::fgetc(pipe)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    rows.push_back(line);
    line.clear();
  }
  EXPECT_EQ(::pclose(pipe), 0) << "python3 could not read " << csv;
  return rows;
}

std::vector<std::string> Fields(const std::string& row) {
  std::vector<std::string> fields;
  std::stringstream in(row);
  for (std::string field; std::getline(in, field, '\x1f');) fields.push_back(field);
  // getline yields no field after a final separator: "a", 0x1F gives one field, and this adds the
  // empty second.
  if (!row.empty() && row.back() == '\x1f') fields.emplace_back();
  return fields;
}

TEST(HistoryExport, EveryPeriodAndBonusRoundTripsThroughACsvParser) {
  TemporaryFolder folder("history");
  const std::string path = (folder / HistoryFileName).string();
  {
    // The inner block destroys the recorder, then its store, before the export opens the file.
    HistoryStore store(path);
    HistoryRecorder recorder(store);
    Play(recorder, Awkward, 5, 3000);
    Play(recorder, Plain, 1, 1500);
    Play(recorder, Awkward, 2, 200, false);  // in play when the program stopped
  }
  const fs::path csv = folder / "history.csv";
  ASSERT_EQ(ExportHistoryFile(path, csv.string()), std::nullopt);

  // What the rows must hold, straight from the database.
  const HistoryStore store(path);
  std::vector<std::vector<std::string>> expected;
  // Rows are compared by position, so this order is part of the check: player by player, each
  // period followed directly by its bonuses.
  for (const HistoryPlayer& who : {Awkward, Plain}) {
    for (const PeriodEntry& p : store.Periods(who)) {
      const PeriodFigures& f = p.Figures;
      expected.push_back({"period", std::to_string(who.Slot + 1), who.Name, std::to_string(p.Id),
                          p.Setting ? std::to_string(*p.Setting + 1) : "", std::to_string(f.Games),
                          std::to_string(f.Bigs), std::to_string(f.Regs), std::to_string(f.CoinsIn),
                          std::to_string(f.CoinsOut), std::to_string(f.FinalDiff), std::to_string(f.MaxDiff),
                          std::to_string(f.MinDiff), p.EndedAt ? "ended" : ""});
      // Bonuses are numbered from 1 afresh in each period.
      int seq = 0;
      for (const BonusEntry& b : store.Bonuses(p.Id))
        expected.push_back({"bonus", std::to_string(who.Slot + 1), who.Name, std::to_string(p.Id), std::to_string(++seq),
                            b.Kind == BonusBig ? "BIG" : b.Kind == BonusReg ? "REG" : "SINGLE",
                            std::to_string(b.StartGame), std::to_string(b.GamesBefore), std::to_string(b.Paid)});
    }
  }
  ASSERT_GT(expected.size(), 5u) << "periods with bonuses";

  const std::vector<std::string> rows = RowsAsParsed(csv);
  ASSERT_EQ(rows.size(), expected.size() + 1);
  const std::vector<std::string> header = Fields(rows[0]);
  ASSERT_EQ(header.size(), 23u);
  EXPECT_EQ(header[0], "record");
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(rows[i + 1]);
    const std::vector<std::string> f = Fields(rows[i + 1]);
    // Both kinds of row have the header's full width; a shorter one must stop here, before the
    // fixed indexes below read past its end.
    ASSERT_EQ(f.size(), header.size());
    const std::vector<std::string>& e = expected[i];
    if (e[0] == "period") {
      // Columns 0 to 3 are common to both kinds, and a period's figures start at 7. The end time
      // in column 6 is checked only for being there: the period still in play must leave it empty.
      EXPECT_EQ((std::vector<std::string>{f[0], f[1], f[2], f[3], f[7], f[8], f[9], f[10], f[12], f[13], f[14], f[15],
                                          f[16], f[6].empty() ? "" : "ended"}),
                e);
    } else {
      // A bonus has its own columns from 17 on, beginning with its number in the period.
      EXPECT_EQ((std::vector<std::string>{f[0], f[1], f[2], f[3], f[17], f[18], f[19], f[20], f[21]}), e);
    }
  }
}

}  // namespace
}  // namespace velmora
