/*
 * Writes the tallies of a range of a run's batches as JSON, reads such files back with every value
 * checked, and merges files that together cover a run. Reading goes through one JsonReader in the
 * order the writer uses: the format name, then the header members, then the tallies one at a time,
 * since the header tells which tallies to expect and how many. Merging sorts the files by range,
 * requires one identity, no overlap and no gap in that order, and then hands each setting's joined
 * batches to Summarize. The tables Counts and Nets tie the two directions together, as writer,
 * reader and the check for unknown names all loop over them. What is wrong with a file or a set of
 * files is thrown as BatchFileError through Refuse.
 */
#include "stats/BatchFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <tuple>
#include <utility>

#include "machine/RuleConstants.h"
#include "platform/Paths.h"
#include "stats/Json.h"
#include "stats/TallyBounds.h"

#ifndef VELMORA_VERSION
// Stands in when the build defines no version. It must be a string literal, because ThisProgram
// joins it to the program name at compile time, and that text decides which files may be merged.
#define VELMORA_VERSION "unknown"
#endif

namespace velmora::stats {

namespace {

// Written and compared letter for letter, so a change here makes the reader refuse files already
// written.
constexpr const char* FormatName = "velmora-stats batches";
// The reader accepts this number alone, neither older nor newer ones.
constexpr std::uint64_t FormatVersion = 1;
// A member of the file, and each of its tallies, takes this much text at most: more than ten
// times what WriteBatchFile writes, and little memory however it is made.
constexpr std::uint64_t MostBytesOfAValue = 4096;

// Every count of a tally, by its name in the file.
struct CountField {
  const char* Name;
  // A pointer to member, so one loop can write or fill the field of whichever tally it is given.
  std::uint64_t GameTally::*Field;
};
// The names are part of the file format: renaming one makes existing files fail twice over, with
// an unknown member and a missing one.
constexpr CountField Counts[] = {
    {"lever_pulls", &GameTally::LeverPulls}, {"normal_games", &GameTally::NormalGames},
    {"coins_in", &GameTally::CoinsIn},       {"coins_out", &GameTally::CoinsOut},
    {"bigs", &GameTally::Bigs},              {"regs", &GameTally::Regs},
    {"singles", &GameTally::Singles},        {"cherry_wins", &GameTally::CherryWins},
    {"fruit_wins", &GameTally::FruitWins},   {"bigs_ended", &GameTally::BigsEnded},
    {"regs_ended", &GameTally::RegsEnded},
};
// Apart from CountField because these fields are signed: a net can be below zero, and it is read
// with Signed instead of Unsigned.
struct NetField {
  const char* Name;
  std::int64_t GameTally::*Field;
};
constexpr NetField Nets[] = {{"big_net_coins", &GameTally::BigNetCoins}, {"reg_net_coins", &GameTally::RegNetCoins}};
// A field added to GameTally must be added above, or a merge would lose it. (The one more
// 8-byte field is the private running bonus, which never reaches a count.)
static_assert(sizeof(GameTally) == sizeof(GameObserver) + (std::size(Counts) + std::size(Nets) + 1) * 8,
              "every count of GameTally must travel in the batch file");

// Both ends belong to the range: {3, 7} gives "3-7" and {3, 3} gives "3".
std::string RangeText(BatchRange r) {
  return r.First == r.Last ? std::to_string(r.First) : std::to_string(r.First) + "-" + std::to_string(r.Last);
}

// "batch 3" or "batches 3-7".
std::string BatchesText(BatchRange r) { return (r.First == r.Last ? "batch " : "batches ") + RangeText(r); }

// Settings are 0..5 in memory and 1..6 in files and messages, so {0, 2} gives "1, 3".
// WriteBatchFile also puts this text between the brackets of the "settings" list, so the separator
// must stay valid JSON.
std::string SettingsText(const std::vector<std::int32_t>& settings) {
  std::string text;
  for (const auto s : settings) {
    if (!text.empty()) text += ", ";
    text += std::to_string(s + 1);
  }
  return text;
}

// The setting goes out one higher than it is held, which ReadTally takes back. The member order is
// free for the reader, which looks each one up by name.
void WriteTally(std::ostream& out, std::int32_t setting, std::uint64_t batch, const GameTally& t) {
  out << "{\"setting\": " << setting + 1 << ", \"batch\": " << batch;
  for (const auto& c : Counts) out << ", \"" << c.Name << "\": " << t.*c.Field;
  for (const auto& n : Nets) out << ", \"" << n.Name << "\": " << t.*n.Field;
  out << '}';
}

// --- Reading ---

[[noreturn]] void Refuse(const std::string& what) { throw BatchFileError(what); }

// The result points into the object and lives no longer than it does. An absent member ends the
// reading here, so callers need no null check.
const JsonValue& Member(const JsonValue& object, const char* name) {
  const JsonValue* v = object.Find(name);
  if (v == nullptr) Refuse(std::string("no \"") + name + "\"");
  return *v;
}

// Tells a missing member from one of the wrong kind: the first is refused in Member, the second
// here.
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

// Returns the list by reference, so the object must outlive the loop over it.
const std::vector<JsonValue>& List(const JsonValue& object, const char* name) {
  const JsonValue& v = Member(object, name);
  if (v.Type != JsonValue::Kind::Array) Refuse(std::string("\"") + name + "\" is not a list");
  return v.Items;
}

// An object with exactly these members, no more.
void RequireMembers(const JsonValue& object, const std::vector<std::string>& names, const std::string& what) {
  // Finds surplus members only. A missing one is noticed later, when Unsigned or Signed asks
  // Member for it.
  if (object.Type != JsonValue::Kind::Object) Refuse(what + " is not an object");
  for (const auto& [name, value] : object.Members)
    if (std::find(names.begin(), names.end(), name) == names.end()) Refuse(what + " has an unknown \"" + name + "\"");
}

// Built from the same tables as the text itself, so a row added to Counts or Nets is accepted here
// without another change.
std::vector<std::string> TallyMemberNames() {
  std::vector<std::string> names{"setting", "batch"};
  for (const auto& c : Counts) names.emplace_back(c.Name);
  for (const auto& n : Nets) names.emplace_back(n.Name);
  return names;
}

// Keeps the order of the file, because the position of a setting in this list is also its index in
// BatchFile::Tallies, and two runs are equal only with the same order.
std::vector<std::int32_t> ReadSettings(const JsonValue& root) {
  std::vector<std::int32_t> settings;
  for (const auto& item : List(root, "settings")) {
    std::uint64_t s = 0;
    // The range is checked on the full 64-bit value, so the narrowing below cannot turn a huge
    // number into a valid setting.
    if (!item.ToUnsigned(s) || s < 1 || s > SettingCount) Refuse("\"settings\" holds something other than 1..6");
    const auto setting = static_cast<std::int32_t>(s - 1);
    // A setting listed twice would have two places in Tallies, and ReadTally, which takes the
    // first match, would never fill the second.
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
  // The batch count follows from the pulls, so it is recomputed, not believed: a file whose run
  // was divided in another way cannot be merged by batch number.
  if (run.Batches != BatchCount(run.Pulls))
    Refuse(std::to_string(run.Batches) + " batches per setting do not fit " + std::to_string(run.Pulls) +
           " lever pulls (this program makes " + std::to_string(BatchCount(run.Pulls)) + ")");
  return run;
}

// The tally of a setting's batch in the file, made room for as tallies come: the vectors grow
// up to the range's batches and no further, whatever the order of the tallies.
GameTally& SlotOf(BatchFile& file, std::size_t setting, std::uint64_t batch) {
  // The batch must already be known to lie in the range, since the unsigned subtraction would wrap
  // for one before First. With a range of 3-7, batch 5 gets index 2. The reference holds until the
  // vector next grows.
  std::vector<GameTally>& batches = file.Tallies[setting];
  const std::uint64_t at = batch - file.Range.First;
  if (at >= batches.size()) {
    // Doubling keeps the copying low when tallies come in order, and the cap avoids room beyond
    // the range: with 100 batches and a capacity of 64, index 64 asks for min(max(65, 128), 100) =
    // 100.
    if (at >= batches.capacity())
      batches.reserve(std::min(std::max(at + 1, 2 * batches.capacity()), file.Range.Count()));
    // Slots skipped over by a tally that comes early stay at zero lever pulls, which is how
    // ReadTally knows they are still unread.
    batches.resize(at + 1);
  }
  return batches[at];
}

void ReadTally(const JsonValue& item, BatchFile& file) {
  // Built once and kept, as this runs for every tally of a file that may hold very many.
  static const std::vector<std::string> names = TallyMemberNames();
  RequireMembers(item, names, "a tally");
  const std::uint64_t setting = Unsigned(item, "setting");
  const std::uint64_t batch = Unsigned(item, "batch");
  const auto& settings = file.Run.Settings;
  const auto s = std::find(settings.begin(), settings.end(), static_cast<std::int32_t>(setting) - 1);
  if (setting < 1 || setting > SettingCount || s == settings.end())
    Refuse("a tally of setting " + std::to_string(setting) + ", which the run has not");
  // Must come before SlotOf, which relies on the batch being in the range.
  if (batch < file.Range.First || batch > file.Range.Last)
    Refuse("a tally of batch " + std::to_string(batch) + ", outside " + RangeText(file.Range));
  const std::string which = "setting " + std::to_string(setting) + " batch " + std::to_string(batch);
  GameTally& t = SlotOf(file, static_cast<std::size_t>(s - settings.begin()), batch);
  // Every batch has lever pulls (checked below), so a tally read before has some.
  if (t.LeverPulls != 0) Refuse(which + " twice");
  // The slot is filled before its values are checked. That does no harm, because a refusal throws
  // and the half-read file is dropped with it.
  for (const auto& c : Counts) t.*c.Field = Unsigned(item, c.Name);
  for (const auto& n : Nets) t.*n.Field = Signed(item, n.Name);
  // A batch's pulls follow from the run's total and its number. This check also guarantees the
  // nonzero count that the test for a repeated tally depends on.
  if (t.LeverPulls != PullsOfBatch(file.Run.Pulls, batch))
    Refuse(which + " has " + std::to_string(t.LeverPulls) + " lever pulls, not the batch's " +
           std::to_string(PullsOfBatch(file.Run.Pulls, batch)));
  if (const auto fault = ImpossibleCounts(t)) Refuse(which + ": " + *fault);
}

std::string LongestValueText() {
  return "a batch file's (" + std::to_string(MostBytesOfAValue) + " bytes at most)";
}

// "2 settings times batches 3-7": the tallies a file of the run holds.
std::string TalliesOfTheRange(const BatchFile& file) {
  return std::to_string(file.Run.Settings.size()) + " settings times batches " + RangeText(file.Range);
}

// Needs Run and Range filled in and checked, as they give the expected number and the slots.
void ReadTallies(JsonReader& json, BatchFile& file) {
  if (json.Next() != JsonValue::Kind::Array) Refuse("\"tallies\" is not a list");
  // Range 3-7 with two settings makes 5 * 2 = 10 tallies.
  const std::uint64_t expected = file.Range.Count() * file.Run.Settings.size();
  file.Tallies.assign(file.Run.Settings.size(), {});
  std::uint64_t count = 0;
  json.EnterArray();
  while (json.NextItem()) {
    // Counted before the item is parsed, so a list that is too long stops at the first surplus
    // tally.
    if (++count > expected)
      Refuse("more tallies than the " + std::to_string(expected) + " of " + TalliesOfTheRange(file));
    // One tally is held as JSON at a time, so memory grows with the tallies kept and not with the
    // text.
    const auto item = json.ReadValue(MostBytesOfAValue);
    if (!item) Refuse("a tally is longer than " + LongestValueText());
    ReadTally(*item, file);
  }
  // Since ReadTally refuses repeats and anything outside the run, the right number of tallies
  // means every slot is filled and every setting's vector spans the whole range.
  if (count != expected)
    Refuse(std::to_string(count) + " tallies, not the " + std::to_string(expected) + " of " + TalliesOfTheRange(file));
}

void RequireFormatVersion(const JsonValue& version) {
  std::uint64_t value = 0;
  if (!version.ToUnsigned(value)) Refuse("\"format_version\" is not a count");
  if (value != FormatVersion)
    Refuse("a batch file of format version " + version.Text + "; this program reads version " +
           std::to_string(FormatVersion));
}

// The object of the file, with its format first, as WriteBatchFile writes it.
void EnterBatchFile(JsonReader& json) {
  if (json.Next() != JsonValue::Kind::Object) Refuse("not a velmora-stats batch file");
  json.EnterObject();
  std::string key;
  // Asking for the format as the very first key turns away other JSON files before more of them is
  // read.
  if (!json.NextKey(key) || key != "format") Refuse("not a velmora-stats batch file");
  const auto format = json.ReadValue(MostBytesOfAValue);
  if (!format || format->Type != JsonValue::Kind::String || format->Text != FormatName)
    Refuse("not a velmora-stats batch file");
}

// The members after the format and up to the tallies, which say what run the tallies are of,
// as an object of their own; true if the tallies follow.
bool ReadHeader(JsonReader& json, JsonValue& header) {
  // These members may come in any order among themselves, but all must precede "tallies": one that
  // follows is refused in ReadBatchFileFrom.
  static const std::string names[] = {"format_version",      "program",  "seed",        "lever_pulls_per_setting",
                                      "batches_per_setting", "settings", "first_batch", "last_batch"};
  header.Type = JsonValue::Kind::Object;
  std::string key;
  while (json.NextKey(key)) {
    if (key == "tallies") return true;
    if (std::find(std::begin(names), std::end(names), key) == std::end(names))
      Refuse("the file has an unknown \"" + key + "\"");
    auto value = json.ReadValue(MostBytesOfAValue);
    if (!value) Refuse("\"" + key + "\" is longer than " + LongestValueText());
    if (key == "format_version") RequireFormatVersion(*value);  // before anything of another version
    // Kept as an object, so that the same lookups serve for the header and for a tally.
    header.Members.emplace_back(key, std::move(*value));
  }
  return false;
}

BatchFile ReadBatchFileFrom(JsonReader& json) {
  EnterBatchFile(json);
  JsonValue header;
  const bool tallies = ReadHeader(json, header);
  // ReadHeader checks a version that it meets; this catches a file that has none, before its other
  // members are interpreted.
  RequireFormatVersion(Member(header, "format_version"));
  BatchFile file;
  file.Run = ReadIdentity(header);
  file.Range = {Unsigned(header, "first_batch"), Unsigned(header, "last_batch")};
  // Batches count from 0, so a run of 10 allows 9 as the last one. First needs no bound of its
  // own, being no greater than Last.
  if (file.Range.First > file.Range.Last || file.Range.Last >= file.Run.Batches)
    Refuse("batches " + std::to_string(file.Range.First) + " to " + std::to_string(file.Range.Last) +
           " are not a range of the run's " + std::to_string(file.Run.Batches));
  // Reported only now, so that a fault in the header is named first.
  if (!tallies) Refuse("no \"tallies\"");
  ReadTallies(json, file);
  // The writer puts the tallies last.
  std::string key;
  if (json.NextKey(key)) Refuse("the file has an unknown \"" + key + "\"");
  return file;
}

// Puts the path in front, as the reading functions above do not know which file their stream comes
// from.
[[noreturn]] void RefuseFile(const std::string& path, const std::string& what) { Refuse(path + ": " + what); }

// What a path names when it is no regular file.
std::string KindOfFile(std::filesystem::file_type type) {
  switch (type) {
    case std::filesystem::file_type::directory: return "a folder";
    case std::filesystem::file_type::character:
    case std::filesystem::file_type::block: return "a device";
    case std::filesystem::file_type::fifo: return "a pipe";
    case std::filesystem::file_type::socket: return "a socket";
    default: return "not a regular file";
  }
}

// --- Merging ---

// The first thing in which two runs differ.
std::string Difference(const RunIdentity& a, const RunIdentity& b) {
  // Called for runs known to differ. The fields are compared one by one, so when the last line is
  // reached only the batch counts are left to differ.
  if (a.Program != b.Program) return "made by " + a.Program + " and by " + b.Program;
  if (a.Seed != b.Seed) return "seed " + std::to_string(a.Seed) + " and seed " + std::to_string(b.Seed);
  if (a.Pulls != b.Pulls)
    return std::to_string(a.Pulls) + " and " + std::to_string(b.Pulls) + " lever pulls per setting";
  if (a.Settings != b.Settings)
    return "settings " + SettingsText(a.Settings) + " and settings " + SettingsText(b.Settings);
  return std::to_string(a.Batches) + " and " + std::to_string(b.Batches) + " batches per setting";
}

void RequireOneRun(const std::vector<BatchFile>& files) {
  const BatchFile& first = files.front();
  // Comparing each file with the first is enough, as equality to the same run makes them equal to
  // each other.
  for (const auto& f : files)
    if (!(f.Run == first.Run))
      Refuse(first.Source + " and " + f.Source + " are of different runs: " + Difference(first.Run, f.Run));
  // All files share one Program by now, so looking at the first covers them all.
  if (first.Run.Program != ThisProgram())
    Refuse(first.Source + " was made by " + first.Run.Program + ", not by this " + ThisProgram());
}

// Files sorted by their first batch: each must start after the one before it ends.
void RequireNoOverlap(const std::vector<BatchFile>& files) {
  // Neighbours are enough in sorted order: when each range starts after the one before it ends, no
  // two ranges can meet. Files 0-3 and 3-7 fail, because 3 is not greater than 3.
  for (std::size_t i = 1; i < files.size(); ++i) {
    const BatchFile &before = files[i - 1], &f = files[i];
    if (f.Range.First > before.Range.Last) continue;
    if (f.Source == before.Source) Refuse(f.Source + " is given twice");
    Refuse(f.Source + " (" + BatchesText(f.Range) + ") overlaps " + before.Source + " (" + BatchesText(before.Range) +
           ")");
  }
}

// Expects the files sorted and free of overlap. For a run of 10 batches with files 0-2 and 5-6,
// next goes from 0 to 3, the gap 3-4 is noted, next becomes 7, and the rest 7-9 is added after the
// loop: "3-4, 7-9".
void RequireEveryBatch(const std::vector<BatchFile>& files) {
  std::vector<BatchRange> missing;
  std::uint64_t next = 0;  // the first batch not yet covered
  for (const auto& f : files) {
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
  // Singular only for one gap of one batch; two single batches are still "batches".
  const bool one = missing.size() == 1 && missing.front().Count() == 1;
  Refuse("no file holds batch" + std::string(one ? " " : "es ") + list + " of the run's 0-" +
         std::to_string(batches - 1));
}

}  // namespace

std::string ThisProgram() { return "velmora-stats " VELMORA_VERSION; }

RunIdentity IdentityOf(std::uint64_t seed, std::uint64_t pulls, const std::vector<std::int32_t>& settings) {
  return {ThisProgram(), seed, pulls, BatchCount(pulls), settings};
}

// The reader depends on this order: the format first, the tallies last. Tallies must hold one
// vector for each setting of the run.
void WriteBatchFile(std::ostream& out, const BatchFile& file) {
  const RunIdentity& run = file.Run;
  out << "{\n  \"format\": \"" << FormatName << "\",\n  \"format_version\": " << FormatVersion
      << ",\n  \"program\": \"" << run.Program << "\",\n  \"seed\": " << run.Seed
      << ",\n  \"lever_pulls_per_setting\": " << run.Pulls << ",\n  \"batches_per_setting\": " << run.Batches
      << ",\n  \"settings\": [" << SettingsText(run.Settings) << "],\n  \"first_batch\": " << file.Range.First
      << ",\n  \"last_batch\": " << file.Range.Last << ",\n  \"tallies\": [";
  // Put before each tally and changed after the first, so no comma follows the last one and an
  // empty list is still valid JSON.
  const char* separator = "\n    ";
  for (std::size_t s = 0; s < run.Settings.size(); ++s) {
    for (std::uint64_t b = 0; b < file.Tallies[s].size(); ++b) {
      out << separator;
      // The index is relative to the range: with First 3, the tally at index 2 is written as batch
      // 5.
      WriteTally(out, run.Settings[s], file.Range.First + b, file.Tallies[s][b]);
      separator = ",\n    ";
    }
  }
  out << "\n  ]\n}\n";
}

BatchFile ReadBatchFile(std::istream& in, std::uint64_t limit) {
  JsonReader json(in, limit);
  // Turns the JSON reader's errors into BatchFileError, so callers have one type to catch. A
  // BatchFileError thrown while reading passes through unchanged.
  try {
    BatchFile file = ReadBatchFileFrom(json);
    json.ReadEnd();
    return file;
  } catch (const JsonTooLong&) {
    Refuse("not a velmora-stats batch file (more than the " + std::to_string(limit) + " bytes a batch file holds)");
  } catch (const JsonError& e) {
    Refuse(std::string("not a velmora-stats batch file (not JSON: ") + e.what() + ")");
  }
}

BatchFile ReadBatchFile(std::string_view text) {
  // The stream works on a copy of the text, and the default limit applies.
  std::istringstream in{std::string(text)};
  return ReadBatchFile(in);
}

BatchFile ReadBatchFileAt(const std::string& path, std::uint64_t limit) {
  const std::filesystem::path file = PathOf(path);
  std::error_code error;
  // The error_code forms report a failure through the variable instead of throwing, so it can be
  // refused with the path like any other. A symbolic link is followed to what it names.
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (error || !std::filesystem::exists(status)) RefuseFile(path, "cannot be read");
  // A folder cannot be read, a device may have no end and a pipe's reader waits for a writer.
  if (!std::filesystem::is_regular_file(status))
    RefuseFile(path, "not a velmora-stats batch file (" + KindOfFile(status.type()) + ")");
  // Asked before opening, so a file that is far too large is refused at once and not after reading
  // up to the limit.
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) RefuseFile(path, "cannot be read");
  if (size > limit)
    RefuseFile(path, "not a velmora-stats batch file (" + std::to_string(size) + " bytes, more than the " +
           std::to_string(limit) + " a batch file holds)");
  // Binary mode keeps line ends untranslated, so the bytes counted while reading are those of the
  // file.
  std::ifstream in(file, std::ios::binary);
  if (!in) RefuseFile(path, "cannot be read");
  try {
    // Read within the limit still: a file can grow while it is read.
    BatchFile read = ReadBatchFile(in, limit);
    read.Source = path;
    return read;
  } catch (const BatchFileError& e) {
    RefuseFile(path, e.what());
  } catch (const std::ios_base::failure&) {
    RefuseFile(path, "cannot be read");
  }
}

MergedRun MergeBatchFiles(std::vector<BatchFile> files) {
  if (files.empty()) Refuse("no batch files to merge");
  // Batch order is what the checks and the joining below rely on. The further keys put a file
  // given twice side by side and make the messages independent of the order of the arguments.
  std::sort(files.begin(), files.end(), [](const BatchFile& a, const BatchFile& b) {
    return std::tie(a.Range.First, a.Range.Last, a.Source) < std::tie(b.Range.First, b.Range.Last, b.Source);
  });
  // The order matters: batch numbers compare only within one run, and the search for gaps assumes
  // there is no overlap.
  RequireOneRun(files);
  RequireNoOverlap(files);
  RequireEveryBatch(files);

  MergedRun merged;
  merged.Run = files.front().Run;
  for (std::size_t s = 0; s < merged.Run.Settings.size(); ++s) {
    std::vector<GameTally> batches;
    batches.reserve(merged.Run.Batches);
    // The ranges are sorted and complete, so appending them gives batches 0 to Batches - 1 in
    // order, as a single run would have them.
    for (const auto& f : files) batches.insert(batches.end(), f.Tallies[s].begin(), f.Tallies[s].end());
    try {
      merged.Results.push_back(Summarize(merged.Run.Settings[s], std::move(batches)));
    } catch (const std::overflow_error& e) {
      // Totals too large to add up are reported like a fault of the files, with the setting
      // numbered from 1.
      Refuse("setting " + std::to_string(merged.Run.Settings[s] + 1) + ": " + e.what());
    }
  }
  return merged;
}

}  // namespace velmora::stats
