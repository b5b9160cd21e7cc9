/*
 * Lets a value within its bounds, both included, pass silently and otherwise throws an exception
 * with a finished message. The range check formats doubles with their unit, the choice check whole
 * numbers without one.
 */
#include "statics/model/ValueRanges.h"

#include <cmath>

#include "objectstore/StoreBase.h"
#include "platform/NumberFormat.h"

namespace statics {

namespace {

constexpr const char* kAusserhalb =
    "Die Anfrage wurde abgewiesen: %s von %s liegt außerhalb des zulässigen Bereichs von %s bis %s.";
constexpr const char* kAuswahl = "Die Anfrage wurde abgewiesen: %s %s ist nicht zulässig; zulässig sind %s.";

std::string NumberText(double wert) {
  // NaN and the infinities get their own words here, so the number formatter only sees finite
  // values.
  if (std::isnan(wert)) return "NaN";
  if (std::isinf(wert)) return wert > 0 ? "unendlich" : "-unendlich";
  // The messages are German: a decimal comma, whatever the process locale.
  return platform::FloatToStrGeneral(wert, ',');
}

std::string WithUnit(double wert, const char* einheit) {
  const std::string e = einheit;
  // The degree sign follows the number directly, and an empty unit must not leave a trailing space
  // in the sentence; other units are set off by one.
  if (e.empty() || e == "°") return NumberText(wert) + e;
  return NumberText(wert) + " " + e;
}

}  // namespace

void CheckRange(const std::string& name, double wert, const TZulaessigerBereich& b) {
  if (wert >= b.Min && wert <= b.Max) return;  // false for NaN
  throw ERequestRefused(StoreFormat(kAusserhalb, {name, WithUnit(wert, b.Einheit), WithUnit(b.Min, b.Einheit),
                                                  WithUnit(b.Max, b.Einheit)}));
}

void CheckChoice(const std::string& name, int64_t wert, int64_t min, int64_t max) {
  if (wert >= min && wert <= max) return;
  throw ERequestRefused(StoreFormat(
      kAuswahl, {name, std::to_string(wert), std::to_string(min) + " bis " + std::to_string(max)}));
}

}  // namespace statics
