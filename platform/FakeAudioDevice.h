#pragma once
// An audio device for tests. Every call is written to a readable log; any operation can be
// made to fail, and a buffer can be made to report that its memory was lost.
//
//   auto audio = std::make_shared<FakeAudio>();
//   SetAudioDeviceFactory(audio->Factory());
//   ... audio->Log holds lines such as "CreateSoundBuffer primary -> #1", "#2 Play looping",
//   "#2 Lock 0 4410 -> failed".
//
// Buffers are numbered #1, #2, ... in the order they are made; a duplicate shares the
// samples of its original.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"

namespace velmora {

class FakeAudio : public std::enable_shared_from_this<FakeAudio> {
 public:
  struct Buffer {
    int Number = 0;
    bool Primary = false;
    std::uint32_t Flags = 0;
    WaveFormatEx Format{};
    std::shared_ptr<std::vector<std::uint8_t>> Bytes = std::make_shared<std::vector<std::uint8_t>>();
    bool Playing = false, Looping = false, Lost = false, Released = false;
    std::uint32_t Position = 0;
    std::int32_t Pan = 0, Volume = 0;
    std::uint32_t Frequency = 0;
  };

  // A factory for SetAudioDeviceFactory that makes fake devices over this state.
  AudioDeviceFactory Factory();

  // Calls of the operation (its method name, or "Create" for the device) fail from the
  // (after + 1)-th call on.
  void Fail(const std::string& operation, int after = 0);
  void ClearFailures() { failures_.clear(); }
  // The buffer's memory is gone: its status says so and Play answers AudioBufferLost until
  // Restore, which brings back zeroed memory.
  void Lose(int number);
  // The buffer reaches its end, as a sound played once does.
  void Finish(int number);
  // Lock hands out two regions, the first one this many bytes long (0: one region).
  void SplitLocksAt(std::uint32_t bytes) { splitLocksAt_ = bytes; }

  const Buffer& BufferNumber(int number) const { return *buffers_.at(number); }
  int BufferCount() const { return static_cast<int>(buffers_.size()); }
  int LiveBuffers() const;
  int LiveDevices() const { return liveDevices_; }

  std::vector<std::string> Log;
  // Log lines from index `from` on, joined by "; " for readable expectations.
  std::string LogSince(std::size_t from) const;

  // Used by the fake device and buffers.
  AudioResult Call(const std::string& operation, const std::string& line);
  std::shared_ptr<Buffer> NewBuffer();
  void DeviceCreated() { ++liveDevices_; }
  void DeviceReleased() { --liveDevices_; }
  std::uint32_t SplitLocksAt() const { return splitLocksAt_; }

 private:
  struct Failure {
    int Remaining;  // successful calls still to let through
  };
  std::map<std::string, Failure> failures_;
  std::map<int, std::shared_ptr<Buffer>> buffers_;
  int liveDevices_ = 0;
  std::uint32_t splitLocksAt_ = 0;
};

}  // namespace velmora
