/*
 * Counts running and waiting calls under one mutex and hands a move-only ticket to each call let
 * in. Giving up the ticket lowers the counts and wakes the waiters.
 */
#include "server/CallAdmission.h"

#include <algorithm>
#include <utility>

namespace server {

CallAdmission::CallAdmission(size_t slots, size_t largeSlots)
    : slots_(std::max<size_t>(1, slots)), largeSlots_(std::max<size_t>(1, largeSlots)) {}

CallAdmission::Ticket CallAdmission::Enter(size_t requestBytes) {
  const bool large = requestBytes >= kLargeCallBytes;
  std::unique_lock<std::mutex> lock(mutex_);
  if (large) {
    if (large_ >= largeSlots_) return Ticket();
    // Counted before the wait below, so a large call still waiting for a slot already takes up a
    // large one.
    ++large_;
  }
  ++entering_;
  freed_.wait(lock, [this] { return running_ < slots_; });
  --entering_;
  ++running_;
  return Ticket(this, large);
}

bool CallAdmission::Idle() {
  std::lock_guard<std::mutex> lock(mutex_);
  return running_ == 0 && entering_ == 0;
}

CallAdmission::Ticket::Ticket(Ticket&& other) noexcept
    : owner_(std::exchange(other.owner_, nullptr)), large_(other.large_) {}

CallAdmission::Ticket& CallAdmission::Ticket::operator=(Ticket&& other) noexcept {
  if (this != &other) {
    // Gives back the slot this ticket holds; overwriting owner_ first would leave that slot
    // counted for good.
    Release();
    owner_ = std::exchange(other.owner_, nullptr);
    large_ = other.large_;
  }
  return *this;
}

CallAdmission::Ticket::~Ticket() { Release(); }

void CallAdmission::Ticket::Release() {
  if (!owner_) return;
  {
    std::lock_guard<std::mutex> lock(owner_->mutex_);
    --owner_->running_;
    if (large_) --owner_->large_;
  }
  owner_->freed_.notify_all();
  owner_ = nullptr;
}

}  // namespace server
