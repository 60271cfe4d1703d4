#pragma once
// The other process of the Windows tests (tests/services/child): started with its arguments,
// talked to one byte at a time over its standard input and output, and ended the way a test
// chooses. Without windows.h, whose macros would rename the platform's names.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

class ChildProcess {
 public:
  // Starts velmora-test-child.exe, which lies beside the test program.
  explicit ChildProcess(const std::vector<std::string>& arguments);
  ~ChildProcess();  // terminates it when it still runs
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return process_ != nullptr; }
  // The next byte it wrote; none when it ended or wrote nothing within the limit (a machine
  // under load is slow, never that slow).
  std::optional<char> Read(std::chrono::milliseconds limit = std::chrono::seconds(60));
  bool Write(char byte);
  // Ends it with TerminateProcess, as the task manager or a shutdown does, and waits until
  // it is gone. True when that ended it, and not something else before.
  bool Terminate();
  // Waits until it ends by itself: its exit code, or none when it still runs after the limit.
  std::optional<unsigned long> Wait(std::chrono::milliseconds limit = std::chrono::seconds(60));

 private:
  void* process_ = nullptr;  // HANDLEs
  void* input_ = nullptr;    // its standard input, our end
  void* output_ = nullptr;   // its standard output, our end
};

}  // namespace velmora::test
