/*
 * Checks, reads and prints the text of a numeric field according to one settings object. During
 * typing a text is only tested character by character; when editing ends, Finish strips the
 * suffix, reads the value, clamps it and prints it again. Digits-only text skips the clamping and
 * printing. No method changes the settings, and the decimal separator is fetched from the current
 * locale on each use.
 */
#include "planner/core/shell/NumericEditRules.h"

#include <algorithm>
#include <cmath>

#include "planner/core/EinheitenUtils.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"

namespace planner {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// Text and suffix are both trimmed of spaces before comparing, so with the suffix " mm" both "12
// mm" and "12mm" give "12".
std::string NumericEditRules::WithoutSuffix(const std::string& text) const {
  std::string plain = Trim(text);
  const std::string suffix = Trim(s_.suffix);
  if (!suffix.empty() && plain.size() >= suffix.size() &&
      plain.compare(plain.size() - suffix.size(), suffix.size(), suffix) == 0) {
    plain = Trim(plain.substr(0, plain.size() - suffix.size()));
  }
  return plain;
}

bool NumericEditRules::AcceptsWhileTyping(const std::string& text) const {
  switch (s_.mode) {
    case NumericEditMode::DigitsOnly: return std::all_of(text.begin(), text.end(), IsDigit);
    case NumericEditMode::FeetInches:
      return std::all_of(text.begin(), text.end(), [](char c) {
        return IsDigit(c) || c == '\'' || c == ' ' || c == '-' || c == platform::CurrentLocale().decimalSeparator;
      });
    case NumericEditMode::Number: break;
  }
  const char separator = platform::CurrentLocale().decimalSeparator;
  // A minus may be typed when there is no minimum or it lies below zero; a minimum of 0 refuses
  // it.
  const bool negativeAllowed = !s_.hasMinimum || s_.minimum < 0;
  size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    if (!negativeAllowed) return false;
    ++i;
  }
  int separators = 0;
  int places = 0;
  for (; i < text.size(); ++i) {
    if (text[i] == separator) {
      if (++separators > 1 || s_.decimals == 0) return false;
    } else if (IsDigit(text[i])) {
      // Only digits behind the separator are counted: with two decimals and a point as separator,
      // "1234.56" passes and one more digit is refused.
      if (separators && ++places > s_.decimals) return false;
    } else {
      return false;
    }
  }
  return true;
}

// Standard exceptions thrown during conversion end as no value, so callers only test the optional.
std::optional<double> NumericEditRules::ValueOf(const std::string& text) const {
  const std::string plain = WithoutSuffix(text);
  if (plain.empty()) return std::nullopt;
  try {
    switch (s_.mode) {
      case NumericEditMode::DigitsOnly:
        if (!std::all_of(plain.begin(), plain.end(), IsDigit)) return std::nullopt;
        return LocaleTextToFloat(plain);
      case NumericEditMode::FeetInches:
        return FeetInchesTextToMetres(NormalizeFussZollText(platform::Variant(plain), kFeetInches).AsString());
      case NumericEditMode::Number: return LocaleTextToFloat(plain);
    }
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// The minimum is applied last and therefore wins if it exceeds the maximum.
double NumericEditRules::Clamp(double value) const {
  if (s_.hasMaximum && value > s_.maximum) value = s_.maximum;
  if (s_.hasMinimum && value < s_.minimum) value = s_.minimum;
  return value;
}

std::string NumericEditRules::Format(double value) const {
  if (s_.mode == NumericEditMode::FeetInches) return MetresToFeetInchesText(value);
  const char separator = platform::CurrentLocale().decimalSeparator;
  const int decimals = s_.mode == NumericEditMode::DigitsOnly ? 0 : std::clamp(s_.decimals, 0, 18);
  return platform::FloatToStrFixed(value, separator, 17, decimals) + s_.suffix;
}

std::string NumericEditRules::Finish(const std::string& text, const std::string& previous) const {
  // Digits never pass through a double here, because "01067" would come back as "1067".
  if (s_.mode == NumericEditMode::DigitsOnly) {
    const std::string plain = WithoutSuffix(text);
    if (plain.empty() || !std::all_of(plain.begin(), plain.end(), IsDigit)) return previous;
    return plain;  // leading zeros stay
  }
  const std::optional<double> value = ValueOf(text);
  if (!value) return previous;
  return Format(Clamp(*value));
}

// Both comparisons are strict, so a value exactly on a critical point stays Normal.
CriticalState NumericEditRules::Critical(double value) const {
  if (s_.criticalAbove && value > *s_.criticalAbove) return CriticalState::Above;
  if (s_.criticalBelow && value < *s_.criticalBelow) return CriticalState::Below;
  return CriticalState::Normal;
}

}  // namespace planner
