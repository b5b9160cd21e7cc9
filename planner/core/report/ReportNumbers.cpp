/*
 * Turns numbers into report text with a fixed number of decimals, using the separators of the
 * process's current locale. A ReportLanguageNumbers object switches those separators to the report
 * language while it lives, so texts must be formatted within its lifetime. FormatNumber alone adds
 * thousands separators; the length functions convert to the measurement system first.
 */
#include "planner/core/report/ReportNumbers.h"

#include "planner/core/common/EinheitenUtils.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"

namespace planner::report {

namespace {

// Only the two separators are exchanged; the other settings stay as they were. Any language other
// than 1 gets the German ones.
platform::LocaleSettings WithSeparatorsOf(uint8_t language, platform::LocaleSettings settings) {
  const platform::LocaleSettings separators =
      language == 1 ? platform::EnglishLocale() : platform::GermanLocale();
  settings.decimalSeparator = separators.decimalSeparator;
  settings.thousandSeparator = separators.thousandSeparator;
  return settings;
}

}  // namespace

// SetCurrentLocale hands back the replaced settings, which the destructor restores; nested objects
// must therefore end in reverse order.
ReportLanguageNumbers::ReportLanguageNumbers(uint8_t language)
    : previous_(platform::SetCurrentLocale(WithSeparatorsOf(language, platform::CurrentLocale()))) {}

ReportLanguageNumbers::~ReportLanguageNumbers() { platform::SetCurrentLocale(previous_); }

std::string FormatFixed(double value, int decimals, int significant) {
  return platform::FloatToStrFixed(value, platform::CurrentLocale().decimalSeparator, significant, decimals);
}

std::string FormatNumber(double value, int decimals, int significant) {
  const platform::LocaleSettings locale = platform::CurrentLocale();
  std::string text = FormatFixed(value, decimals, significant);
  if (text.find('E') != std::string::npos) return text;  // exponent notation has no groups
  const size_t begin = !text.empty() && text[0] == '-' ? 1 : 0;
  size_t end = text.find(locale.decimalSeparator);
  if (end == std::string::npos) end = text.size();
  // Working from the right keeps the positions still to come valid: -1234567,5 becomes -1234.567,5
  // and then -1.234.567,5. The sign is not counted, so -123 gets no separator.
  for (size_t digits = end - begin; digits > 3; digits -= 3) {
    end -= 3;
    text.insert(end, 1, locale.thousandSeparator);
  }
  return text;
}

std::string FormatPercent(double fraction) { return FormatFixed(fraction * 100.0, 1) + " %"; }

std::string FormatLengthMm(double mm, uint8_t system, int decimals) {
  const uint8_t unit = GetLaengenEinheit(kMillimetre, system);
  const double shown = ConvertLaenge(platform::Variant(mm), kMillimetre, system).AsDouble();
  return FormatFixed(shown, decimals) + " " + GetLaengenEinheitText(unit);
}

std::string FormatLengthM(double mm, uint8_t system) {
  const double metres = mm / 1000.0;
  const uint8_t unit = GetLaengenEinheit(kMetre, system);
  if (unit == kMetre) return FormatFixed(metres, 2) + " " + GetLaengenEinheitText(unit);
  return ConvertLaenge(platform::Variant(metres), kMetre, system).AsString() + " " + GetLaengenEinheitText(unit);
}

std::string FormatAngle(double degrees) { return FormatFixed(degrees, 0) + " °"; }

}  // namespace planner::report
