/*
 * Hands jobs to threads that are kept between jobs. One mutex guards the worker list and each
 * worker's job, flags and counters. Run stores a job and wakes its thread, Serve takes it up and
 * runs it unlocked, and Wait compares the finished counter with the ticket's number.
 */
#include "planner/core/shell/KonfigurationWorkerPool.h"

namespace planner {

KonfigurationWorkerPool::~KonfigurationWorkerPool() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    for (const std::unique_ptr<Worker>& worker : workers_) worker->wake.notify_one();
  }
  // Joined without the mutex, which Serve needs to finish. A job handed over but not yet taken up
  // still runs, as Serve looks for a job before it stops.
  for (const std::unique_ptr<Worker>& worker : workers_) worker->thread.join();
}

KonfigurationWorkerPool::Ticket KonfigurationWorkerPool::Run(std::function<void()> job) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (const std::unique_ptr<Worker>& worker : workers_) {
    if (!worker->busy) {
      worker->busy = true;
      worker->job = std::move(job);
      const Ticket ticket{worker.get(), ++worker->handedOver};
      lock.unlock();  // the woken thread need not wait for it; workers stay until the destructor
      worker->wake.notify_one();
      return ticket;
    }
  }
  auto worker = std::make_unique<Worker>();
  worker->busy = true;
  worker->job = std::move(job);
  Worker& started = *worker;
  const Ticket ticket{worker.get(), ++worker->handedOver};
  workers_.push_back(std::move(worker));
  try {
    started.thread = std::thread([this, &started] { Serve(started); });
  } catch (...) {
    // A worker left without a thread would make the destructor's join fail.
    workers_.pop_back();
    throw;
  }
  return ticket;
}

void KonfigurationWorkerPool::Wait(const Ticket& ticket) {
  const auto* worker = static_cast<const Worker*>(ticket.worker);
  if (!worker) return;
  std::unique_lock<std::mutex> lock(mutex_);
  // The thread may have gone on to later jobs: ticket 3 is met by a count of 3 or more.
  jobEnded_.wait(lock, [&] { return worker->finished >= ticket.job; });
}

size_t KonfigurationWorkerPool::Threads() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return workers_.size();
}

void KonfigurationWorkerPool::Serve(Worker& worker) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    worker.wake.wait(lock, [&] { return worker.job || stopping_; });
    if (!worker.job) return;  // stopping, and nothing handed over
    std::function<void()> job = std::move(worker.job);
    worker.job = nullptr;
    lock.unlock();
    job();
    job = nullptr;  // what the job holds goes before the thread counts as idle
    lock.lock();
    worker.busy = false;
    ++worker.finished;
    jobEnded_.notify_all();
  }
}

}  // namespace planner
