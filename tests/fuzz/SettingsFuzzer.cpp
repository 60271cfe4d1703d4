// The settings file as a hand editor, another program or a damaged disk may leave it: the
// player records read from whatever it holds must survive being written back, and the text
// the file would be saved as, in Shift-JIS, must read back the same records.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "menu/Members.h"
#include "platform/IniDocument.h"
#include "platform/IniFile.h"
#include "platform/ShiftJis.h"
#include "Require.h"

namespace {

using namespace velmora;

using Records = std::array<TSetMember, MemberCount>;

// Every key the program keeps in a player's section: the record, then the machine options.
constexpr const char* SlotKeys[] = {"Name",  "Round", "Coin", "Play",  "Lank",   "Big",    "Reg",  "Set",
                                    "Speed", "Skip",  "Dot",  "Style", "Window", "Assist", "Sound"};

void RequireSameValues(const IniDocument& a, const IniDocument& b) {
  for (int k = 0; k < MemberCount; ++k)
    for (const char* key : SlotKeys) REQUIRE(a.Value(MemberSection(k), key) == b.Value(MemberSection(k), key));
  REQUIRE(a.Value("GAME", "Style") == b.Value("GAME", "Style"));
}

// Shift-JIS has one code for some pairs of characters and none for others.
bool SjisKeeps(const std::string& name) {
  std::string back;
  return SjisToUtf8(Utf8ToSjis(name), back) && back == name;
}

// Same records; after a way through Shift-JIS, the names it cannot keep are left out.
void RequireSameRecords(const Records& expected, const Records& actual, bool throughShiftJis) {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    TSetMember a = actual[i];
    if (throughShiftJis && !SjisKeeps(expected[i].Name)) a.Name = expected[i].Name;
    REQUIRE(a == expected[i]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // The text as saved (every line ended by CR LF) reads the same and saves the same again.
  const IniDocument document = IniDocument::FromText(TIniFile::DecodeText(bytes));
  const IniDocument resaved = IniDocument::FromText(document.Text());
  RequireSameValues(document, resaved);
  REQUIRE(resaved.Text() == document.Text());

  // A relative name that nothing opens: UpdateFile is never called here.
  TIniFile ini("Velmora.ini", bytes);
  Records read;
  ReadMembers(ini, read);
  for (const TSetMember& m : read)
    for (const std::int32_t n : {m.Round, m.Coin, m.Play, m.Lank, m.Big, m.Reg})
      REQUIRE(n >= -999'999'999 && n <= 999'999'999);

  // The file as it would be saved, Shift-JIS bytes, gives the same records at the next start.
  Records reloaded;
  ReadMembers(TIniFile("Velmora.ini", Utf8ToSjis(document.Text())), reloaded);
  RequireSameRecords(read, reloaded, true);

  // Saving the records into the same file and reading them again changes nothing.
  WriteMembers(ini, read);
  Records again;
  ReadMembers(ini, again);
  RequireSameRecords(read, again, false);
  return 0;
}
