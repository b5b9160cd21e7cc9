#pragma once
// Which calls may run now. At most `slots` calls run at once; a further call
// waits for a slot. A large call (its request at least kLargeCallBytes) may
// need gigabytes while it runs, so at most `largeSlots` of them run or wait at
// once; one more is refused at once with "busy, retry" instead of exhausting
// the machine's memory.

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace server {

// A request of this size holds several thousand modules.
inline constexpr size_t kLargeCallBytes = size_t{256} << 10;

class CallAdmission {
 public:
  CallAdmission(size_t slots, size_t largeSlots);

  // Holds a slot (and a large slot) until it is destroyed; empty when refused.
  class Ticket {
   public:
    Ticket() = default;
    Ticket(Ticket&& other) noexcept;
    Ticket& operator=(Ticket&& other) noexcept;
    ~Ticket();
    explicit operator bool() const { return owner_ != nullptr; }

   private:
    friend class CallAdmission;
    Ticket(CallAdmission* owner, bool large) : owner_(owner), large_(large) {}
    void Release();
    CallAdmission* owner_ = nullptr;
    bool large_ = false;
  };

  // Waits for a slot; a large call finding every large slot taken is refused.
  Ticket Enter(size_t requestBytes);
  // True while no call runs or waits.
  bool Idle();

 private:
  const size_t slots_;
  const size_t largeSlots_;
  std::mutex mutex_;
  std::condition_variable freed_;
  size_t running_ = 0;
  size_t entering_ = 0;
  size_t large_ = 0;
};

}  // namespace server
