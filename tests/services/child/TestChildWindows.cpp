// The other process of the Windows tests (services/ChildProcessWindows.h): it holds a lock or
// saves records, as a running copy of the program does, until the test ends it.
//   velmora-test-child lock PATH    takes the lock and tells H (held), E (held elsewhere) or
//                                   U (unavailable); then "x" ends the process at once, with
//                                   no destructor run, and "r" returns from main
//   velmora-test-child claim PATH   claims the settings file as the program does at start and
//                                   tells H (held), E (held elsewhere) or U (unguarded); then
//                                   each "s" saves it once and is answered "s", and any other
//                                   byte returns from main
//   velmora-test-child save PATH N  saves N, N + 1, ... (services/SavedRecords.h), telling each
//                                   step of each save and going on at the next byte read
// It ends when the test closes its standard input.
#include "menu/SettingsFile.h"
#include "platform/AtomicFile.h"
#include "platform/FileLock.h"
#include "platform/Paths.h"
#include "services/SavedRecords.h"

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace {

using namespace velmora;

char ReadByte() {
  char byte = 0;
  DWORD read = 0;
  if (!::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &read, nullptr) || read != 1) ::ExitProcess(1);
  return byte;
}

void WriteByte(char byte) {
  DWORD written = 0;
  if (!::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), &byte, 1, &written, nullptr) || written != 1) ::ExitProcess(1);
}

void TellAndWait(ReplaceStep step) {
  WriteByte(static_cast<char>(step));
  ReadByte();
}

char LetterOf(TFileLock::State state) {
  switch (state) {
    case TFileLock::State::Held: return 'H';
    case TFileLock::State::HeldElsewhere: return 'E';
    case TFileLock::State::Unavailable: return 'U';
    case TFileLock::State::NoFile: return 'N';
  }
  return '?';
}

int HoldLock(const std::string& path) {
  const TFileLock lock(path);
  WriteByte(LetterOf(lock.state()));
  if (ReadByte() == 'x') ::ExitProcess(0);
  return 0;
}

int HoldClaim(const std::string& path) {
  const SettingsFileClaim claim(path, path + ".none");
  WriteByte(claim.HeldElsewhere() ? 'E' : claim.Unguarded() ? 'U' : 'H');
  for (;;) {
    if (ReadByte() != 's') return 0;
    SaveWindowPlaces(path, WindowPlaces{}, 2);
    WriteByte('s');
  }
}

int SaveUntilEnded(const std::string& path, int first) {
  SetReplaceStepHook(TellAndWait);
  for (int g = first;; ++g) test::Save(path, g);
}

std::vector<std::string> Arguments() {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Utf8Of(std::filesystem::path(wide[i])));
  ::LocalFree(wide);
  return arguments;
}

}  // namespace

int main() {
  const std::vector<std::string> arguments = Arguments();
  if (arguments.size() == 2 && arguments[0] == "lock") return HoldLock(arguments[1]);
  if (arguments.size() == 2 && arguments[0] == "claim") return HoldClaim(arguments[1]);
  if (arguments.size() == 3 && arguments[0] == "save") return SaveUntilEnded(arguments[1], std::stoi(arguments[2]));
  return 2;
}
