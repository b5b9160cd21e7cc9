#pragma once
// The rules of the planner's validated number field, without widgets: which
// texts may be typed, what value a text has, how a value is shown, and the
// colouring of values beyond the critical points. Numbers follow the user's
// locale.
//
// Modes: a decimal number (with `decimals` places, 0 for whole numbers), a
// digits-only text (postcodes and the like; leading zeros kept), or free
// feet-and-inches text (3' 3,37'') whose value is in metres.

#include <optional>
#include <string>

namespace planner {

enum class NumericEditMode { Number, DigitsOnly, FeetInches };

struct NumericEditSettings {
  NumericEditMode mode = NumericEditMode::Number;
  bool hasMinimum = false;
  bool hasMaximum = false;
  double minimum = 0.0;
  double maximum = 0.0;
  int decimals = 2;
  std::string suffix;  // shown after the value, e.g. " mm"
  // Critical points: values above `criticalAbove` or below `criticalBelow`
  // are coloured.
  std::optional<double> criticalAbove;
  std::optional<double> criticalBelow;
};

enum class CriticalState { Normal, Above, Below };

class NumericEditRules {
 public:
  explicit NumericEditRules(NumericEditSettings settings) : s_(std::move(settings)) {}
  const NumericEditSettings& Settings() const { return s_; }

  // The text may stand in the field while typing (a sign or separator alone
  // included); the suffix is not part of it.
  bool AcceptsWhileTyping(const std::string& text) const;
  // The value of a finished text (suffix allowed): a number in Number mode,
  // the digits' number in DigitsOnly mode, metres in FeetInches mode; nothing
  // for an empty or unreadable text.
  std::optional<double> ValueOf(const std::string& text) const;
  // The value within minimum and maximum.
  double Clamp(double value) const;
  // The value as the field shows it, with the suffix.
  std::string Format(double value) const;
  // What the field holds after editing ends: the clamped value formatted, or
  // `previous` when the text has no value.
  std::string Finish(const std::string& text, const std::string& previous) const;
  CriticalState Critical(double value) const;

 private:
  std::string WithoutSuffix(const std::string& text) const;
  NumericEditSettings s_;
};

}  // namespace planner
