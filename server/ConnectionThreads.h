#pragma once
// The server's task queue: every connection is read and served on a thread of
// its own, so a client that sends its request slowly holds only its own
// thread, never one of the slots in which calls run (CallAdmission.h). Up to
// `maxThreads` connections are served at once; further ones wait for a free
// thread in the order they came.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace server {

class ConnectionThreads : public httplib::TaskQueue {
 public:
  explicit ConnectionThreads(size_t maxThreads);
  ~ConnectionThreads() override;

  void enqueue(std::function<void()> connection) override;
  // Waits until every accepted connection has been served.
  void shutdown() override;

  // When the calling connection thread began waiting for its current request:
  // when its connection was accepted or its last answer was written.
  static std::chrono::steady_clock::time_point RequestWaitBegan();
  // Called when an answer has been written on the calling connection thread.
  static void AnswerWritten();

 private:
  void Serve(std::function<void()> connection);
  void JoinFinished();

  const size_t maxThreads_;
  std::mutex mutex_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> waiting_;
  std::list<std::thread> running_;
  std::list<std::thread::id> finished_;
  size_t busy_ = 0;
};

}  // namespace server
