#pragma once
// The user's locale as the property text forms and range messages need it.
// The settings are process-wide and replaceable, so tests pin a German or an
// English locale and a GUI host can take the desktop's.

#include <string>

namespace platform {

struct LocaleSettings {
  std::string name = "de";
  char decimalSeparator = ',';
  char thousandSeparator = '.';
  // Format pictures: d dd m mm yy yyyy for dates; h hh n nn s ss and AMPM for times.
  std::string shortDateFormat = "dd.mm.yyyy";
  std::string longTimeFormat = "hh:nn:ss";
};

LocaleSettings GermanLocale();
LocaleSettings EnglishLocale();

// The locale in effect; chosen from LANG at first use (German unless it names English).
LocaleSettings CurrentLocale();
// Replaces the locale in effect; returns the previous one.
LocaleSettings SetCurrentLocale(const LocaleSettings& settings);

// Formats with the locale's decimal separator, like printf's "%.*f" (decimals
// taken within 0..400), whatever the C library's LC_NUMERIC says.
std::string FormatFixed(double value, int decimals);
std::string FormatShortDate(double date);
std::string FormatLongTime(double time);
// Short date, then the long time unless the time is exactly midnight.
std::string FormatDateTime(double dateTime);

// Locale comparison of two UTF-8 texts, case-sensitive, linguistic: letters
// compare by their base letter first (a < B < c, ä next to a), then by accent,
// then lower case before upper case. Returns -1, 0 or 1.
int CompareLocaleText(const std::string& a, const std::string& b);
// Lower case under the locale's rules (Latin letters including accented ones).
std::string LocaleLowerCase(const std::string& text);

}  // namespace platform
