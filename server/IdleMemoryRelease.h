#pragma once
// Gives freed memory back to the system once the server has been idle for a
// moment. The allocator keeps what calls free in its per-thread arenas (a
// burst of clients left 180 MB resident for good); giving it back after every
// call would cost each call a walk over all arenas, so it waits until no call
// has run for `quiet`.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace server {

class IdleMemoryRelease {
 public:
  // `idle` tells whether no call runs or waits.
  IdleMemoryRelease(std::function<bool()> idle, std::chrono::milliseconds quiet);
  ~IdleMemoryRelease();
  IdleMemoryRelease(const IdleMemoryRelease&) = delete;
  IdleMemoryRelease& operator=(const IdleMemoryRelease&) = delete;

  void CallEnded();

 private:
  void Run();

  const std::function<bool()> idle_;
  const std::chrono::milliseconds quiet_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool pending_ = false;
  bool stopping_ = false;
  std::chrono::steady_clock::time_point lastEnd_;
  std::thread thread_;
};

}  // namespace server
