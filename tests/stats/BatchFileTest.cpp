// Batch files: what a range of a run's batches writes, read back exactly; the refusal of
// files that are not whole, consistent batch files; and the merge, which gives the whole
// run's numbers from its parts in any order and refuses parts that do not make one run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "stats/BatchFile.h"
#include "stats/EndlessBuffer.h"

namespace velmora::stats {
namespace {

// A tally that a batch of `pulls` lever pulls (about a million) can hold, whose counts differ
// from each other and from other tallies' (salt below 2000). One bonus runs on at the batch's
// end: a BIG for an even salt, a REG for an odd one. Its BIGs play 20 small-role games each,
// its JAC games are 25 a BIG, 10 a REG and 1 a single bonus, the other pulls normal games.
GameTally DistinctTally(std::uint64_t pulls, std::uint64_t salt) {
  const std::uint64_t bigRunning = salt % 2 == 0 ? 1 : 0;
  GameTally t;
  t.LeverPulls = pulls;
  t.Bigs = 3'000 + salt;
  t.Regs = 3'500 + salt;
  t.Singles = 30'000 + salt;
  t.BigsEnded = t.Bigs - bigRunning;
  t.RegsEnded = t.Regs - (1 - bigRunning);
  const std::uint64_t smallRoleGames = 20 * t.Bigs, jacGames = 25 * t.Bigs + 10 * t.Regs + t.Singles;
  t.NormalGames = pulls - smallRoleGames - jacGames;
  t.CoinsIn = 3 * (pulls - jacGames) + jacGames;
  t.CoinsOut = t.CoinsIn + 100'000 + salt;
  t.CherryWins = 4'000 + salt;
  t.FruitWins = 90'000 + salt;
  t.BigNetCoins = 362 * static_cast<std::int64_t>(t.BigsEnded) - static_cast<std::int64_t>(salt);
  t.RegNetCoins = 110 * static_cast<std::int64_t>(t.RegsEnded) + static_cast<std::int64_t>(salt);
  return t;
}

// 31,999,972 lever pulls per setting: 32 batches, the first four of 1,000,000 pulls, the others
// of 999,999.
RunIdentity SmallRun() { return IdentityOf(7, 31'999'972, {0, 5}); }

// Every batch of the run, with tallies that fit it.
std::vector<std::vector<GameTally>> WholeRun(const RunIdentity& run) {
  std::vector<std::vector<GameTally>> tallies(run.Settings.size());
  // The first index is the position in run.Settings, the second the batch number. With 32 batches
  // b * 17 stays at 527 or less, below the 1,000 between settings, so no two tallies of a
  // two-setting run share a salt, and the largest, 1,527, keeps within DistinctTally's limit.
  for (std::size_t s = 0; s < tallies.size(); ++s)
    for (std::uint64_t b = 0; b < run.Batches; ++b)
      tallies[s].push_back(DistinctTally(PullsOfBatch(run.Pulls, b), s * 1000 + b * 17));
  return tallies;
}

// Cuts the range out of a freshly built whole run, so parts made separately for one run agree with
// each other and with WholeResults. `source` is the name that merge errors give the file.
BatchFile Part(const RunIdentity& run, BatchRange range, const std::string& source) {
  const auto whole = WholeRun(run);
  BatchFile file{run, range, {}, source};
  // Both ends of a BatchRange belong to it, hence the + 1 for the end iterator: {2, 4} copies
  // batches 2, 3 and 4. In the part, index 0 is batch range.First, not batch 0.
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

// Changes the first occurrence only, so a key that each tally has is changed just in the first
// one. A `from` that is not found fails the test, since the case would otherwise go on with an
// unedited file. ADD_FAILURE is used because the fatal assertions return without a value, which a
// function returning a string cannot do.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at == std::string::npos) ADD_FAILURE() << "\"" << from << "\" not in the file";
  else text.replace(at, from.size(), to);
  return text;
}

// The message of the BatchFileError that `call` throws, or "" when it throws none.
template <class Call>
std::string ErrorOf(Call call) {
  // Only BatchFileError is caught: any other exception escapes and fails the test. The "" for no
  // error fails the callers' checks too, because a non-empty message is never found in it.
  try {
    call();
  } catch (const BatchFileError& e) {
    return e.what();
  }
  return "";
}

// Pins the exact text, spaces and line ends included, so any change of the layout has to be made
// here as well. The counts from coins_in on are all different, which shows up swapped fields. They
// are not counts one lever pull could make, as the text is only written here and never read back.
TEST(BatchFile, IsWrittenAsThisText) {
  GameTally t;
  t.LeverPulls = 1;
  t.NormalGames = 1;
  t.CoinsIn = 2;
  t.CoinsOut = 3;
  t.Bigs = 4;
  t.Regs = 5;
  t.Singles = 6;
  t.CherryWins = 7;
  t.FruitWins = 8;
  t.BigsEnded = 9;
  t.RegsEnded = 10;
  t.BigNetCoins = -11;
  t.RegNetCoins = 12;
  // Settings are held from 0 and written from 1, so index 2 appears as setting 3 in the text. One
  // lever pull makes one batch, which the range {0, 0} covers.
  BatchFile file{IdentityOf(3, 1, {2}), {0, 0}, {{t}}, ""};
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
  // The extremes of what a batch can hold travel too: every BIG netting the most a BIG can,
  // every game of every REG lost.
  GameTally& extreme = file.Tallies[1][4];
  extreme.BigNetCoins = 696 * static_cast<std::int64_t>(extreme.BigsEnded);
  extreme.RegNetCoins = -12 * static_cast<std::int64_t>(extreme.RegsEnded);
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
  // Batches 2-4 of settings 1 and 6: batches 2 and 3 have 1,000,000 lever pulls, batch 4 has
  // 999,999.
  const std::string good = Written(Part(SmallRun(), {2, 4}, ""));
  const std::string tally3 = "{\"setting\": 1, \"batch\": 3, \"lever_pulls\": 1000000, ";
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
      {Replaced(good, "\"batches_per_setting\": 32", "\"batches_per_setting\": 33"), "do not fit"},
      {Replaced(good, "\"settings\": [1, 6]", "\"settings\": [1, 7]"), "other than 1..6"},
      {Replaced(good, "\"settings\": [1, 6]", "\"settings\": [1, 1]"), "setting 1 twice"},
      {Replaced(good, "\"settings\": [1, 6]", "\"settings\": []"), "no settings"},
      {Replaced(good, "\"last_batch\": 4", "\"last_batch\": 32"), "not a range of the run's 32"},
      {Replaced(good, "\"first_batch\": 2", "\"first_batch\": 5"), "not a range"},
      {Replaced(good, "\"last_batch\": 4", "\"last_batch\": 5"), "tallies, not the 8"},
      {Replaced(good, tally3, "{\"setting\": 1, \"batch\": 2, \"lever_pulls\": 1000000, "), "setting 1 batch 2 twice"},
      {Replaced(good, tally3, "{\"setting\": 1, \"batch\": 9, \"lever_pulls\": 1000000, "), "batch 9, outside 2-4"},
      {Replaced(good, tally3, "{\"setting\": 2, \"batch\": 3, \"lever_pulls\": 1000000, "), "which the run has not"},
      {Replaced(good, tally3, "{\"setting\": 1, \"batch\": 3, \"lever_pulls\": 999999, "), "not the batch's 1000000"},
      {Replaced(good, tally3, tally3 + "\"jackpots\": 1, "), "a tally has an unknown \"jackpots\""},
      {Replaced(good, "\"fruit_wins\": ", "\"fruit_winz\": "), "unknown \"fruit_winz\""},
      {Replaced(good, "\"bigs\": ", "\"bigs\": -"), "\"bigs\" is not a count"},
      {Replaced(good, "\"reg_net_coins\": ", "\"reg_net_coins\": 0."), "\"reg_net_coins\" is not a whole number"},
      // Read as it comes: the format first, no more tallies than the run's, no piece longer
      // than a batch file's.
      {Replaced(good, "{\n  \"format\"", "{\n  \"note\": 1,\n  \"format\""), "not a velmora-stats batch file"},
      {Replaced(good, "\n  ]\n}", ",\n    {\"setting\": 1}\n  ]\n}"),
       "more tallies than the 6 of 2 settings times batches 2-4"},
      {Replaced(good, tally3, "{" + std::string(5000, ' ') + tally3.substr(1)),
       "a tally is longer than a batch file's (4096 bytes at most)"},
      {Replaced(good, "\"program\": \"", "\"program\": \"" + std::string(5000, 'x')),
       "\"program\" is longer than a batch file's (4096 bytes at most)"},
  };
  for (const auto& c : cases) {
    const std::string message = ErrorOf([&] { ReadBatchFile(c.Text); });
    EXPECT_NE(message.find(c.Message), std::string::npos)
        << "wanted \"" << c.Message << "\", got \"" << message << "\"";
  }
  EXPECT_NO_THROW(ReadBatchFile(good));
}

// `text` with the count `name` of setting 1's batch 3 written as `value`.
std::string WithCount(const std::string& text, const std::string& name, const std::string& value) {
  // The closing quote and the colon are part of the key, so "bigs" does not match "bigs_ended".
  const std::string key = "\"" + name + "\": ";
  const auto tally = text.find("{\"setting\": 1, \"batch\": 3, ");
  // The search starts at the wanted tally, as the tally of batch 2 before it has the same keys.
  // When the tally is missing, the search starts at npos and finds nothing, and the check below
  // reports it.
  const auto at = text.find(key, tally);
  if (tally == std::string::npos || at == std::string::npos) {
    ADD_FAILURE() << name << " of setting 1 batch 3 not in the file";
    return text;
  }
  const auto from = at + key.size();
  // The old value ends at a comma or, for reg_net_coins, the last count of a tally, at the closing
  // brace. The whole text is returned, so calls can be nested to change several counts.
  return text.substr(0, from) + value + text.substr(text.find_first_of(",}", from));
}

TEST(BatchFile, RefusesCountsThatNoRunCanMake) {
  // Setting 1's batch 3 has 1,000,000 lever pulls: 797,144 normal games, 61,020 small-role
  // games and 141,836 JAC games; 3,051 BIGs (all ended), 3,551 REGs (one still running) and
  // 30,051 single bonuses. The bounds themselves are tried one by one in TallyBoundsTest.
  const std::string good = Written(Part(SmallRun(), {2, 4}, ""));
  const auto with = [&good](const std::string& name, const std::string& value) { return WithCount(good, name, value); };
  struct Case {
    std::string Text, Message;
  };
  const Case cases[] = {
      // A run longer than --games takes, whose batch count wraps to one that fits.
      {Replaced(good, "\"lever_pulls_per_setting\": 31999972",
                "\"lever_pulls_per_setting\": 18446744073709551615"),
       "\"lever_pulls_per_setting\" 18446744073709551615 is more than a run has (1 to 1000G)"},
      {with("normal_games", "1000001"),
       "setting 1 batch 3: \"normal_games\" 1000001 is more than its 1000000 lever pulls"},
      // Every game a normal game, though BIGs and REGs ended.
      {WithCount(with("normal_games", "1000000"), "coins_in", "3000000"),
       "setting 1 batch 3: \"normal_games\" 1000000 leaves 0 of its 1000000 lever pulls to bonus games, fewer than"},
      {with("coins_in", "18446744073709551615"),
       "setting 1 batch 3: \"coins_in\" 18446744073709551615 is not what 1000000 lever pulls bet, 797144 of them "
       "normal games (3 coins a game, 1 a JAC game: 2594288 to 3000000 in steps of 2)"},
      {with("coins_in", "999999"), "\"coins_in\" 999999 is not what 1000000 lever pulls bet"},
      {with("coins_in", "2716327"), "\"coins_in\" 2716327 is not what 1000000 lever pulls bet"},
      {with("coins_in", "2594288"), "\"coins_in\" 2594288 leaves 202856 JAC games, more than the 182499 that"},
      {with("coins_out", "15000001"), "\"coins_out\" 15000001 is more than its games pay (14847705 at most"},
      {with("cherry_wins", "797145"), "\"cherry_wins\" 797145 is more than its 797144 normal games"},
      {with("fruit_wins", "18446744073709551615"),
       "\"fruit_wins\" 18446744073709551615 is more than its 797144 normal games"},
      {with("singles", "993399"), "\"bigs\", \"regs\" and \"singles\" add up to more than its 1000000 lever pulls"},
      {with("bigs", "18446744073709551615"), "\"bigs\", \"regs\" and \"singles\" add up to more than"},
      {with("bigs_ended", "3052"), "\"bigs_ended\" 3052 is more than its \"bigs\" 3051"},
      {with("regs_ended", "3552"), "\"regs_ended\" 3552 is more than its \"regs\" 3551"},
      {with("bigs_ended", "3049"), "\"bigs_ended\" and \"regs_ended\" leave 3 bonuses running at the batch's end"},
      {with("big_net_coins", "9223372036854775807"),
       "\"big_net_coins\" 9223372036854775807 is not what its \"bigs_ended\" 3051 can net (-384426 to 2123496: a "
       "BIG -126 to 696)"},
      {with("reg_net_coins", "-9223372036854775808"), "\"reg_net_coins\" -9223372036854775808 is not what"},
  };
  for (const auto& c : cases) {
    const std::string message = ErrorOf([&] { ReadBatchFile(c.Text); });
    EXPECT_NE(message.find(c.Message), std::string::npos)
        << "wanted \"" << c.Message << "\", got \"" << message << "\"";
  }
}

// Batch files as velmora-stats writes them, of every setting, of runs so short that their
// batches end in the middle of bonuses and of longer ones: all read back as written.
TEST(BatchFile, ReadsEveryFileARunWrites) {
  for (const std::uint64_t pulls : {32u, 400u, 3'000u, 64'000u}) {
    StatsRequest request;
    request.Settings = {0, 1, 2, 3, 4, 5};
    request.Pulls = pulls;
    request.Seed = pulls;
    request.Threads = 4;
    const BatchFile file{IdentityOf(request.Seed, pulls, request.Settings), AllBatches(pulls),
                         RunBatches(request, AllBatches(pulls)), ""};
    BatchFile read;
    ASSERT_NO_THROW(read = ReadBatchFile(Written(file))) << pulls << " lever pulls: " << ErrorOf([&] {
      ReadBatchFile(Written(file));
    });
    for (std::size_t s = 0; s < file.Tallies.size(); ++s)
      for (std::size_t b = 0; b < file.Tallies[s].size(); ++b)
        EXPECT_TRUE(read.Tallies[s][b] == file.Tallies[s][b]) << pulls << " setting " << s + 1 << " batch " << b;
  }
}

// What a batch file holds is read within MaxBatchFileBytes, twice what the largest file of the
// longest run writes: each of its tallies (a million lever pulls at most) with every count as
// long as it can be.
TEST(BatchFile, TheLargestFileARunWritesIsHalfTheLimit) {
  GameTally longest;
  longest.LeverPulls = longest.NormalGames = longest.CoinsIn = 9'999'999;
  longest.Bigs = longest.Regs = longest.Singles = longest.CherryWins = longest.FruitWins = 9'999'999;
  longest.BigsEnded = longest.RegsEnded = 9'999'999;
  longest.CoinsOut = 99'999'999;
  longest.BigNetCoins = longest.RegNetCoins = -99'999'999;
  const std::vector<std::int32_t> all = {0, 1, 2, 3, 4, 5};
  const RunIdentity run = IdentityOf(UINT64_MAX, MaxPullsPerSetting, all);
  const std::uint64_t last = run.Batches - 1;
  const auto size = [&](BatchRange range) {
    return Written({run, range, std::vector<std::vector<GameTally>>(all.size(), std::vector<GameTally>(
                                                                                     range.Count(), longest)),
                    ""})
        .size();
  };
  const std::uint64_t oneEach = size({last, last}), twoEach = size({last - 1, last});
  const std::uint64_t largest = oneEach + (twoEach - oneEach) * last;
  EXPECT_LE(2 * largest, MaxBatchFileBytes) << largest;
}

TEST(BatchFile, ReadsNoMoreOfAStreamThanTheLimit) {
  EndlessBuffer endless(' ');
  std::istream in(&endless);
  EXPECT_EQ(ErrorOf([&] { ReadBatchFile(in, 100'000); }),
            "not a velmora-stats batch file (more than the 100000 bytes a batch file holds)");
  EXPECT_LE(endless.HandedOut(), 100'000u + EndlessBuffer::BlockSize);
}

// A folder of its own for files of a test, gone with it.
class BatchFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("velmora-batch-file-test-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string PathOf(const std::string& name) const { return Utf8Of(folder_ / name); }
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(folder_ / name, std::ios::binary) << text;
    return PathOf(name);
  }
  std::filesystem::path folder_;
};

TEST_F(BatchFileOnDisk, RefusesWhatIsNotARegularFileOfABatchFilesSize) {
  const std::string text = Written(Part(SmallRun(), {2, 4}, ""));
  const std::string good = Write("good.json", text);
  std::filesystem::create_directory(PathOf("folder.json"));
  struct Case {
    std::string Path;
    std::uint64_t Limit;
    std::string Message;
  };
  const Case cases[] = {
      {PathOf("folder.json"), MaxBatchFileBytes, PathOf("folder.json") + ": not a velmora-stats batch file (a folder)"},
      {PathOf("nowhere.json"), MaxBatchFileBytes, PathOf("nowhere.json") + ": cannot be read"},
      {good, text.size() - 1,
       good + ": not a velmora-stats batch file (" + std::to_string(text.size()) + " bytes, more than the " +
           std::to_string(text.size() - 1) + " a batch file holds)"},
      {Write("report.json", "{}"), MaxBatchFileBytes, PathOf("report.json") + ": not a velmora-stats batch file"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf([&] { ReadBatchFileAt(c.Path, c.Limit); }), c.Message);
  const BatchFile read = ReadBatchFileAt(good, text.size());
  EXPECT_EQ(read.Source, good);
  EXPECT_TRUE(read.Tallies[1][2] == Part(SmallRun(), {2, 4}, "").Tallies[1][2]);
}

// The whole run's numbers, as one run of all batches summarizes them.
std::vector<SettingStats> WholeResults(const RunIdentity& run) {
  // Not const, because each setting's tallies are moved into Summarize below; whole[s] must not be
  // used after that.
  auto whole = WholeRun(run);
  std::vector<SettingStats> results;
  for (std::size_t s = 0; s < whole.size(); ++s) results.push_back(Summarize(run.Settings[s], std::move(whole[s])));
  return results;
}

// The ASSERT lines leave only this function when they fail, not the test that called it, so a
// permutation loop goes on with its next order.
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
  // The parts hold 1, 13, 1 and 17 batches, 32 together. Single-batch parts at the start and in
  // the middle test the joins, and unequal lengths would show a merge that places parts by their
  // position in the list.
  std::vector<BatchFile> parts = {Part(run, {0, 0}, "a"), Part(run, {1, 13}, "b"), Part(run, {14, 14}, "c"),
                                  Part(run, {15, 31}, "d")};
  // next_permutation stops after the last order in sorted sequence, so it visits all 24 orders
  // only when it starts from the sorted one.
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
  // The other pull count goes through IdentityOf because the batch count is derived from it; the
  // remaining variants are copies with one field changed.
  RunIdentity otherSeed = run, otherPulls = IdentityOf(7, 32'000'000, {0, 5}), otherSettings = run, otherProgram = run;
  otherSeed.Seed = 8;
  otherSettings.Settings = {0, 1, 2, 3, 4, 5};
  otherProgram.Program = "velmora-stats 0.9";
  const auto with = [&](const RunIdentity& other) {
    // Batches 0-15 and 16-31 meet without a gap or an overlap, so only the difference between the
    // two identities is left to refuse.
    return std::vector<BatchFile>{Part(run, {0, 15}, "a.json"), Part(other, {16, 31}, "b.json")};
  };
  // Tallies made by hand, unlike files read, are not checked: their counts can add up beyond
  // 64 bits.
  std::vector<BatchFile> huge = with(run);
  // Each of the two counts is 2^63 and fits by itself; their sum is 2^64, which would wrap to 0.
  // Index 1 is setting 6, the one the message names.
  huge[0].Tallies[1][0].CoinsIn = huge[1].Tallies[1][0].CoinsIn = UINT64_MAX / 2 + 1;
  struct Case {
    std::vector<BatchFile> Files;
    std::string Message;
  };
  // A lone file from another program agrees with itself, so it has to be compared with this
  // program as well. Batches 1-9 and 13-30 leave out 0, 10-12 and 31, a gap at both ends and one
  // between. Where two files hold the same range, the batches give no order, yet the message must
  // still name the same file first.
  const Case cases[] = {
      {{}, "no batch files to merge"},
      {huge, "setting 6: the tallies' coins in add up beyond a 64-bit count"},
      {with(otherSeed), "a.json and b.json are of different runs: seed 7 and seed 8"},
      {with(otherPulls), "a.json and b.json are of different runs: 31999972 and 32000000 lever pulls per setting"},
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
