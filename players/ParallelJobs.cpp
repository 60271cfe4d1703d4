/*
 * Workers take job numbers from one shared atomic counter until it passes the last, so a slow job
 * holds up no fixed share of the others.
 */
#include "players/ParallelJobs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace velmora {

void RunJobs(std::uint64_t jobs, int threads, const std::function<void(std::uint64_t job)>& job) {
  std::atomic<std::uint64_t> next{0};
  std::mutex failureLock;
  std::exception_ptr failure;
  const auto work = [&] {
    for (;;) {
      const std::uint64_t j = next.fetch_add(1);
      if (j >= jobs) return;
      try {
        job(j);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failureLock);
        if (!failure) failure = std::current_exception();
        // Moving the counter to the end ends every loop at its next take; jobs already running
        // finish.
        next = jobs;
      }
    }
  };
  const auto wanted = static_cast<std::uint64_t>(std::max(1, threads));
  std::vector<std::thread> workers;
  // The calling thread works too: 8 threads for 3 jobs start only 2 more.
  for (std::uint64_t t = 1; t < std::min(wanted, jobs); ++t) workers.emplace_back(work);
  work();
  for (auto& w : workers) w.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace velmora
