// Reading the settings file at start, the five records with it, when a name in it is a long
// run of bytes that are not Shift-JIS (a file damaged or written by something else).

#include <benchmark/benchmark.h>

#include <array>

#include "menu/Members.h"
#include "platform/IniFile.h"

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

}  // namespace
