/*
 * Starts a thread per connection up to the limit and queues the rest; a thread done with one
 * connection takes the oldest waiting one before it ends. Ended threads leave their ids and are
 * joined by the next enqueue or by shutdown.
 */
#include "server/ConnectionThreads.h"

#include <algorithm>

namespace server {

namespace {

thread_local std::chrono::steady_clock::time_point tRequestWaitBegan = std::chrono::steady_clock::now();

}  // namespace

ConnectionThreads::ConnectionThreads(size_t maxThreads) : maxThreads_(std::max<size_t>(1, maxThreads)) {}

ConnectionThreads::~ConnectionThreads() { shutdown(); }

std::chrono::steady_clock::time_point ConnectionThreads::RequestWaitBegan() { return tRequestWaitBegan; }

void ConnectionThreads::AnswerWritten() { tRequestWaitBegan = std::chrono::steady_clock::now(); }

void ConnectionThreads::enqueue(std::function<void()> connection) {
  std::lock_guard<std::mutex> lock(mutex_);
  JoinFinished();
  if (busy_ >= maxThreads_) {
    waiting_.push_back(std::move(connection));
    return;
  }
  ++busy_;
  running_.emplace_back(&ConnectionThreads::Serve, this, std::move(connection));
}

void ConnectionThreads::Serve(std::function<void()> connection) {
  for (;;) {
    tRequestWaitBegan = std::chrono::steady_clock::now();
    connection();
    // One lock covers both the look at the queue and the drop of busy_; otherwise enqueue could
    // queue a connection in between that no thread would pick up.
    std::lock_guard<std::mutex> lock(mutex_);
    if (waiting_.empty()) {
      --busy_;
      // A thread cannot join itself, so it leaves its id. JoinFinished reads it under the lock,
      // when this thread has only to return.
      finished_.push_back(std::this_thread::get_id());
      idle_.notify_all();
      return;
    }
    connection = std::move(waiting_.front());
    waiting_.pop_front();
  }
}

// Joins the threads that have returned from Serve; the caller holds the lock.
void ConnectionThreads::JoinFinished() {
  for (const std::thread::id id : finished_) {
    auto it = std::find_if(running_.begin(), running_.end(), [id](const std::thread& t) { return t.get_id() == id; });
    if (it == running_.end()) continue;
    it->join();
    running_.erase(it);
  }
  finished_.clear();
}

void ConnectionThreads::shutdown() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return busy_ == 0; });
  JoinFinished();
}

}  // namespace server
