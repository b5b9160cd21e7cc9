#pragma once
// How the report writes its numbers: the shared fixed (p, d) form of the
// report tables, the percent form of utilisations, and the length and angle
// texts of the roof and house tables. Everything follows the locale in
// effect (platform/Locale.h), which a print run sets to the separators of the
// report's language, and the planner's units (EinheitenUtils.h).

#include <cstdint>
#include <string>

#include "platform/Locale.h"

namespace planner::report {

// For one print run, from building the rows to laying out the pages: numbers
// print with the separators of the report's language (1 English: a decimal
// point and comma groups; the others a decimal comma and point groups),
// whatever the user's locale. Dates and times keep the user's formats. The
// locale is process-wide, so the run must not overlap anything else that
// formats numbers; the previous settings come back at the end.
class ReportLanguageNumbers {
 public:
  explicit ReportLanguageNumbers(uint8_t language);
  ~ReportLanguageNumbers();
  ReportLanguageNumbers(const ReportLanguageNumbers&) = delete;
  ReportLanguageNumbers& operator=(const ReportLanguageNumbers&) = delete;

 private:
  platform::LocaleSettings previous_;
};

// "Fixed d": rounded to at most `significant` digits, written with exactly
// `decimals` decimals and the locale's separator ("12,350" for 12.3456 at 4
// and 3); a value whose integer part needs more digits than `significant`
// (10000 or more at 4) is written in exponent notation instead ("1,235E4").
std::string FormatFixed(double value, int decimals, int significant = 4);

// The same with the locale's thousands separator in the integer part
// ("12.345,68" for 12345.678 at 2 and 10).
std::string FormatNumber(double value, int decimals, int significant = 4);

// A stored fraction as a percentage: fraction x 100, fixed 1, then " %".
std::string FormatPercent(double fraction);

// A length stored in mm, in the display unit of the measurement system:
// fixed `decimals`, a blank and "mm" or, imperial, the inches and "''".
std::string FormatLengthMm(double mm, uint8_t system, int decimals = 1);
// A length stored in mm shown in metres: metric fixed 2, " m"; imperial the
// feet-and-inches text of the planner's units followed by a blank (the feet
// unit has no label of its own).
std::string FormatLengthM(double mm, uint8_t system);
// An angle in degrees: fixed 0 followed by " °".
std::string FormatAngle(double degrees);

}  // namespace planner::report
