/*
 * Starts a helper program with a pipe on its standard input and another on its output, then trades
 * single bytes with it. The constructor leaves process_ null if a pipe or the start fails, and the
 * other calls build on that. Wait gives up the process handle once the child has ended, so its
 * exit code can be fetched once; Terminate and the destructor go through Wait too.
 */
#include "services/ChildProcessWindows.h"

#include "platform/Paths.h"

#include <windows.h>

#include <filesystem>

namespace velmora::test {

namespace {

constexpr UINT TerminatedCode = 0xDEAD;

std::filesystem::path ChildProgram() {
  std::wstring self(MAX_PATH, L'\0');
  for (;;) {
    // A path that does not fit is cut and the full buffer size returned, so only a smaller length
    // is complete. Otherwise the buffer doubles, from 260 to 520 and so on.
    const DWORD length = ::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (length < self.size()) {
      self.resize(length);
      break;
    }
    self.resize(self.size() * 2);
  }
  return std::filesystem::path(self).parent_path() / L"velmora-test-child.exe";
}

// Each argument in quotes: they are paths and numbers, with no quote of their own.
std::wstring CommandLine(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  std::wstring line = L"\"" + program.wstring() + L"\"";
  for (const std::string& argument : arguments) line += L" \"" + PathOf(argument).wstring() + L"\"";
  return line;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE childInput = nullptr, childOutput = nullptr;
  if (!::CreatePipe(&childInput, &input_, &inherited, 0)) return;
  if (!::CreatePipe(&output_, &childOutput, &inherited, 0)) {
    ::CloseHandle(childInput);
    return;
  }
  // Our ends stay ours: a child holding one would keep the pipe open after we close it.
  ::SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
  ::SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = childInput;
  startup.hStdOutput = childOutput;
  startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION started{};
  // CreateProcessW may write into the command line, so it gets a buffer of its own.
  std::wstring line = CommandLine(ChildProgram(), arguments);
  // The child's pipe ends are closed here afterwards even on success: while we held its output
  // end, Read would never see the pipe break.
  if (::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started)) {
    ::CloseHandle(started.hThread);
    process_ = started.hProcess;
  }
  ::CloseHandle(childInput);
  ::CloseHandle(childOutput);
}

ChildProcess::~ChildProcess() {
  Terminate();
  if (input_) ::CloseHandle(input_);
  if (output_) ::CloseHandle(output_);
}

std::optional<char> ChildProcess::Read(std::chrono::milliseconds limit) {
  // An anonymous pipe cannot be waited on: look until a byte is there or the pipe is broken.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The pipe is looked at before the clock, so even a limit of zero finds a byte already there.
  for (;;) {
    DWORD available = 0;
    if (!::PeekNamedPipe(output_, nullptr, 0, nullptr, &available, nullptr)) return std::nullopt;
    if (available > 0) break;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    ::Sleep(1);
  }
  char byte = 0;
  DWORD read = 0;
  if (!::ReadFile(output_, &byte, 1, &read, nullptr) || read != 1) return std::nullopt;
  return byte;
}

bool ChildProcess::Write(char byte) {
  DWORD written = 0;
  return ::WriteFile(input_, &byte, 1, &written, nullptr) && written == 1;
}

bool ChildProcess::Terminate() {
  if (!process_) return false;
  ::TerminateProcess(process_, TerminatedCode);
  // A child that had already ended keeps its own exit code, which makes the result false.
  const std::optional<unsigned long> code = Wait();
  return code == TerminatedCode;
}

std::optional<unsigned long> ChildProcess::Wait(std::chrono::milliseconds limit) {
  if (!process_) return std::nullopt;
  if (::WaitForSingleObject(process_, static_cast<DWORD>(limit.count())) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  ::GetExitCodeProcess(process_, &code);
  ::CloseHandle(process_);
  process_ = nullptr;
  return code;
}

}  // namespace velmora::test
