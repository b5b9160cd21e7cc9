#pragma once
// The time a calculation call may take. Each call of the calculation service
// opens a budget on its thread; the long loops of the construction, the
// configuration searches and the frame solve check it, so a request that
// would run for minutes (or never end) is answered with an error instead of
// holding a worker. Nested calls keep the earlier end.
//
// The default budget is 45 s, so an answer comes before a proxy's usual 60 s
// read timeout gives up; the environment variable ROOFPLAN_CALC_SECONDS
// (whole seconds, 1 to 3600) changes it for the process.

#include <chrono>
#include <cstdint>
#include <stdexcept>

namespace statics {

class ECallBudgetExceeded : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The budget of a call when none is given: ROOFPLAN_CALC_SECONDS or 45 s.
std::chrono::milliseconds DefaultCallBudget();

// The calling thread's calculation must end within the budget from now on.
class TCallBudget {
 public:
  TCallBudget();
  explicit TCallBudget(std::chrono::milliseconds budget);
  ~TCallBudget();
  TCallBudget(const TCallBudget&) = delete;
  TCallBudget& operator=(const TCallBudget&) = delete;

 private:
  std::chrono::steady_clock::time_point before_;
  std::chrono::milliseconds budgetBefore_;
};

// Raises ECallBudgetExceeded once the calling thread's budget is spent; does
// nothing on a thread without a budget.
void CheckCallBudget();

}  // namespace statics
