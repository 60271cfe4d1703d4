#pragma once
// Independent jobs of a long headless run spread over threads.

#include <cstdint>
#include <functional>

namespace velmora {

// Runs job(0) .. job(jobs - 1), each once, on up to `threads` threads (the calling one among
// them). The first exception a job throws stops the jobs not yet started and is thrown here
// once every thread has ended.
void RunJobs(std::uint64_t jobs, int threads, const std::function<void(std::uint64_t job)>& job);

}  // namespace velmora
