/*
 * Keeps one deadline per thread: a TCallBudget object may move it closer and puts the former one
 * back when it ends, and CheckCallBudget throws once it has passed. Nothing is interrupted from
 * outside, so a loop stops only where it calls the check.
 */
#include "statics/model/CallBudget.h"

#include <cstdlib>
#include <string>

namespace statics {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kStandardBudget{45};

thread_local Clock::time_point tEnde = Clock::time_point::max();
thread_local std::chrono::milliseconds tBudget{0};

std::chrono::milliseconds AusDerUmgebung() {
  const char* text = std::getenv("ROOFPLAN_CALC_SECONDS");
  if (!text || !*text) return kStandardBudget;
  char* end = nullptr;
  const long seconds = std::strtol(text, &end, 10);
  // Trailing text such as "90s" also falls back to the default, and a number too large for long
  // saturates and fails the upper limit.
  if (*end != '\0' || seconds < 1 || seconds > 3600) return kStandardBudget;
  return std::chrono::seconds(seconds);
}

}  // namespace

std::chrono::milliseconds DefaultCallBudget() {
  static const std::chrono::milliseconds budget = AusDerUmgebung();
  return budget;
}

TCallBudget::TCallBudget() : TCallBudget(DefaultCallBudget()) {}

TCallBudget::TCallBudget(std::chrono::milliseconds budget) : before_(tEnde), budgetBefore_(tBudget) {
  const Clock::time_point ende = Clock::now() + budget;
  // tBudget changes only together with tEnde, so the error message names the budget that ran out.
  if (ende < tEnde) {
    tEnde = ende;
    tBudget = budget;
  }
}

// Nested budgets must end in reverse order on their own thread, or an outdated deadline is
// restored.
TCallBudget::~TCallBudget() {
  tEnde = before_;
  tBudget = budgetBefore_;
}

void CheckCallBudget() {
  if (tEnde == Clock::time_point::max() || Clock::now() <= tEnde) return;
  const auto ms = tBudget.count();
  const std::string dauer = ms >= 1000 && ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
  throw ECallBudgetExceeded("Die Berechnung wurde nach " + dauer +
                            " abgebrochen: so lange darf ein Aufruf höchstens rechnen. "
                            "Bitte die Anfrage verkleinern (weniger Module, größere Befestigerabstände).");
}

}  // namespace statics
