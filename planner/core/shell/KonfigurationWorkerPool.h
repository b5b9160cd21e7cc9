#pragma once
// Threads kept for the configuration workers. Starting a thread per worker
// for every check cost the calling thread more than all the rest it does for
// the check; kept threads wait for their next job instead. Each job runs on
// a thread of its own at once: a job never waits for another to end, so the
// workers of one check always run side by side. The pool grows to the most
// jobs that ran at once.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace planner {

class KonfigurationWorkerPool {
 public:
  KonfigurationWorkerPool() = default;
  // Waits for the jobs under way, then ends the threads.
  ~KonfigurationWorkerPool();
  KonfigurationWorkerPool(const KonfigurationWorkerPool&) = delete;
  KonfigurationWorkerPool& operator=(const KonfigurationWorkerPool&) = delete;

  // Which job of which thread.
  struct Ticket {
    const void* worker = nullptr;
    uint64_t job = 0;
  };

  // Runs `job` on an idle thread, or on a new one when none is idle. Raises
  // (std::system_error) when no thread can be started; the job then never runs.
  Ticket Run(std::function<void()> job);
  // Returns once the job has returned and its thread is idle again.
  void Wait(const Ticket& ticket);

  // Threads started so far.
  size_t Threads() const;

 private:
  struct Worker {
    std::function<void()> job;  // handed over, not yet taken up
    bool busy = false;          // from the hand-over to the job's end
    uint64_t handedOver = 0;    // jobs handed over, the current one included
    uint64_t finished = 0;      // jobs that returned
    std::condition_variable wake;
    std::thread thread;
  };
  void Serve(Worker& worker);

  mutable std::mutex mutex_;
  std::condition_variable jobEnded_;
  bool stopping_ = false;
  std::vector<std::unique_ptr<Worker>> workers_;
};

}  // namespace planner
