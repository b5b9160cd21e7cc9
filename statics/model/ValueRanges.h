#pragma once
// The sound ranges of the values a calculation request or a load call
// carries, and the refusal that names a value outside them. Every server that
// takes such values (the calculation service, the German site-loads server)
// refuses with the same German sentence: the value, what was sent and the
// range; nothing is calculated.
//
// Units: mm, degrees, kg, m (altitude), kN/m² (loads), m/s (US wind speed).

#include <cstdint>
#include <stdexcept>
#include <string>

namespace statics {

class ERequestRefused : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

struct TZulaessigerBereich {
  double Min;
  double Max;
  const char* Einheit;
};

namespace wertebereich {
inline constexpr TZulaessigerBereich kGebaeudemass{1000.0, 500000.0, "mm"};
inline constexpr TZulaessigerBereich kGebaeudehoehe{1000.0, 300000.0, "mm"};
inline constexpr TZulaessigerBereich kNeigung{0.0, 75.0, "°"};
inline constexpr TZulaessigerBereich kUeberhang{0.0, 50000.0, "mm"};
inline constexpr TZulaessigerBereich kModulmass{100.0, 5000.0, "mm"};
inline constexpr TZulaessigerBereich kModulgewicht{0.0, 500.0, "kg"};
inline constexpr TZulaessigerBereich kGelaendehoehe{-500.0, 5000.0, "m"};
inline constexpr TZulaessigerBereich kFlaechenlast{0.0, 50.0, "kN/m²"};
inline constexpr TZulaessigerBereich kGeschwindigkeitsdruck{0.0, 10.0, "kN/m²"};
inline constexpr TZulaessigerBereich kTopographiebeiwert{0.0, 5.0, ""};
}  // namespace wertebereich

// Raises ERequestRefused naming `name` (with its article, as the sentence
// reads: "die Dachneigung") unless Min <= wert <= Max; NaN is refused.
void CheckRange(const std::string& name, double wert, const TZulaessigerBereich& bereich);

// Raises ERequestRefused unless min <= wert <= max (an enumerated value).
void CheckChoice(const std::string& name, int64_t wert, int64_t min, int64_t max);

}  // namespace statics
