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

// A tally that a batch of `pulls` lever pulls (about a million) can hold, whose counts differ
// from each other and from other tallies' (salt below 2000). One bonus runs on at the batch's
// end: a BIG for an even salt, a REG for an odd one.
GameTally DistinctTally(std::uint64_t pulls, std::uint64_t salt) {
  // The running bonus is taken out of just one of the two ended counts below, so BigsEnded plus
  // RegsEnded is one less than Bigs plus Regs. Salt 51 is odd: 3,051 BIGs have all ended, while
  // 7,050 of 7,051 REGs have.
  const std::uint64_t bigRunning = salt % 2 == 0 ? 1 : 0;
  GameTally t;
  t.LeverPulls = pulls;
  t.NormalGames = 800'000 + salt;
  t.CoinsIn = 2'000'000 + salt;
  t.CoinsOut = 2'500'000 + salt;
  // The win counts start 4,000 apart, so with a salt below 2,000 their ranges cannot meet, and a
  // count stored under another's name shows up in a comparison.
  t.Bigs = 3'000 + salt;
  t.Regs = 7'000 + salt;
  t.Singles = 11'000 + salt;
  t.CherryWins = 15'000 + salt;
  t.FruitWins = 19'000 + salt;
  t.BigsEnded = t.Bigs - bigRunning;
  t.RegsEnded = t.Regs - (1 - bigRunning);
  // The salt is made signed before it is negated, as an unsigned negation would wrap. Salt 51
  // gives -62 here and 63 for the REGs, so both signs get written and read.
  t.BigNetCoins = -static_cast<std::int64_t>(salt) - 11;
  t.RegNetCoins = static_cast<std::int64_t>(salt) + 12;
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
  // The extremes of what a batch can hold travel too.
  GameTally& extreme = file.Tallies[1][4];
  // Index [1][4] is batch 6 of setting 6, with 999,999 lever pulls. It gets 14,999,985 coins out
  // and a REG net of -2,999,997, exactly on the limits of 15 coins paid and 3 coins lost per pull,
  // so a reader that refused the limit itself would fail here.
  extreme.CoinsOut = 15 * extreme.LeverPulls;
  // The cast keeps the product signed: -3 times an unsigned count would be computed modulo 2^64.
  extreme.RegNetCoins = -3 * static_cast<std::int64_t>(extreme.LeverPulls);
  const BatchFile read = ReadBatchFile(Written(file));
  EXPECT_TRUE(read.Run == file.Run);
  EXPECT_TRUE(read.Range == file.Range);
  // The sizes are asserted before the loops index into them, so a short result ends the test
  // instead of being read out of bounds.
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
  // Setting and batch together occur once in the file, so this start of a tally picks out exactly
  // one, where a bare key would match the first tally.
  const std::string tally3 = "{\"setting\": 1, \"batch\": 3, \"lever_pulls\": 1000000, ";
  struct Case {
    std::string Text, Message;
  };
  // Each case makes one edit to a good file, and the message must name the rule that the edit
  // breaks. With "last_batch" 5 the range 2-5 needs 4 batches times 2 settings, 8 tallies, but the
  // file has 6. The last two cases put characters before the first tally's number: 3034 becomes
  // -3034 and 46 becomes 0.46.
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
  };
  for (const auto& c : cases) {
    const std::string message = ErrorOf([&] { ReadBatchFile(c.Text); });
    EXPECT_NE(message.find(c.Message), std::string::npos)
        << "wanted \"" << c.Message << "\", got \"" << message << "\"";
  }
  // The unedited file must be accepted, or the refusals above could come from something the cases
  // have in common.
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
  // Setting 1's batch 3 has 1,000,000 lever pulls, 800,051 normal games, 3,051 BIGs (all ended)
  // and 7,051 REGs (one still running).
  const std::string good = Written(Part(SmallRun(), {2, 4}, ""));
  const auto with = [&good](const std::string& name, const std::string& value) { return WithCount(good, name, value); };
  struct Case {
    std::string Text, Message;
  };
  // Most values lie just past a limit or at the end of the 64-bit range. With 3,051 BIGs and 7,051
  // REGs there is room for 989,898 singles, so 989,950 is too many. The huge "bigs" would wrap a
  // plain sum round to 18,101, which looks possible. With 3,049 BIGs ended, 2 BIGs and 1 REG are
  // left running, where one bonus at most can be. The last case clears both BIG counts but keeps
  // the net of -62.
  const Case cases[] = {
      // A run longer than --games takes, whose batch count wraps to one that fits.
      {Replaced(good, "\"lever_pulls_per_setting\": 31999972",
                "\"lever_pulls_per_setting\": 18446744073709551615"),
       "\"lever_pulls_per_setting\" 18446744073709551615 is more than a run has (1 to 1000G)"},
      {with("normal_games", "1000001"),
       "setting 1 batch 3: \"normal_games\" 1000001 is more than its 1000000 lever pulls"},
      {with("coins_in", "18446744073709551615"),
       "setting 1 batch 3: \"coins_in\" 18446744073709551615 is not what 1000000 lever pulls bet (1000000 to 3000000)"},
      {with("coins_in", "999999"), "\"coins_in\" 999999 is not what 1000000 lever pulls bet"},
      {with("coins_out", "15000001"), "\"coins_out\" 15000001 is more than 1000000 lever pulls pay (15000000 at most)"},
      {with("cherry_wins", "800052"), "\"cherry_wins\" 800052 is more than its 800051 normal games"},
      {with("fruit_wins", "18446744073709551615"),
       "\"fruit_wins\" 18446744073709551615 is more than its 800051 normal games"},
      {with("singles", "989950"), "\"bigs\", \"regs\" and \"singles\" add up to more than its 1000000 lever pulls"},
      {with("bigs", "18446744073709551615"), "\"bigs\", \"regs\" and \"singles\" add up to more than"},
      {with("bigs_ended", "3052"), "\"bigs_ended\" 3052 is more than its \"bigs\" 3051"},
      {with("regs_ended", "7052"), "\"regs_ended\" 7052 is more than its \"regs\" 7051"},
      {with("bigs_ended", "3049"), "\"bigs_ended\" and \"regs_ended\" leave 3 bonuses running at the batch's end"},
      {with("big_net_coins", "9223372036854775807"),
       "\"big_net_coins\" 9223372036854775807 is not what 1000000 lever pulls can net (-3000000 to 15000000)"},
      {with("reg_net_coins", "-9223372036854775808"), "\"reg_net_coins\" -9223372036854775808 is not what"},
      {WithCount(WithCount(with("bigs", "0"), "bigs_ended", "0"), "big_net_coins", "-62"),
       "\"big_net_coins\" -62 without a BIG ended"},
  };
  for (const auto& c : cases) {
    const std::string message = ErrorOf([&] { ReadBatchFile(c.Text); });
    EXPECT_NE(message.find(c.Message), std::string::npos)
        << "wanted \"" << c.Message << "\", got \"" << message << "\"";
  }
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
