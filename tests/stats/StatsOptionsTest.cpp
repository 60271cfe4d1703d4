// The command line of a split run: which batches --batches chooses in each of its forms, the
// batch file it forces, the merge command, and clear refusals of what cannot be a part of a run.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "stats/StatsOptions.h"

namespace velmora::stats {
namespace {

// The message of the std::invalid_argument that parsing `args` throws, or "" when it throws none.
std::string ErrorOf(const std::vector<std::string>& args) {
  try {
    // Only std::invalid_argument counts as a refusal; an exception of another type leaves this
    // function and fails the running test.
    ParseOptions(args, 4);
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  // An accepted command line ends here, and the refusal test then fails on it, because no wanted
  // fragment is found in an empty message.
  return "";
}

TEST(StatsOptions, BatchesChooseARangeOfTheRunAndWriteABatchFile) {
  // 20k lever pulls: 32 batches. 100M: 100 batches.
  struct Case {
    std::vector<std::string> Args;
    BatchRange Expected;
  };
  const Case cases[] = {
      {{"--games", "20k", "--batches", "3-7"}, {3, 7}},
      {{"--batches=5", "--games=20k"}, {5, 5}},  // one batch; --games may come after
      {{"--games", "20k", "--batches", "0-31", "--format", "json"}, {0, 31}},
      {{"--games", "20k", "--batches", "0/3"}, {0, 10}},  // 32 batches in 3 parts: 11, 11, 10
      {{"--games", "20k", "--batches", "1/3"}, {11, 21}},
      {{"--games", "20k", "--batches", "2/3"}, {22, 31}},
      {{"--games", "20k", "--batches", "31/32"}, {31, 31}},
      {{"--games", "100M", "--batches", "0007/100"}, {7, 7}},  // zero-padded, as seq -w writes them
  };
  for (const auto& c : cases) {
    const StatsOptions o = ParseOptions(c.Args, 4);
    // Only the first two arguments go into the label, so each case needs at least two; the range
    // checks add the last argument to help tell the 20k cases apart.
    const std::string line = c.Args[0] + " " + c.Args[1] + " ...";
    EXPECT_EQ(o.Do, Action::Report) << line;
    // This has to be an ASSERT: the next lines dereference the optional, which is undefined when
    // it is empty.
    ASSERT_TRUE(o.Batches.has_value()) << line;
    EXPECT_EQ(o.Batches->First, c.Expected.First) << line << " " << c.Args.back();
    EXPECT_EQ(o.Batches->Last, c.Expected.Last) << line << " " << c.Args.back();
    // One case asks for JSON itself; in the others --batches alone has to turn the output from a
    // table to JSON.
    EXPECT_EQ(o.Output, Format::Json) << line;
  }
  const StatsOptions whole = ParseOptions({"--games", "20k"}, 4);
  // Without --batches the range stays unset, which is not the same as 0-31, and the output stays a
  // table.
  EXPECT_FALSE(whole.Batches.has_value());
  EXPECT_EQ(whole.Output, Format::Table);
}

TEST(StatsOptions, BatchCountAndMergeAreCommandsOfTheirOwn) {
  const StatsOptions count = ParseOptions({"--games", "10G", "--batch-count"}, 4);
  EXPECT_EQ(count.Do, Action::BatchCount);
  // Ten billion is beyond 32 bits, whose largest value is 4,294,967,295, so this also fails if the
  // count is ever narrowed.
  EXPECT_EQ(count.Pulls, 10'000'000'000u);

  const StatsOptions merge = ParseOptions({"merge", "b.json", "--format", "csv", "a.json"}, 4);
  EXPECT_EQ(merge.Do, Action::Merge);
  EXPECT_EQ(merge.Output, Format::Csv);
  // The files keep the order they were given in, unsorted, and the option and its value between
  // them are not taken for files.
  EXPECT_EQ(merge.Files, (std::vector<std::string>{"b.json", "a.json"}));
  EXPECT_EQ(ParseOptions({"merge", "a.json"}, 4).Output, Format::Table);
  // Help needs no files, though a bare merge is refused for having none.
  EXPECT_EQ(ParseOptions({"merge", "--help"}, 4).Do, Action::Help);
}

TEST(StatsOptions, RefusesWhatIsNotAPartOfARun) {
  struct Case {
    std::vector<std::string> Args;
    std::string Message;
  };
  // Most of these miss by one step. With 32 batches, 7-3 lies in range and fails for its order
  // alone, 32 is one past the last batch, 3/3 is one past the last part, and 33 parts would leave
  // one of them without a batch.
  const Case cases[] = {
      {{"--games", "20k", "--batches", "7-3"}, "the first is after the last"},
      {{"--games", "20k", "--batches", "0-32"}, "has 32 batches, 0-31"},
      {{"--games", "20k", "--batches", "32"}, "has 32 batches, 0-31"},
      {{"--games", "20k", "--batches", "3/3"}, "PART goes from 0 to PARTS-1"},
      {{"--games", "20k", "--batches", "0/33"}, "PARTS to the batch count"},
      {{"--games", "20k", "--batches", "0/0"}, "PARTS to the batch count"},
      {{"--games", "20k", "--batches", "3-"}, "wants FIRST-LAST, FIRST or PART/PARTS"},
      {{"--games", "20k", "--batches", "/3"}, "wants FIRST-LAST, FIRST or PART/PARTS"},
      {{"--games", "20k", "--batches", "1-2-3"}, "--batches wants a number"},
      {{"--games", "20k", "--batches", "1k-2k"}, "--batches wants a number"},
      {{"--games", "20k", "--batches", "0-3", "--format", "csv"}, "merge the files for a table or CSV"},
      {{"--batch-count=yes"}, "--batch-count takes no value"},
      {{"merge"}, "merge needs the batch files"},
      {{"merge", "--format", "json"}, "merge needs the batch files"},
      {{"merge", "a.json", "--seed", "3"}, "merge takes only --format and files"},
      {{"merge", "a.json", "--format", "xml"}, "--format wants table, csv or json"},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const auto& a : c.Args) line += a + " ";
    const std::string message = ErrorOf(c.Args);
    // A fragment is enough, so the wording around it can change without breaking the test.
    EXPECT_NE(message.find(c.Message), std::string::npos)
        << line << ": wanted \"" << c.Message << "\", got \"" << message << "\"";
  }
}

}  // namespace
}  // namespace velmora::stats
