// Batch files: what a range of a run's batches writes, read back exactly; the refusal of
// files that are not whole, consistent batch files; and the merge, which gives the whole
// run's numbers from its parts in any order and refuses parts that do not make one run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "stats/BatchFile.h"

namespace velmora::stats {
namespace {

// A tally whose every count differs from every other and from other tallies'.
GameTally DistinctTally(std::uint64_t pulls, std::uint64_t salt) {
  GameTally t;
  t.LeverPulls = pulls;
  t.NormalGames = salt + 1;
  t.CoinsIn = salt * 3 + 2;
  t.CoinsOut = salt * 5 + 3;
  t.Bigs = salt + 4;
  t.Regs = salt + 5;
  t.Singles = salt + 6;
  t.CherryWins = salt + 7;
  t.FruitWins = salt + 8;
  t.BigsEnded = salt + 9;
  t.RegsEnded = salt + 10;
  t.BigNetCoins = -static_cast<std::int64_t>(salt) - 11;
  t.RegNetCoins = static_cast<std::int64_t>(salt) + 12;
  return t;
}

// 100 lever pulls per setting: 32 batches, the first four of 4 pulls, the others of 3.
RunIdentity SmallRun() { return IdentityOf(7, 100, {0, 5}); }

// Every batch of the run, with tallies that fit it.
std::vector<std::vector<GameTally>> WholeRun(const RunIdentity& run) {
  std::vector<std::vector<GameTally>> tallies(run.Settings.size());
  for (std::size_t s = 0; s < tallies.size(); ++s)
    for (std::uint64_t b = 0; b < run.Batches; ++b)
      tallies[s].push_back(DistinctTally(PullsOfBatch(run.Pulls, b), s * 1000 + b * 17));
  return tallies;
}

BatchFile Part(const RunIdentity& run, BatchRange range, const std::string& source) {
  const auto whole = WholeRun(run);
  BatchFile file{run, range, {}, source};
  for (const auto& setting : whole)
    file.Tallies.emplace_back(setting.begin() + static_cast<std::ptrdiff_t>(range.First),
                              setting.begin() + static_cast<std::ptrdiff_t>(range.Last + 1));
  return file;
}

std::string Written(const BatchFile& file) {
  std::ostringstream out;
  WriteBatchFile(out, file);
  return out.str();
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at == std::string::npos) ADD_FAILURE() << "\"" << from << "\" not in the file";
  else text.replace(at, from.size(), to);
  return text;
}

// The message of the BatchFileError that `call` throws, or "" when it throws none.
template <class Call>
std::string ErrorOf(Call call) {
  try {
    call();
  } catch (const BatchFileError& e) {
    return e.what();
  }
  return "";
}

TEST(BatchFile, IsWrittenAsThisText) {
  BatchFile file{IdentityOf(3, 1, {2}), {0, 0}, {{DistinctTally(1, 0)}}, ""};
  EXPECT_EQ(Written(file),
            "{\n"
            "  \"format\": \"velmora-stats batches\",\n"
            "  \"format_version\": 1,\n"
            "  \"program\": \"" + ThisProgram() + "\",\n"
            "  \"seed\": 3,\n"
            "  \"lever_pulls_per_setting\": 1,\n"
            "  \"batches_per_setting\": 1,\n"
            "  \"settings\": [3],\n"
            "  \"first_batch\": 0,\n"
            "  \"last_batch\": 0,\n"
            "  \"tallies\": [\n"
            "    {\"setting\": 3, \"batch\": 0, \"lever_pulls\": 1, \"normal_games\": 1, \"coins_in\": 2, "
            "\"coins_out\": 3, \"bigs\": 4, \"regs\": 5, \"singles\": 6, \"cherry_wins\": 7, \"fruit_wins\": 8, "
            "\"bigs_ended\": 9, \"regs_ended\": 10, \"big_net_coins\": -11, \"reg_net_coins\": 12}\n"
            "  ]\n"
            "}\n");
}

TEST(BatchFile, ReadsBackEveryCountOfEveryTally) {
  BatchFile file = Part(SmallRun(), {2, 6}, "");
  file.Tallies[1][4].CoinsOut = UINT64_MAX;  // the extremes of the counts' types travel too
  file.Tallies[1][4].RegNetCoins = INT64_MIN;
  const BatchFile read = ReadBatchFile(Written(file));
  EXPECT_TRUE(read.Run == file.Run);
  EXPECT_TRUE(read.Range == file.Range);
  ASSERT_EQ(read.Tallies.size(), 2u);
  for (std::size_t s = 0; s < 2; ++s) {
    ASSERT_EQ(read.Tallies[s].size(), 5u);
    for (std::size_t b = 0; b < 5; ++b)
      EXPECT_TRUE(read.Tallies[s][b] == file.Tallies[s][b]) << "setting " << s << " batch " << b + 2;
  }
}

TEST(BatchFile, RefusesWhatIsNotAWholeConsistentBatchFile) {
  // Batches 2-4 of settings 1 and 6: batches 2 and 3 have 4 lever pulls, batch 4 has 3.
  const std::string good = Written(Part(SmallRun(), {2, 4}, ""));
  const std::string tally3 = "{\"setting\": 1, \"batch\": 3, \"lever_pulls\": 4, ";
  struct Case {
    std::string Text, Message;
  };
  const Case cases[] = {
      {good.substr(0, good.size() / 2), "not JSON"},
      {"[]", "not a velmora-stats batch file"},
      {"{\"lever_pulls_per_setting\": 100, \"seed\": 7}", "not a velmora-stats batch file"},  // a report
      {Replaced(good, "\"format_version\": 1", "\"format_version\": 2"), "format version 2"},
      {Replaced(good, "\"seed\": 7,", "\"seed\": 7, \"extra\": 1,"), "unknown \"extra\""},
      {Replaced(good, "\"seed\": 7,", ""), "no \"seed\""},
      {Replaced(good, "\"seed\": 7,", "\"seed\": -7,"), "\"seed\" is not a count"},
      {Replaced(good, "\"batches_per_setting\": 32", "\"batches_per_setting\": 31"), "do not fit"},
      {Replaced(good, "\"settings\": [1, 6]", "\"settings\": [1, 7]"), "other than 1..6"},
      {Replaced(good, "\"settings\": [1, 6]", "\"settings\": [1, 1]"), "setting 1 twice"},
      {Replaced(good, "\"settings\": [1, 6]", "\"settings\": []"), "no settings"},
      {Replaced(good, "\"last_batch\": 4", "\"last_batch\": 32"), "not a range of the run's 32"},
      {Replaced(good, "\"first_batch\": 2", "\"first_batch\": 5"), "not a range"},
      {Replaced(good, "\"last_batch\": 4", "\"last_batch\": 5"), "tallies, not the 8"},
      {Replaced(good, tally3, "{\"setting\": 1, \"batch\": 2, \"lever_pulls\": 4, "), "setting 1 batch 2 twice"},
      {Replaced(good, tally3, "{\"setting\": 1, \"batch\": 9, \"lever_pulls\": 4, "), "batch 9, outside 2-4"},
      {Replaced(good, tally3, "{\"setting\": 2, \"batch\": 3, \"lever_pulls\": 4, "), "which the run has not"},
      {Replaced(good, tally3, "{\"setting\": 1, \"batch\": 3, \"lever_pulls\": 3, "), "not the batch's 4"},
      {Replaced(good, tally3, tally3 + "\"jackpots\": 1, "), "a tally has an unknown \"jackpots\""},
      {Replaced(good, "\"fruit_wins\": ", "\"fruit_winz\": "), "unknown \"fruit_winz\""},
      {Replaced(good, "\"bigs\": ", "\"bigs\": -"), "\"bigs\" is not a count"},
      {Replaced(good, "\"reg_net_coins\": ", "\"reg_net_coins\": 0."), "\"reg_net_coins\" is not a whole number"},
  };
  for (const auto& c : cases) {
    const std::string message = ErrorOf([&] { ReadBatchFile(c.Text); });
    EXPECT_NE(message.find(c.Message), std::string::npos)
        << "wanted \"" << c.Message << "\", got \"" << message << "\"";
  }
  EXPECT_NO_THROW(ReadBatchFile(good));
}

// The whole run's numbers, as one run of all batches summarizes them.
std::vector<SettingStats> WholeResults(const RunIdentity& run) {
  auto whole = WholeRun(run);
  std::vector<SettingStats> results;
  for (std::size_t s = 0; s < whole.size(); ++s) results.push_back(Summarize(run.Settings[s], std::move(whole[s])));
  return results;
}

void ExpectSameResults(const std::vector<SettingStats>& a, const std::vector<SettingStats>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t s = 0; s < a.size(); ++s) {
    EXPECT_EQ(a[s].Setting, b[s].Setting);
    EXPECT_TRUE(a[s].Total == b[s].Total);
    ASSERT_EQ(a[s].Batches.size(), b[s].Batches.size());
    for (std::size_t i = 0; i < a[s].Batches.size(); ++i) EXPECT_TRUE(a[s].Batches[i] == b[s].Batches[i]) << i;
    // Bit for bit: the interval sums the batches in batch order whatever the files' order.
    EXPECT_EQ(a[s].Payout.Ratio, b[s].Payout.Ratio);
    EXPECT_EQ(a[s].Payout.StandardError, b[s].Payout.StandardError);
    EXPECT_EQ(a[s].Payout.Low, b[s].Payout.Low);
    EXPECT_EQ(a[s].Payout.High, b[s].Payout.High);
  }
}

TEST(MergeBatchFiles, GivesTheWholeRunFromItsPartsInAnyOrder) {
  const RunIdentity run = SmallRun();
  const auto expected = WholeResults(run);
  std::vector<BatchFile> parts = {Part(run, {0, 0}, "a"), Part(run, {1, 13}, "b"), Part(run, {14, 14}, "c"),
                                  Part(run, {15, 31}, "d")};
  std::vector<int> order = {0, 1, 2, 3};
  do {
    std::vector<BatchFile> files;
    for (const int i : order) files.push_back(parts[static_cast<std::size_t>(i)]);
    const MergedRun merged = MergeBatchFiles(files);
    EXPECT_TRUE(merged.Run == run);
    ExpectSameResults(merged.Results, expected);
  } while (std::next_permutation(order.begin(), order.end()));
  ExpectSameResults(MergeBatchFiles({Part(run, {0, 31}, "all")}).Results, expected);
}

TEST(MergeBatchFiles, RefusesPartsThatDoNotMakeOneRun) {
  const RunIdentity run = SmallRun();
  RunIdentity otherSeed = run, otherPulls = IdentityOf(7, 200, {0, 5}), otherSettings = run, otherProgram = run;
  otherSeed.Seed = 8;
  otherSettings.Settings = {0, 1, 2, 3, 4, 5};
  otherProgram.Program = "velmora-stats 0.9";
  const auto with = [&](const RunIdentity& other) {
    return std::vector<BatchFile>{Part(run, {0, 15}, "a.json"), Part(other, {16, 31}, "b.json")};
  };
  struct Case {
    std::vector<BatchFile> Files;
    std::string Message;
  };
  const Case cases[] = {
      {{}, "no batch files to merge"},
      {with(otherSeed), "a.json and b.json are of different runs: seed 7 and seed 8"},
      {with(otherPulls), "a.json and b.json are of different runs: 100 and 200 lever pulls per setting"},
      {with(otherSettings), "a.json and b.json are of different runs: settings 1, 6 and settings 1, 2, 3, 4, 5, 6"},
      {with(otherProgram), "a.json and b.json are of different runs: made by " + ThisProgram() +
                               " and by velmora-stats 0.9"},
      {{Part(otherProgram, {0, 31}, "old.json")}, "old.json was made by velmora-stats 0.9, not by this"},
      {{Part(run, {0, 20}, "a.json"), Part(run, {20, 31}, "b.json")},
       "b.json (batches 20-31) overlaps a.json (batches 0-20)"},
      {{Part(run, {0, 31}, "a.json"), Part(run, {0, 31}, "a.json")}, "a.json is given twice"},
      {{Part(run, {0, 31}, "a.json"), Part(run, {0, 31}, "copy.json")},
       "copy.json (batches 0-31) overlaps a.json (batches 0-31)"},
      {{Part(run, {0, 31}, "a.json"), Part(run, {5, 5}, "b.json")}, "b.json (batch 5) overlaps a.json (batches 0-31)"},
      {{Part(run, {1, 9}, "a.json"), Part(run, {13, 30}, "b.json")},
       "no file holds batches 0, 10-12, 31 of the run's 0-31"},
      {{Part(run, {0, 9}, "a.json"), Part(run, {11, 31}, "b.json")}, "no file holds batch 10 of the run's 0-31"},
  };
  for (const auto& c : cases) {
    // The same message whatever the order of the files.
    std::vector<BatchFile> reversed(c.Files.rbegin(), c.Files.rend());
    for (const auto& files : {c.Files, reversed}) {
      const std::string message = ErrorOf([&] { MergeBatchFiles(files); });
      EXPECT_NE(message.find(c.Message), std::string::npos)
        << "wanted \"" << c.Message << "\", got \"" << message << "\"";
    }
  }
}

}  // namespace
}  // namespace velmora::stats
