#include "stats/StatsOptions.h"

#include <charconv>
#include <limits>
#include <stdexcept>

namespace velmora::stats {

const char* const UsageText =
    "Usage: velmora-stats [options]\n"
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
    "  --format F           table, csv or json (default: table)\n"
    "  --help               this text\n";

namespace {

constexpr std::uint64_t MaxPulls = 1'000'000'000'000ull;
constexpr int MaxThreads = 1024;

std::uint64_t ParseUnsigned(const std::string& option, const std::string& text, bool withSuffix) {
  std::uint64_t value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  const auto [next, error] = std::from_chars(begin, end, value);
  if (error == std::errc::result_out_of_range) throw std::invalid_argument(option + ": " + text + " is too large");
  if (error != std::errc() || next == begin)
    throw std::invalid_argument(option + " wants a number, not \"" + text + "\"");
  if (next != end) {
    std::uint64_t factor = 0;
    if (withSuffix && next + 1 == end) {
      if (*next == 'k' || *next == 'K') factor = 1'000;
      if (*next == 'M') factor = 1'000'000;
      if (*next == 'G') factor = 1'000'000'000;
    }
    if (factor == 0) throw std::invalid_argument(option + " wants a number, not \"" + text + "\"");
    if (value > std::numeric_limits<std::uint64_t>::max() / factor)
      throw std::invalid_argument(option + ": " + text + " is too large");
    value *= factor;
  }
  return value;
}

std::vector<std::int32_t> ParseSettings(const std::string& text) {
  if (text == "all") return {0, 1, 2, 3, 4, 5};
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '6') return {text[0] - '1'};
  throw std::invalid_argument("--setting wants 1..6 or all, not \"" + text + "\"");
}

Format ParseFormat(const std::string& text) {
  if (text == "table") return Format::Table;
  if (text == "csv") return Format::Csv;
  if (text == "json") return Format::Json;
  throw std::invalid_argument("--format wants table, csv or json, not \"" + text + "\"");
}

}  // namespace

StatsOptions ParseOptions(const std::vector<std::string>& args, int defaultThreads) {
  StatsOptions o;
  o.Threads = defaultThreads < 1 ? 1 : defaultThreads;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    bool hasValue = false;
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      hasValue = true;
    }
    if (name == "--help" || name == "-h") {
      if (hasValue) throw std::invalid_argument("--help takes no value");
      o.Help = true;
      continue;
    }
    if (name != "--setting" && name != "--games" && name != "--seed" && name != "--threads" && name != "--format")
      throw std::invalid_argument("unknown option \"" + args[i] + "\"");
    if (!hasValue) {
      if (i + 1 >= args.size()) throw std::invalid_argument(name + " needs a value");
      value = args[++i];
    }
    if (name == "--setting") o.Settings = ParseSettings(value);
    if (name == "--format") o.Output = ParseFormat(value);
    if (name == "--seed") o.Seed = ParseUnsigned(name, value, false);
    if (name == "--games") {
      o.Pulls = ParseUnsigned(name, value, true);
      if (o.Pulls == 0 || o.Pulls > MaxPulls) throw std::invalid_argument("--games wants 1 to 1000G lever pulls");
    }
    if (name == "--threads") {
      const std::uint64_t threads = ParseUnsigned(name, value, false);
      if (threads == 0 || threads > MaxThreads) throw std::invalid_argument("--threads wants 1 to 1024");
      o.Threads = static_cast<int>(threads);
    }
  }
  return o;
}

}  // namespace velmora::stats
