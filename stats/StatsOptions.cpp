/*
 * Turns the command line into a StatsOptions, or throws std::invalid_argument with a message meant
 * for the user. ParseOptions looks at the first argument and hands merge and guess to parsers of
 * their own; anything else is an option of a normal run. The three parsers share one pattern:
 * SplitOption takes an argument apart, the name is checked, TakeValue fetches a value that was not
 * given with '=', and a small parser per kind of value converts it. Checks that involve several
 * options wait until the arguments have been read, so options may come in any order.
 */
#include "stats/StatsOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>

namespace velmora::stats {

// Defaults, limits and the 1000 games and 3 coins of the guess are typed into this text, not taken
// from the constants the code uses, so a change to one needs a change to the other.
const char* const UsageText =
    "Usage: velmora-stats [options]\n"
    "       velmora-stats --batches FIRST-LAST [options] > part.json\n"
    "       velmora-stats merge [--format F] FILE...\n"
    "       velmora-stats guess --games N --big B --reg R --single S [--cherry C]\n"
    "                           [--prior P1,P2,P3,P4,P5,P6] [--format table|json]\n"
    "\n"
    "Plays the machine in auto play without a window, on simulated time, and reports how\n"
    "often each bonus comes, what the bonuses pay and the payout ratio of each setting.\n"
    "\n"
    "  --setting N|all      setting 1..6, or all six (default: all)\n"
    "  --games N            lever pulls per setting; k, M, G multiply by a thousand,\n"
    "                       a million, a billion (default: 10M)\n"
    "  --seed N             where the simulated clocks start; the same seed gives the\n"
    "                       same numbers, whatever the threads (default: 1)\n"
    "  --threads N          worker threads (default: the number of cores)\n"
    "  --format F           table, csv or json (default: table); or rates: the six\n"
    "                       settings' rates per normal game, their spread and the payout\n"
    "                       ratio, as the table the setting guess reads\n"
    "                       (analysis/SettingRates.inc)\n"
    "  --help               this text\n"
    "\n"
    "A run is split into batches per setting, numbered from 0, each a machine of its own\n"
    "seeded from the seed, the setting and its number alone; so parts of a run can be played\n"
    "on other computers and merged into exactly the report of the whole run:\n"
    "\n"
    "  --batch-count        write the number of batches per setting of the run that\n"
    "                       --games gives, and end\n"
    "  --batches FIRST-LAST play only batches FIRST to LAST (both included; FIRST alone\n"
    "                       for one batch) of every setting asked for, and write their\n"
    "                       tallies as a batch file (JSON) instead of the report;\n"
    "                       --format may only be json\n"
    "  --batches P/N        the same for part P (0 to N-1) of N near-equal parts of the\n"
    "                       batches: N computers, or the N tasks of a job array, each play\n"
    "                       one part\n"
    "  merge FILE...        read batch files of one run (same seed, --games and --setting)\n"
    "                       that hold each of its batches exactly once, in any order, and\n"
    "                       write the run's report as --format asks; a batch file is a\n"
    "                       regular file of at most 4 GiB\n"
    "\n"
    "  guess                the probability of each setting from what was counted over a\n"
    "                       period: its normal games (--games, bonus games left out) and\n"
    "                       the BIGs, REGs, single bonuses and, if counted, cherry wins\n"
    "                       in them (each given once); from a uniform prior and the\n"
    "                       measured rates\n"
    "  --prior P1,...,P6    guess from this setting mix instead: six weights of settings\n"
    "                       1 to 6 (0 or more, not all 0; 4,4,4,4,1,1 for a hall that\n"
    "                       rarely sets 5 and 6); adds the payout ratio to expect under\n"
    "                       the guess and the coins to expect over the next 1000 games\n"
    "                       (3 coins a game)\n"
    "\n"
    "Standard output holds only the report (or batch file), the same for the same seed on\n"
    "any computer; the progress while it plays (on a terminal) and the measured speed go\n"
    "to standard error.\n"
    "\n"
    "Exit status: 0 done; 1 the run failed, or merge refused its files (unreadable, not\n"
    "batch files, such as folders, devices, pipes and files over 4 GiB, of different runs,\n"
    "overlapping or missing batches, or holding counts no run can make); 2 a wrong command\n"
    "line.\n";

namespace {

// The error message of --threads spells this number out as well.
constexpr int MaxThreads = 1024;

// Reads a decimal number that must fill the whole text: signs, spaces and fractions are refused.
// With a suffix allowed, "10M" reads 10, finds one character left and returns 10,000,000. `option`
// serves the error messages alone.
std::uint64_t ParseUnsigned(const std::string& option, const std::string& text, bool withSuffix) {
  std::uint64_t value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  const auto [next, error] = std::from_chars(begin, end, value);
  if (error == std::errc::result_out_of_range) throw std::invalid_argument(option + ": " + text + " is too large");
  if (error != std::errc() || next == begin)
    throw std::invalid_argument(option + " wants a number, not \"" + text + "\"");
  if (next != end) {
    // Stays 0 for an unknown letter, for more than one character after the digits, or where no
    // suffix is allowed; each of these is then refused. The million and the billion are taken in
    // capitals only.
    std::uint64_t factor = 0;
    if (withSuffix && next + 1 == end) {
      if (*next == 'k' || *next == 'K') factor = 1'000;
      if (*next == 'M') factor = 1'000'000;
      if (*next == 'G') factor = 1'000'000'000;
    }
    if (factor == 0) throw std::invalid_argument(option + " wants a number, not \"" + text + "\"");
    // Dividing the largest value by the factor finds an overflow before the multiplication could
    // wrap: with G, anything above 18,446,744,073 is too large.
    if (value > std::numeric_limits<std::uint64_t>::max() / factor)
      throw std::invalid_argument(option + ": " + text + " is too large");
    value *= factor;
  }
  return value;
}

// Settings are numbered from 1 for the user and from 0 inside, so "3" gives a list holding just 2.
std::vector<std::int32_t> ParseSettings(const std::string& text) {
  if (text == "all") return AllSettings();
  if (text.size() == 1 && text[0] >= '1' && text[0] < '1' + SettingCount) return {text[0] - '1'};
  throw std::invalid_argument("--setting wants 1..6 or all, not \"" + text + "\"");
}

// Knows every format, whether or not the command at hand can write it; ParseGuess and ParseOptions
// narrow the choice afterwards.
Format ParseFormat(const std::string& text) {
  if (text == "table") return Format::Table;
  if (text == "csv") return Format::Csv;
  if (text == "json") return Format::Json;
  if (text == "rates") return Format::Rates;
  throw std::invalid_argument("--format wants table, csv or json (or rates), not \"" + text + "\"");
}

// What --batches asked for: batches A-B (or A alone), or part A of B parts of the run.
struct BatchChoice {
  // True for the form with a slash. It decides how the two numbers read: "2/8" is the third of
  // eight parts, "2-8" is seven batches with both ends included.
  bool Share = false;
  std::uint64_t A = 0, B = 0;
};

// Checks just what can be known without the size of the run; ResolveBatches does the rest. A
// single number stands for both ends, so "5" becomes 5 to 5. The text is split at the first
// separator, so in "1-2-3" the second half is "2-3", which ParseUnsigned refuses.
BatchChoice ParseBatchChoice(const std::string& text) {
  const auto split = text.find_first_of("-/");
  const std::string a = text.substr(0, split);
  const std::string b = split == std::string::npos ? a : text.substr(split + 1);
  if (a.empty() || b.empty())
    throw std::invalid_argument("--batches wants FIRST-LAST, FIRST or PART/PARTS, not \"" + text + "\"");
  BatchChoice choice{split != std::string::npos && text[split] == '/', ParseUnsigned("--batches", a, false),
                     ParseUnsigned("--batches", b, false)};
  if (!choice.Share && choice.A > choice.B)
    throw std::invalid_argument("--batches " + text + ": the first is after the last");
  return choice;
}

// The batches chosen, within the run that --games makes.
BatchRange ResolveBatches(const BatchChoice& choice, std::uint64_t pulls) {
  const std::uint64_t batches = BatchCount(pulls);
  const std::string run = "a run of " + std::to_string(pulls) + " lever pulls per setting has " +
                          std::to_string(batches) + " batches";
  if (choice.Share) {
    // More parts than batches would leave some part with nothing to play. Parts are numbered from
    // 0, so with 8 parts the last one is 7/8.
    if (choice.B == 0 || choice.B > batches || choice.A >= choice.B)
      throw std::invalid_argument("--batches " + std::to_string(choice.A) + "/" + std::to_string(choice.B) +
                                  ": PART goes from 0 to PARTS-1, and PARTS to the batch count (" + run + ")");
    return ShareOfBatches(pulls, choice.A, choice.B);
  }
  // Checking the end is enough, because ParseBatchChoice has already refused a first batch after
  // the last. In a run of 40 batches, 39 is the highest number allowed.
  if (choice.B >= batches) throw std::invalid_argument("--batches: " + run + ", 0-" + std::to_string(batches - 1));
  return {choice.A, choice.B};
}

// One option: its name and value, from "--name value" or "--name=value".
struct Option {
  // The name keeps its dashes; an argument that was not split is here whole.
  std::string Name;
  std::string Value;
  // Tells "--format=", which gives an empty value, from "--format", whose value is the next
  // argument.
  bool HasValue = false;
};

// Splits at the first '=', so a value may hold more of them: "--seed=7" gives "--seed" and "7". An
// argument without two leading dashes stays whole, so "-h=1" is not taken for -h.
Option SplitOption(const std::string& arg) {
  if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos)
    return {arg.substr(0, eq), arg.substr(eq + 1), true};
  return {arg, "", false};
}

// The options that stand without a value. A new one must be added here, or TakeValue would swallow
// the argument after it.
bool IsFlag(const std::string& name) { return name == "--help" || name == "-h" || name == "--batch-count"; }

// Takes the option's value from the next argument when it was not given with '='.
void TakeValue(Option& option, const std::vector<std::string>& args, std::size_t& i) {
  if (IsFlag(option.Name)) {
    if (option.HasValue) throw std::invalid_argument(option.Name + " takes no value");
    return;
  }
  if (option.HasValue) return;
  if (i + 1 >= args.size()) throw std::invalid_argument(option.Name + " needs a value");
  // Moves the caller's loop index on, so the value is not read again as an option. The next
  // argument is taken whatever it looks like: in "--seed --help" the seed is "--help", which then
  // fails as a number.
  option.Value = args[++i];
}

// A count of guess: a whole number of 0 or more.
std::int64_t ParseCount(const std::string& option, const std::string& text) {
  // ParseUnsigned would refuse a minus sign too, but could not say that the count has to be 0 or
  // more.
  if (!text.empty() && text[0] == '-')
    throw std::invalid_argument(option + " wants a count of 0 or more, not \"" + text + "\"");
  // Of the counts, --games alone may use k, M or G.
  const std::uint64_t value = ParseUnsigned(option, text, option == "--games");
  // Leaves room for the sum of BIGs, REGs and single bonuses in ParseGuess: three counts of at
  // most an eighth of the range cannot overflow a signed 64-bit integer.
  if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() / 8))
    throw std::invalid_argument(option + ": " + text + " is too large");
  return static_cast<std::int64_t>(value);
}

// Six weights of settings 1..6, separated by commas.
SettingPrior ParsePrior(const std::string& text) {
  SettingOdds weights{};
  std::size_t begin = 0, count = 0;
  for (;;) {
    // After the last comma find gives npos, which min turns into the end of the text, so the last
    // weight is cut out like the others.
    const std::size_t comma = std::min(text.find(',', begin), text.size());
    const std::string weight = text.substr(begin, comma - begin);
    // Tested before the weight is stored, so a seventh one never lands outside the array. A comma
    // after the sixth weight counts as a seventh, empty one.
    if (count == weights.size())
      throw std::invalid_argument("--prior wants six weights, settings 1 to 6, not more: \"" + text + "\"");
    double value = 0;
    // std::from_chars also accepts "inf" and "nan" for a double, hence the test for a finite value
    // below. Comparing `next` with the end refuses leftovers as in "4x".
    const auto [next, error] = std::from_chars(weight.data(), weight.data() + weight.size(), value);
    if (error != std::errc() || next != weight.data() + weight.size() || weight.empty() || !std::isfinite(value) ||
        value < 0)
      throw std::invalid_argument("--prior: the weight of setting " + std::to_string(count + 1) + " is \"" + weight +
                                  "\", not a number of 0 or more");
    weights[count++] = value;
    if (comma == text.size()) break;
    begin = comma + 1;
  }
  if (count != weights.size())
    throw std::invalid_argument("--prior wants six weights, settings 1 to 6, not " + std::to_string(count) + ": \"" +
                                text + "\"");
  try {
    // Six zeros pass the loop above, as each is a valid weight alone. What Of refuses with
    // std::invalid_argument is thrown again with the option's name in front.
    return SettingPrior::Of(weights);
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument(std::string("--prior: ") + e.what());
  }
}

StatsOptions ParseGuess(const std::vector<std::string>& args) {
  StatsOptions o;
  o.Do = Action::Guess;
  PeriodCounts& c = o.Period;
  // Names seen so far, used to refuse a repeated option and, after the loop, to find the required
  // counts that are absent.
  std::set<std::string> given;
  // Starts at 1, since the first argument is the word guess itself.
  for (std::size_t i = 1; i < args.size(); ++i) {
    Option option = SplitOption(args[i]);
    const std::string& name = option.Name;
    if (name != "--games" && name != "--big" && name != "--reg" && name != "--single" && name != "--cherry" &&
        name != "--prior" && name != "--format" && name != "--help" && name != "-h")
      throw std::invalid_argument("guess takes --games, --big, --reg, --single, --cherry, --prior and --format, not \"" +
                                  args[i] + "\"");
    TakeValue(option, args, i);
    // Returns at once, so neither the later arguments nor the required counts are checked.
    if (name == "--help" || name == "-h") {
      o.Do = Action::Help;
      return o;
    }
    // Which of two counts was meant is not known.
    if (!given.insert(name).second) throw std::invalid_argument("guess: " + name + " is given twice");
    if (name == "--format") {
      o.Output = ParseFormat(option.Value);
      if (o.Output != Format::Table && o.Output != Format::Json)
        throw std::invalid_argument("guess writes a table or json, not \"" + option.Value + "\"");
    }
    if (name == "--games") c.NormalGames = ParseCount(name, option.Value);
    if (name == "--big") c.Big = ParseCount(name, option.Value);
    if (name == "--reg") c.Reg = ParseCount(name, option.Value);
    if (name == "--single") c.Single = ParseCount(name, option.Value);
    // The flag records that cherries were counted at all, so that a count of 0 stays distinct from
    // none.
    if (name == "--cherry") c.HasCherry = true, c.Cherry = ParseCount(name, option.Value);
    if (name == "--prior") o.Prior = ParsePrior(option.Value);
  }
  // Goes by the names given, not by the values, because 0 is a valid count and must be stated.
  if (!given.count("--games") || !given.count("--big") || !given.count("--reg") || !given.count("--single"))
    throw std::invalid_argument("guess needs --games, --big, --reg and --single (a count of 0 too)");
  // A normal game starts at most one bonus and pays cherries at most once.
  if (c.Big + c.Reg + c.Single > c.NormalGames)
    throw std::invalid_argument("guess: " + std::to_string(c.Big + c.Reg + c.Single) + " bonuses in " +
                                std::to_string(c.NormalGames) + " normal games; a game starts one at most");
  if (c.Cherry > c.NormalGames)
    throw std::invalid_argument("guess: " + std::to_string(c.Cherry) + " cherry wins in " +
                                std::to_string(c.NormalGames) + " normal games; a game pays them once at most");
  return o;
}

StatsOptions ParseMerge(const std::vector<std::string>& args) {
  StatsOptions o;
  o.Do = Action::Merge;
  for (std::size_t i = 1; i < args.size(); ++i) {
    // Whatever does not start with a dash is a file. A file whose name does start with one has to
    // be written with a path, such as "./-part.json".
    if (args[i].rfind("-", 0) != 0) {
      o.Files.push_back(args[i]);
      continue;
    }
    Option option = SplitOption(args[i]);
    if (option.Name != "--format" && option.Name != "--help" && option.Name != "-h")
      throw std::invalid_argument("merge takes only --format and files, not \"" + args[i] +
                                  "\": the run's seed, lever pulls and settings come from the files");
    TakeValue(option, args, i);
    if (option.Name == "--format") o.Output = ParseFormat(option.Value);
    // Unlike in guess, reading goes on after a request for help, so a wrong option later on is
    // still refused.
    if (option.Name != "--format") o.Do = Action::Help;
  }
  // Help needs no files, hence the test of the action.
  if (o.Do == Action::Merge && o.Files.empty()) throw std::invalid_argument("merge needs the batch files to merge");
  return o;
}

}  // namespace

// The words merge and guess count only as the first argument; further on they are unknown options.
// When an option is repeated here the last one wins, where guess would refuse it.
StatsOptions ParseOptions(const std::vector<std::string>& args, int defaultThreads) {
  if (!args.empty() && args.front() == "merge") return ParseMerge(args);
  if (!args.empty() && args.front() == "guess") return ParseGuess(args);
  StatsOptions o;
  // std::thread::hardware_concurrency may give 0 when the number of cores is unknown, and a run
  // needs at least one thread.
  o.Threads = defaultThreads < 1 ? 1 : defaultThreads;
  bool formatGiven = false, help = false, count = false;
  // Kept unresolved until the loop is over, because the number of batches depends on --games,
  // which may come after --batches.
  std::optional<BatchChoice> batches;
  for (std::size_t i = 0; i < args.size(); ++i) {
    Option option = SplitOption(args[i]);
    const std::string& name = option.Name;
    // The name is checked before a value is fetched, so a mistyped last option is reported as
    // unknown and not as lacking a value.
    if (!IsFlag(name) && name != "--setting" && name != "--games" && name != "--seed" && name != "--threads" &&
        name != "--format" && name != "--batches")
      throw std::invalid_argument("unknown option \"" + args[i] + "\"");
    TakeValue(option, args, i);
    const std::string& value = option.Value;
    if (name == "--help" || name == "-h") help = true;
    if (name == "--batch-count") count = true;
    if (name == "--setting") o.Settings = ParseSettings(value);
    if (name == "--batches") batches = ParseBatchChoice(value);
    if (name == "--seed") o.Seed = ParseUnsigned(name, value, false);
    if (name == "--format") {
      o.Output = ParseFormat(value);
      formatGiven = true;
    }
    if (name == "--games") {
      o.Pulls = ParseUnsigned(name, value, true);
      if (o.Pulls == 0 || o.Pulls > MaxPullsPerSetting)
        throw std::invalid_argument("--games wants 1 to 1000G lever pulls");
    }
    if (name == "--threads") {
      const std::uint64_t threads = ParseUnsigned(name, value, false);
      if (threads == 0 || threads > MaxThreads) throw std::invalid_argument("--threads wants 1 to 1024");
      // The range check above makes the narrowing to int lossless.
      o.Threads = static_cast<int>(threads);
    }
  }
  // A batch file is JSON, the only format it has.
  if (batches) {
    // `formatGiven` keeps the default format from being taken for a wish of the user: without
    // --format the output simply becomes JSON.
    if (formatGiven && o.Output != Format::Json)
      throw std::invalid_argument("--batches writes a batch file, which is JSON; merge the files for a table or CSV");
    o.Batches = ResolveBatches(*batches, o.Pulls);
    o.Output = Format::Json;
  }
  // The rates table holds every setting.
  if (o.Output == Format::Rates && o.Settings.size() != SettingCount)
    throw std::invalid_argument("--format rates writes the table of all six settings; leave out --setting");
  // Set after the checks, so a faulty command line is refused even with --help. Help comes last
  // and thereby wins over --batch-count.
  if (count) o.Do = Action::BatchCount;
  if (help) o.Do = Action::Help;
  return o;
}

}  // namespace velmora::stats
