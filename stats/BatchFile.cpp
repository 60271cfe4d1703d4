/*
 * Turns the tallies of a range of a run's batches into JSON text, reads such text back, and merges
 * files that together cover a whole run into one result per setting. WriteBatchFile and
 * ReadBatchFile work from the same tables of count names, so the two sides cannot drift apart.
 * Reading checks the file from the outside in: format, run identity, batch range, then the
 * tallies, each step relying on the one before. Merging sorts the files by batch and joins their
 * tallies in that order. Settings are 0-based in memory and 1-based in the file and in messages.
 * Input that does not fit ends in a BatchFileError, thrown by Refuse.
 */
#include "stats/BatchFile.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

#include "stats/Json.h"

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "unknown"
#endif

namespace velmora::stats {

namespace {

constexpr const char* FormatName = "velmora-stats batches";
// Compared for equality when reading, so raising it refuses files of lower versions as well as
// higher ones.
constexpr std::uint64_t FormatVersion = 1;

// Every count of a tally, by its name in the file.
struct CountField {
  const char* Name;
  std::uint64_t GameTally::*Field;
};
// The order here is only the order of writing, since the reader looks members up by name. Renaming
// an entry makes files with the old name unreadable.
constexpr CountField Counts[] = {
    {"lever_pulls", &GameTally::LeverPulls}, {"normal_games", &GameTally::NormalGames},
    {"coins_in", &GameTally::CoinsIn},       {"coins_out", &GameTally::CoinsOut},
    {"bigs", &GameTally::Bigs},              {"regs", &GameTally::Regs},
    {"singles", &GameTally::Singles},        {"cherry_wins", &GameTally::CherryWins},
    {"fruit_wins", &GameTally::FruitWins},   {"bigs_ended", &GameTally::BigsEnded},
    {"regs_ended", &GameTally::RegsEnded},
};
// Kept apart from the counts because a net can be negative and is therefore read with Signed.
struct NetField {
  const char* Name;
  std::int64_t GameTally::*Field;
};
constexpr NetField Nets[] = {{"big_net_coins", &GameTally::BigNetCoins}, {"reg_net_coins", &GameTally::RegNetCoins}};
// A field added to GameTally must be added above, or a merge would lose it. (The one more
// 8-byte field is the private running bonus, which never reaches a count.)
static_assert(sizeof(GameTally) == sizeof(GameObserver) + (std::size(Counts) + std::size(Nets) + 1) * 8,
              "every count of GameTally must travel in the batch file");

// Both ends belong to the range: 3 to 3 gives "3", 3 to 7 gives "3-7".
std::string RangeText(BatchRange r) {
  return r.First == r.Last ? std::to_string(r.First) : std::to_string(r.First) + "-" + std::to_string(r.Last);
}

// "batch 3" or "batches 3-7".
std::string BatchesText(BatchRange r) { return (r.First == r.Last ? "batch " : "batches ") + RangeText(r); }

// Settings 0 and 5 give "1, 6". WriteBatchFile puts this text between the brackets of a JSON
// array, so it must stay a plain comma-separated list of numbers.
std::string SettingsText(const std::vector<std::int32_t>& settings) {
  std::string text;
  for (const auto s : settings) {
    if (!text.empty()) text += ", ";
    text += std::to_string(s + 1);
  }
  return text;
}

// The batch is its number within the run, not its index in the file, so a tally can be placed
// without regard to its position in the list.
void WriteTally(std::ostream& out, std::int32_t setting, std::uint64_t batch, const GameTally& t) {
  out << "{\"setting\": " << setting + 1 << ", \"batch\": " << batch;
  for (const auto& c : Counts) out << ", \"" << c.Name << "\": " << t.*c.Field;
  for (const auto& n : Nets) out << ", \"" << n.Name << "\": " << t.*n.Field;
  out << '}';
}

// --- Reading ---

[[noreturn]] void Refuse(const std::string& what) { throw BatchFileError(what); }

// The result refers into the parsed document and is valid only as long as that is.
const JsonValue& Member(const JsonValue& object, const char* name) {
  const JsonValue* v = object.Find(name);
  if (v == nullptr) Refuse(std::string("no \"") + name + "\"");
  return *v;
}

std::uint64_t Unsigned(const JsonValue& object, const char* name) {
  std::uint64_t value = 0;
  if (!Member(object, name).ToUnsigned(value)) Refuse(std::string("\"") + name + "\" is not a count");
  return value;
}

std::int64_t Signed(const JsonValue& object, const char* name) {
  std::int64_t value = 0;
  if (!Member(object, name).ToSigned(value)) Refuse(std::string("\"") + name + "\" is not a whole number");
  return value;
}

std::string Text(const JsonValue& object, const char* name) {
  const JsonValue& v = Member(object, name);
  if (v.Type != JsonValue::Kind::String) Refuse(std::string("\"") + name + "\" is not a string");
  return v.Text;
}

const std::vector<JsonValue>& List(const JsonValue& object, const char* name) {
  const JsonValue& v = Member(object, name);
  if (v.Type != JsonValue::Kind::Array) Refuse(std::string("\"") + name + "\" is not a list");
  return v.Items;
}

// An object with exactly these members, no more.
void RequireMembers(const JsonValue& object, const std::vector<std::string>& names, const std::string& what) {
  // Only surplus members are caught here; a missing one is refused by Member when its value is
  // read. A surplus count must not pass, because the merge would drop it silently.
  if (object.Type != JsonValue::Kind::Object) Refuse(what + " is not an object");
  for (const auto& [name, value] : object.Members)
    if (std::find(names.begin(), names.end(), name) == names.end()) Refuse(what + " has an unknown \"" + name + "\"");
}

// Built from the tables, so a count added there is accepted by the reader without a second list to
// keep up.
std::vector<std::string> TallyMemberNames() {
  std::vector<std::string> names{"setting", "batch"};
  for (const auto& c : Counts) names.emplace_back(c.Name);
  for (const auto& n : Nets) names.emplace_back(n.Name);
  return names;
}

// Keeps the order of the file, because a setting's position in this list is also its row in
// Tallies.
std::vector<std::int32_t> ReadSettings(const JsonValue& root) {
  std::vector<std::int32_t> settings;
  for (const auto& item : List(root, "settings")) {
    std::uint64_t s = 0;
    if (!item.ToUnsigned(s) || s < 1 || s > 6) Refuse("\"settings\" holds something other than 1..6");
    const auto setting = static_cast<std::int32_t>(s - 1);
    // A setting listed twice would get two rows, and ReadTally, which takes the first match, would
    // never fill the second.
    if (std::find(settings.begin(), settings.end(), setting) != settings.end())
      Refuse("setting " + std::to_string(s) + " twice");
    settings.push_back(setting);
  }
  if (settings.empty()) Refuse("no settings");
  return settings;
}

RunIdentity ReadIdentity(const JsonValue& root) {
  RunIdentity run;
  run.Program = Text(root, "program");
  run.Seed = Unsigned(root, "seed");
  run.Pulls = Unsigned(root, "lever_pulls_per_setting");
  run.Batches = Unsigned(root, "batches_per_setting");
  run.Settings = ReadSettings(root);
  if (run.Pulls == 0) Refuse("no lever pulls");
  // Checked first: the batch count of a larger number could wrap to one that fits.
  if (run.Pulls > MaxPullsPerSetting)
    Refuse("\"lever_pulls_per_setting\" " + std::to_string(run.Pulls) + " is more than a run has (1 to 1000G)");
  // The batch count follows from the lever pulls. Recomputing it makes sure the file was split the
  // way PullsOfBatch splits the run here.
  if (run.Batches != BatchCount(run.Pulls))
    Refuse(std::to_string(run.Batches) + " batches per setting do not fit " + std::to_string(run.Pulls) +
           " lever pulls (this program makes " + std::to_string(BatchCount(run.Pulls)) + ")");
  return run;
}

// "\"name\" value", as a message names a count of the file.
template <class Count>
std::string Field(const char* name, Count value) {
  return std::string("\"") + name + "\" " + std::to_string(value);
}

// Each count of a tally within what its lever pulls can make (the pulls themselves checked
// before); so no sum of a run's tallies can overflow either.
void RequirePossible(const GameTally& t, const std::string& which) {
  // LeverPulls must already have been matched with the batch's own number, because the limits
  // below are multiples of it or counts checked against it.
  const std::uint64_t pulls = t.LeverPulls;
  const std::string ofPulls = std::to_string(pulls) + " lever pulls";
  const auto refuse = [&which](const std::string& what) { Refuse(which + ": " + what); };
  if (t.NormalGames > pulls) refuse(Field("normal_games", t.NormalGames) + " is more than its " + ofPulls);
  const std::uint64_t leastIn = pulls * static_cast<std::uint64_t>(LeastBetOfAPull);
  const std::uint64_t mostIn = pulls * static_cast<std::uint64_t>(MostBetOfAPull);
  if (t.CoinsIn < leastIn || t.CoinsIn > mostIn)
    refuse(Field("coins_in", t.CoinsIn) + " is not what " + ofPulls + " bet (" + std::to_string(leastIn) + " to " +
           std::to_string(mostIn) + ")");
  const std::uint64_t mostOut = pulls * static_cast<std::uint64_t>(MostPaidOfAPull);
  if (t.CoinsOut > mostOut)
    refuse(Field("coins_out", t.CoinsOut) + " is more than " + ofPulls + " pay (" + std::to_string(mostOut) +
           " at most)");
  // Cherries and lines of fruit are counted in normal games only, once a game at most.
  for (const auto& [name, count] : {std::pair{"cherry_wins", t.CherryWins}, std::pair{"fruit_wins", t.FruitWins}})
    if (count > t.NormalGames)
      refuse(Field(name, count) + " is more than its " + std::to_string(t.NormalGames) + " normal games");
  // A lever pull starts one bonus at most.
  if (t.Bigs > pulls || t.Regs > pulls - t.Bigs || t.Singles > pulls - t.Bigs - t.Regs)
    refuse("\"bigs\", \"regs\" and \"singles\" add up to more than its " + ofPulls);
  // A batch starts without a bonus, and at its end one at most runs on.
  if (t.BigsEnded > t.Bigs) refuse(Field("bigs_ended", t.BigsEnded) + " is more than its " + Field("bigs", t.Bigs));
  if (t.RegsEnded > t.Regs) refuse(Field("regs_ended", t.RegsEnded) + " is more than its " + Field("regs", t.Regs));
  // The two checks above keep these unsigned differences from wrapping. With 5 BIGs, 4 of them
  // ended, and 3 REGs all ended, 1 is running and passes; with only 2 REGs ended it would be 2 and
  // is refused.
  const std::uint64_t running = t.Bigs - t.BigsEnded + t.Regs - t.RegsEnded;
  if (running > 1)
    refuse("\"bigs_ended\" and \"regs_ended\" leave " + std::to_string(running) +
           " bonuses running at the batch's end; one at most runs on");
  // A bonus's games each net what a lever pull can: from losing its bet to the payout's cap.
  const auto least = -static_cast<std::int64_t>(pulls) * MostBetOfAPull;
  // Both limits are computed in signed numbers: negating the unsigned pulls would wrap to a huge
  // value instead of giving the lowest net.
  const auto most = static_cast<std::int64_t>(pulls) * MostPaidOfAPull;
  for (const auto& [name, net] : {std::pair{"big_net_coins", t.BigNetCoins}, std::pair{"reg_net_coins", t.RegNetCoins}})
    if (net < least || net > most)
      refuse(Field(name, net) + " is not what " + ofPulls + " can net (" + std::to_string(least) + " to " +
             std::to_string(most) + ")");
  // A bonus still running has not reached the net yet, so without an ended one the net must be
  // exactly 0.
  if (t.BigsEnded == 0 && t.BigNetCoins != 0) refuse(Field("big_net_coins", t.BigNetCoins) + " without a BIG ended");
  if (t.RegsEnded == 0 && t.RegNetCoins != 0) refuse(Field("reg_net_coins", t.RegNetCoins) + " without a REG ended");
}

// Fills the one slot of file.Tallies that the item names, so the tallies may come in any order.
// The run, the range and the sized rows must be in place before the call.
void ReadTally(const JsonValue& item, BatchFile& file) {
  static const std::vector<std::string> names = TallyMemberNames();
  RequireMembers(item, names, "a tally");
  const std::uint64_t setting = Unsigned(item, "setting");
  const std::uint64_t batch = Unsigned(item, "batch");
  const auto& settings = file.Run.Settings;
  const auto s = std::find(settings.begin(), settings.end(), static_cast<std::int32_t>(setting) - 1);
  if (setting < 1 || setting > 6 || s == settings.end())
    Refuse("a tally of setting " + std::to_string(setting) + ", which the run has not");
  if (batch < file.Range.First || batch > file.Range.Last)
    Refuse("a tally of batch " + std::to_string(batch) + ", outside " + RangeText(file.Range));
  const std::string which = "setting " + std::to_string(setting) + " batch " + std::to_string(batch);
  // The row is the setting's position in the run's list, the column the batch's distance from the
  // first one. With settings 2 and 5 and batches 3-7, setting 5 batch 6 lands in Tallies[1][3].
  GameTally& t = file.Tallies[static_cast<std::size_t>(s - settings.begin())][batch - file.Range.First];
  // Every batch has lever pulls (checked below), so a tally read before has some.
  if (t.LeverPulls != 0) Refuse(which + " twice");
  // Written only after the test for a second tally, which needs the slot's old LeverPulls.
  for (const auto& c : Counts) t.*c.Field = Unsigned(item, c.Name);
  for (const auto& n : Nets) t.*n.Field = Signed(item, n.Name);
  if (t.LeverPulls != PullsOfBatch(file.Run.Pulls, batch))
    Refuse(which + " has " + std::to_string(t.LeverPulls) + " lever pulls, not the batch's " +
           std::to_string(PullsOfBatch(file.Run.Pulls, batch)));
  RequirePossible(t, which);
}

// --- Merging ---

// The first thing in which two runs differ.
std::string Difference(const RunIdentity& a, const RunIdentity& b) {
  // Meant for two runs known to differ: the last line takes it that the batch counts are what is
  // left.
  if (a.Program != b.Program) return "made by " + a.Program + " and by " + b.Program;
  if (a.Seed != b.Seed) return "seed " + std::to_string(a.Seed) + " and seed " + std::to_string(b.Seed);
  if (a.Pulls != b.Pulls)
    return std::to_string(a.Pulls) + " and " + std::to_string(b.Pulls) + " lever pulls per setting";
  if (a.Settings != b.Settings)
    return "settings " + SettingsText(a.Settings) + " and settings " + SettingsText(b.Settings);
  return std::to_string(a.Batches) + " and " + std::to_string(b.Batches) + " batches per setting";
}

// Comparing each file with the first is enough, and then one test of the program name covers them
// all. The merge depends on this, as it takes row s of each file for the same setting.
void RequireOneRun(const std::vector<BatchFile>& files) {
  const BatchFile& first = files.front();
  for (const auto& f : files)
    if (!(f.Run == first.Run))
      Refuse(first.Source + " and " + f.Source + " are of different runs: " + Difference(first.Run, f.Run));
  if (first.Run.Program != ThisProgram())
    Refuse(first.Source + " was made by " + first.Run.Program + ", not by this " + ThisProgram());
}

// Files sorted by their first batch: each must start after the one before it ends.
void RequireNoOverlap(const std::vector<BatchFile>& files) {
  for (std::size_t i = 1; i < files.size(); ++i) {
    const BatchFile &before = files[i - 1], &f = files[i];
    // Comparing neighbours is enough, because no range ends before it starts and so the last
    // batches rise along with the first ones. 0-3 followed by 4-9 passes; 0-3 followed by 3-5 does
    // not.
    if (f.Range.First > before.Range.Last) continue;
    if (f.Source == before.Source) Refuse(f.Source + " is given twice");
    Refuse(f.Source + " (" + BatchesText(f.Range) + ") overlaps " + before.Source + " (" + BatchesText(before.Range) +
           ")");
  }
}

// Needs the files sorted and free of overlap. For files 0-3 and 8-9 of a run of 12 batches, next
// goes from 0 to 4 and then 10, and the gaps found are 4-7 and 10-11.
void RequireEveryBatch(const std::vector<BatchFile>& files) {
  std::vector<BatchRange> missing;
  std::uint64_t next = 0;  // the first batch not yet covered
  for (const auto& f : files) {
    // First is above next and so at least 1, which keeps First - 1 from wrapping.
    if (f.Range.First > next) missing.push_back({next, f.Range.First - 1});
    next = f.Range.Last + 1;
  }
  const std::uint64_t batches = files.front().Run.Batches;
  if (next < batches) missing.push_back({next, batches - 1});
  if (missing.empty()) return;
  std::string list;
  for (const auto& m : missing) {
    if (!list.empty()) list += ", ";
    list += RangeText(m);
  }
  // The singular fits only a single gap of a single batch.
  const bool one = missing.size() == 1 && missing.front().Count() == 1;
  Refuse("no file holds batch" + std::string(one ? " " : "es ") + list + " of the run's 0-" +
         std::to_string(batches - 1));
}

}  // namespace

// The literals are joined at compile time, so VELMORA_VERSION must be a string literal. It must
// hold no quote or backslash, since WriteBatchFile puts the name into the JSON unescaped.
std::string ThisProgram() { return "velmora-stats " VELMORA_VERSION; }

RunIdentity IdentityOf(std::uint64_t seed, std::uint64_t pulls, const std::vector<std::int32_t>& settings) {
  return {ThisProgram(), seed, pulls, BatchCount(pulls), settings};
}

// Expects one row of tallies per setting, in the order of run.Settings, each starting at the
// range's first batch. Nothing is checked here; the reader refuses a wrong number of tallies.
void WriteBatchFile(std::ostream& out, const BatchFile& file) {
  const RunIdentity& run = file.Run;
  out << "{\n  \"format\": \"" << FormatName << "\",\n  \"format_version\": " << FormatVersion
      << ",\n  \"program\": \"" << run.Program << "\",\n  \"seed\": " << run.Seed
      << ",\n  \"lever_pulls_per_setting\": " << run.Pulls << ",\n  \"batches_per_setting\": " << run.Batches
      << ",\n  \"settings\": [" << SettingsText(run.Settings) << "],\n  \"first_batch\": " << file.Range.First
      << ",\n  \"last_batch\": " << file.Range.Last << ",\n  \"tallies\": [";
  // Putting the comma before each tally but the first avoids a trailing one, which JSON does not
  // allow.
  const char* separator = "\n    ";
  for (std::size_t s = 0; s < run.Settings.size(); ++s) {
    for (std::uint64_t b = 0; b < file.Tallies[s].size(); ++b) {
      out << separator;
      WriteTally(out, run.Settings[s], file.Range.First + b, file.Tallies[s][b]);
      separator = ",\n    ";
    }
  }
  out << "\n  ]\n}\n";
}

// Source is not filled in here. The caller sets it before a merge, which names the files by it in
// its messages.
BatchFile ReadBatchFile(std::string_view text) {
  JsonValue root;
  try {
    root = ParseJson(text);
  } catch (const JsonError& e) {
    Refuse(std::string("not a velmora-stats batch file (not JSON: ") + e.what() + ")");
  }
  // Looked up with Find rather than Member, so that unrelated JSON is reported as not being a
  // batch file instead of as lacking a member.
  const JsonValue* format = root.Find("format");
  if (format == nullptr || format->Text != FormatName) Refuse("not a velmora-stats batch file");
  // Tested before the member names, so a file of another version is refused for its version and
  // not for a member unknown here.
  if (Unsigned(root, "format_version") != FormatVersion)
    Refuse("a batch file of format version " + Member(root, "format_version").Text + "; this program reads version " +
           std::to_string(FormatVersion));
  RequireMembers(root,
                 {"format", "format_version", "program", "seed", "lever_pulls_per_setting", "batches_per_setting",
                  "settings", "first_batch", "last_batch", "tallies"},
                 "the file");

  BatchFile file;
  file.Run = ReadIdentity(root);
  file.Range = {Unsigned(root, "first_batch"), Unsigned(root, "last_batch")};
  // Comes before the uses of Range.Count() below, which need a range in the right order and within
  // the run.
  if (file.Range.First > file.Range.Last || file.Range.Last >= file.Run.Batches)
    Refuse("batches " + std::to_string(file.Range.First) + " to " + std::to_string(file.Range.Last) +
           " are not a range of the run's " + std::to_string(file.Run.Batches));
  const auto& items = List(root, "tallies");
  const std::uint64_t expected = file.Range.Count() * file.Run.Settings.size();
  // Checked before the rows are sized, so a short file that names a huge range is refused without
  // reserving memory for it. Two settings and batches 3-7 need 10 tallies. As ReadTally takes no
  // slot twice and none outside the range, the right number also means that no slot stays empty.
  if (items.size() != expected)
    Refuse(std::to_string(items.size()) + " tallies, not the " + std::to_string(expected) + " of " +
           std::to_string(file.Run.Settings.size()) + " settings times batches " + RangeText(file.Range));
  file.Tallies.assign(file.Run.Settings.size(), std::vector<GameTally>(file.Range.Count()));
  for (const auto& item : items) ReadTally(item, file);
  return file;
}

MergedRun MergeBatchFiles(std::vector<BatchFile> files) {
  if (files.empty()) Refuse("no batch files to merge");
  // The first batch decides the order the later checks and the joining need. The source comes last
  // as a tie-break, so that a file given twice ends up next to itself and is reported as such.
  std::sort(files.begin(), files.end(), [](const BatchFile& a, const BatchFile& b) {
    return std::tie(a.Range.First, a.Range.Last, a.Source) < std::tie(b.Range.First, b.Range.Last, b.Source);
  });
  // The order of the three checks matters: batch numbers can be compared only within one run, and
  // the search for gaps assumes there are no overlaps.
  RequireOneRun(files);
  RequireNoOverlap(files);
  RequireEveryBatch(files);

  MergedRun merged;
  merged.Run = files.front().Run;
  for (std::size_t s = 0; s < merged.Run.Settings.size(); ++s) {
    std::vector<GameTally> batches;
    batches.reserve(merged.Run.Batches);
    // The files are sorted and cover the run without gap or overlap, so batch b of the run ends up
    // at index b.
    for (const auto& f : files) batches.insert(batches.end(), f.Tallies[s].begin(), f.Tallies[s].end());
    try {
      merged.Results.push_back(Summarize(merged.Run.Settings[s], std::move(batches)));
    } catch (const std::overflow_error& e) {
      // Turned into the same kind of error as other refusals, with the setting named as the user
      // counts it.
      Refuse("setting " + std::to_string(merged.Run.Settings[s] + 1) + ": " + e.what());
    }
  }
  return merged;
}

}  // namespace velmora::stats
