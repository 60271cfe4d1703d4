#pragma once
// The system's half of opening a document (one file per system): the desktop's opener
// program on Linux, the shell's "open" on Windows.

#include <filesystem>
#include <memory>
#include <string>

namespace velmora {

enum class OpenerState { Running, Succeeded, Failed };

// An opener the system started on a file, asked by the message pump how it stands.
class StartedOpener {
 public:
  virtual ~StartedOpener() = default;
  virtual OpenerState State() = 0;
};

// Hands the existing file to the system's opener; nullptr when none could start.
std::unique_ptr<StartedOpener> StartOpener(const std::filesystem::path& file);

// The opener program the tests chose, where the system runs one.
std::string& OpenerProgram();
// The address a desktop opener is given for a file: one argument, seen by no shell.
std::string FileUrl(const std::string& absolutePath);

}  // namespace velmora
