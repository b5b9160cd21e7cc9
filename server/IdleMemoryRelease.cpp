#include "server/IdleMemoryRelease.h"

#include <malloc.h>

#include <utility>

namespace server {

IdleMemoryRelease::IdleMemoryRelease(std::function<bool()> idle, std::chrono::milliseconds quiet)
    : idle_(std::move(idle)), quiet_(quiet), thread_(&IdleMemoryRelease::Run, this) {}

IdleMemoryRelease::~IdleMemoryRelease() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void IdleMemoryRelease::CallEnded() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_ = true;
    lastEnd_ = std::chrono::steady_clock::now();
  }
  wake_.notify_all();
}

void IdleMemoryRelease::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return pending_ || stopping_; });
    if (stopping_) return;
    // Wait until the last call ended `quiet_` ago (calls that end meanwhile move it on).
    while (!stopping_ && std::chrono::steady_clock::now() < lastEnd_ + quiet_) {
      wake_.wait_until(lock, lastEnd_ + quiet_);
    }
    if (stopping_) return;
    if (!idle_()) continue;  // a call runs: it will end and ask again
    pending_ = false;
    lock.unlock();
    malloc_trim(0);
    lock.lock();
  }
}

}  // namespace server
