// The settings file as something else may leave it (damaged, or written by another program):
// reading it at start, the five records with it, when a name is a long run of bytes that are
// not Shift-JIS; reading and saving the records after many lines that are not the program's;
// converting a save's text back to Shift-JIS when it holds characters Shift-JIS cannot store.

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>

#include "menu/Members.h"
#include "platform/IniFile.h"
#include "platform/ShiftJis.h"

namespace {

using namespace velmora;

void BM_ReadRecordsWithAnInvalidName(benchmark::State& state) {
  std::string bad;
  while (bad.size() < static_cast<std::size_t>(state.range(0))) bad += "\x81 ";  // a lead byte that nothing ends
  const std::string file = "[Member1]\r\nName=" + bad + "\r\nCoin=5\r\nSet=1\r\n";
  std::array<TSetMember, MemberCount> members{};
  for (auto _ : state) {
    const TIniFile ini("Velmora.ini", file);
    ReadMembers(ini, members);
    benchmark::DoNotOptimize(members[0].Name.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_ReadRecordsWithAnInvalidName)->Arg(32 * 1024)->Arg(64 * 1024)->Unit(benchmark::kMillisecond);

// A file of random bytes up to the size limit, as damage may leave one: a byte that is not
// Shift-JIS every few, each stepped over; the reading should cost in proportion to its size.
void BM_ReadRecordsFromRandomBytes(benchmark::State& state) {
  std::mt19937 random(5);
  std::string file(static_cast<std::size_t>(state.range(0)), '\0');
  for (char& byte : file) byte = static_cast<char>(random());
  std::array<TSetMember, MemberCount> members{};
  for (auto _ : state) {
    const TIniFile ini("Velmora.ini", file);
    ReadMembers(ini, members);
    benchmark::DoNotOptimize(members[0].Name.data());
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ReadRecordsFromRandomBytes)
    ->Arg(TIniFile::SizeLimit / 4)
    ->Arg(TIniFile::SizeLimit)
    ->Unit(benchmark::kMillisecond);

// Lines the program does not know before the records: keys of one section, or one section
// each. Reading and saving the records should cost about the same whatever their number.
void BM_ReadAndSaveRecordsAfterManyLines(benchmark::State& state) {
  const bool sectionEach = state.range(1) == 1;
  std::string file;
  for (std::int64_t i = 0; i < state.range(0); ++i)
    file += sectionEach ? "[Other" + std::to_string(i) + "]\r\n" : (i == 0 ? "[Other]\r\n" : "") + ("k" + std::to_string(i) + "=1\r\n");
  file += "[Member1]\r\nName=A\r\nCoin=5\r\nSet=1\r\n";
  std::array<TSetMember, MemberCount> members{};
  for (auto _ : state) {
    TIniFile ini("Velmora.ini", file);
    ReadMembers(ini, members);
    WriteMembers(ini, members);
    benchmark::DoNotOptimize(members[0].Coin);
  }
  state.SetComplexityN(state.range(0));
  state.SetLabel(sectionEach ? "a section each" : "keys of one section");
}
BENCHMARK(BM_ReadAndSaveRecordsAfterManyLines)
    ->ArgsProduct({{1000, 4000, 16000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// What a save converts back to Shift-JIS when the file held a long value that was not
// Shift-JIS: every byte of it read as a character Shift-JIS has no code for.
void BM_SaveTextShiftJisCannotStore(benchmark::State& state) {
  std::string bad;
  while (bad.size() < static_cast<std::size_t>(state.range(0))) bad += "\x80";
  const TIniFile ini("Velmora.ini", "[Other]\r\nJunk=" + bad + "\r\n");
  const std::string text = ini.ReadString("Other", "Junk", "");
  for (auto _ : state) benchmark::DoNotOptimize(Utf8ToSjis(text).size());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveTextShiftJisCannotStore)->Arg(16 * 1024)->Arg(64 * 1024)->Unit(benchmark::kMillisecond);

}  // namespace
