#include <windows.h>
#include <shellapi.h>

#include <atomic>
#include <thread>

#include "platform/ShellSystem.h"

namespace velmora {

namespace {

// An opener whose end is known when it starts.
class EndedOpener : public StartedOpener {
 public:
  OpenerState State() override { return OpenerState::Succeeded; }
};

// Under Wine the shell's "open" hands the file to winebrowser, which starts the Linux
// desktop's opener and waits for nothing: the shell says the file is open although a desktop
// without a browser shows nothing at all. There the program runs the desktop's opener itself,
// as on Linux, through the two calls Wine gives Windows programs for it.
struct WineCalls {
  using Spawn = LONG (*)(char* const argv[], int wait);  // __wine_unix_spawnvp: its exit status
  using UnixFileName = char*(CDECL*)(LPCWSTR path);     // wine_get_unix_file_name: on the process heap
  Spawn RunUnixProgram;
  UnixFileName UnixPathOf;
};

template <class Call>
Call Procedure(const wchar_t* module, const char* name) {
  const HMODULE loaded = ::GetModuleHandleW(module);
  return loaded ? reinterpret_cast<Call>(reinterpret_cast<void*>(::GetProcAddress(loaded, name))) : nullptr;
}

const WineCalls* Wine() {
  static const WineCalls calls{Procedure<WineCalls::Spawn>(L"ntdll.dll", "__wine_unix_spawnvp"),
                               Procedure<WineCalls::UnixFileName>(L"kernel32.dll", "wine_get_unix_file_name")};
  return calls.RunUnixProgram && calls.UnixPathOf ? &calls : nullptr;
}

// The desktop's opener run on a thread of its own, which waits for its end (xdg-open keeps
// some browsers in the foreground until they close).
class UnixOpener : public StartedOpener {
 public:
  UnixOpener(const WineCalls& wine, const std::string& url) : state_(std::make_shared<std::atomic<OpenerState>>()) {
    state_->store(OpenerState::Running);
    // Through a shell, which sends the opener's output where Linux sends it, out of the
    // game's terminal; the program and the address are its arguments, never its command.
    std::thread([spawn = wine.RunUnixProgram, state = state_, program = OpenerProgram(), url] {
      std::string shell = "/bin/sh", option = "-c", command = "exec </dev/null >/dev/null 2>&1; exec \"$0\" \"$1\"";
      std::string name = program, address = url;
      char* const argv[] = {shell.data(), option.data(), command.data(), name.data(), address.data(), nullptr};
      state->store(spawn(argv, 1) == 0 ? OpenerState::Succeeded : OpenerState::Failed);
    }).detach();
  }
  OpenerState State() override { return state_->load(); }

 private:
  std::shared_ptr<std::atomic<OpenerState>> state_;
};

std::unique_ptr<StartedOpener> StartUnixOpener(const WineCalls& wine, const std::filesystem::path& file) {
  char* unixPath = wine.UnixPathOf(file.c_str());
  if (!unixPath) return nullptr;
  const std::string url = FileUrl(unixPath);
  ::HeapFree(::GetProcessHeap(), 0, unixPath);
  return std::make_unique<UnixOpener>(wine, url);
}

}  // namespace

std::unique_ptr<StartedOpener> StartOpener(const std::filesystem::path& file) {
  if (const WineCalls* wine = Wine()) return StartUnixOpener(*wine, file);
  // The shell answers at once whether it found a program for the file; that program's own
  // end says nothing of the page (a browser already running takes it and ends at once).
  const auto result = reinterpret_cast<INT_PTR>(
      ::ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (result <= 32) return nullptr;
  return std::make_unique<EndedOpener>();
}

}  // namespace velmora
