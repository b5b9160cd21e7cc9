/*
 * Decides what a numeric input field accepts, which value its text has and how that value is
 * shown. AcceptsWhileTyping checks characters only; Read removes the suffix, lets ValueOf parse
 * the text by mode, then applies the whole-number rule and the limits and words a refusal. Finish
 * formats what was accepted or falls back to the previous text. The methods are const and work
 * from the settings in s_.
 */
#include "planner/core/common/NumericEditRules.h"

#include <algorithm>
#include <cmath>

#include "planner/core/common/Dictionary.h"
#include "planner/core/common/EinheitenUtils.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"

namespace planner {

namespace {

constexpr int32_t kTextNoNumber = 1143059;  // "ist keine gültige Zahl."

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Bounds the search for extra places in Finish; a larger configured number of decimals is not
// reduced by it.
constexpr int kMostPlacesShown = 9;

bool HasMorePlaces(double value, int decimals) {
  if (decimals < 0 || decimals > 12) return false;
  const double scaled = value * std::pow(10.0, decimals);
  // The tolerance grows with the number, so binary rounding noise does not count as a decimal
  // place. 9.33 has more than one place (93.3 against 93) but not more than two (933).
  return std::fabs(scaled - std::round(scaled)) > 1e-6 * std::max(1.0, std::fabs(scaled));
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// Text and suffix are both trimmed before comparing, so "12 mm" and "12mm" each lose a suffix set
// as " mm".
std::string NumericEditRules::WithoutSuffix(const std::string& text) const {
  std::string plain = Trim(text);
  const std::string suffix = Trim(s_.suffix);
  if (!suffix.empty() && plain.size() >= suffix.size() &&
      plain.compare(plain.size() - suffix.size(), suffix.size(), suffix) == 0) {
    plain = Trim(plain.substr(0, plain.size() - suffix.size()));
  }
  return plain;
}

// The order of characters is not judged, because unfinished input such as "-" must be allowed on
// the way to "-5".
bool NumericEditRules::AcceptsWhileTyping(const std::string& text) const {
  const auto only = [&text](const char* allowed) { return text.find_first_not_of(allowed) == std::string::npos; };
  switch (s_.mode) {
    case NumericEditMode::DigitsOnly: return only("0123456789");
    case NumericEditMode::FeetInches: return only("0123456789' -.,");
    case NumericEditMode::Number: break;
  }
  return only("0123456789-+.,");
}

// The second line tells the user what would be accepted: the range, the single limit, or a
// formatted zero as a pattern when no limit is set.
std::string NumericEditRules::Refusal(const std::string& typed, bool unreadable) const {
  std::string text = "'" + typed + "'";
  if (unreadable) text += " " + GetText(kTextNoNumber);
  text += "\n";
  if (s_.mode == NumericEditMode::DigitsOnly) return text + "0 … 9";
  const std::string shownMinimum = Format(s_.minimum), shownMaximum = Format(s_.maximum);
  if (s_.hasMinimum && s_.hasMaximum) return text + shownMinimum + " … " + shownMaximum;
  if (s_.hasMinimum) return text + "≥ " + shownMinimum;
  if (s_.hasMaximum) return text + "≤ " + shownMaximum;
  return text + Format(0.0);
}

// Parses without checking limits. In feet-and-inches mode the value is in metres, so the limits in
// s_ are compared in metres too.
std::optional<double> NumericEditRules::ValueOf(const std::string& text) const {
  const std::string plain = WithoutSuffix(text);
  if (plain.empty()) return std::nullopt;
  std::optional<double> value;
  switch (s_.mode) {
    case NumericEditMode::DigitsOnly:
      if (std::all_of(plain.begin(), plain.end(), IsDigit)) value = platform::TextToFloat(plain, '.');
      break;
    case NumericEditMode::FeetInches:
      try {
        value = FeetInchesTextToMetres(NormalizeFussZollText(platform::Variant(plain), kFeetInches).AsString());
      } catch (const std::exception&) {
      }
      break;
    case NumericEditMode::Number: value = ReadLocaleNumber(plain); break;
  }
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

NumericEntry NumericEditRules::Read(const std::string& text) const {
  const std::string plain = WithoutSuffix(text);
  // An empty field returns before any refusal is worded.
  if (plain.empty()) return {};
  const std::optional<double> value = ValueOf(plain);
  if (!value) return {std::nullopt, Refusal(plain, true)};
  // A field of whole numbers (millimetres, counts) takes no fraction: "9,33"
  // there is no value of it, and dropping the separator would make it 933.
  const bool fraction = s_.mode == NumericEditMode::Number && s_.decimals == 0 && HasMorePlaces(*value, 0);
  // The limits themselves are allowed values.
  const bool outside = (s_.hasMinimum && *value < s_.minimum) || (s_.hasMaximum && *value > s_.maximum);
  if (fraction || outside) return {std::nullopt, Refusal(plain, false)};
  return {value, ""};
}

// The minimum is applied last and therefore wins if the limits cross: with maximum 5 and minimum
// 10, 7 ends as 10.
double NumericEditRules::Clamp(double value) const {
  if (s_.hasMaximum && value > s_.maximum) value = s_.maximum;
  if (s_.hasMinimum && value < s_.minimum) value = s_.minimum;
  return value;
}

std::string NumericEditRules::Format(double value) const { return FormatWith(value, s_.decimals); }

std::string NumericEditRules::FormatWith(double value, int decimals) const {
  // Feet and inches bring their own marks and two decimals, so decimals and suffix are not used.
  if (s_.mode == NumericEditMode::FeetInches) return MetresToFeetInchesText(value);
  const char separator = platform::CurrentLocale().decimalSeparator;
  decimals = s_.mode == NumericEditMode::DigitsOnly ? 0 : std::clamp(decimals, 0, 18);
  return platform::FloatToStrFixed(value, separator, 17, decimals) + s_.suffix;
}

std::string NumericEditRules::Finish(const std::string& text, const std::string& previous) const {
  // Digits are kept as text because formatting a number would turn "007" into "7".
  if (s_.mode == NumericEditMode::DigitsOnly) {
    const std::string plain = WithoutSuffix(text);
    if (plain.empty() || !std::all_of(plain.begin(), plain.end(), IsDigit)) return previous;
    return plain;  // leading zeros stay
  }
  const std::optional<double> value = Read(text).value;
  if (!value) return previous;
  // The places typed beyond the usual ones stay: the field shows the value it keeps.
  int decimals = std::max(s_.decimals, 0);
  while (decimals < kMostPlacesShown && HasMorePlaces(*value, decimals)) ++decimals;
  // With one usual decimal, a typed 2.345 is shown with three places, so reading the field again
  // gives the same value.
  return FormatWith(*value, decimals);
}

// A value equal to a threshold is still normal, and the upper threshold is tested first.
CriticalState NumericEditRules::Critical(double value) const {
  if (s_.criticalAbove && value > *s_.criticalAbove) return CriticalState::Above;
  if (s_.criticalBelow && value < *s_.criticalBelow) return CriticalState::Below;
  return CriticalState::Normal;
}

}  // namespace planner
