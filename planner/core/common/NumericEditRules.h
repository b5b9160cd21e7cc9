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

// A finished text read by the field's rules: the value exactly as typed, or
// why it has none. An empty text has neither.
struct NumericEntry {
  std::optional<double> value;
  std::string refusal;  // what the field expected, for the user
};

class NumericEditRules {
 public:
  explicit NumericEditRules(NumericEditSettings settings) : s_(std::move(settings)) {}
  const NumericEditSettings& Settings() const { return s_; }

  // The text may stand in the field while typing: every character a number
  // of the field's mode may hold (both decimal separators and a sign
  // included), so no keystroke is dropped unseen; the suffix is not part of it.
  bool AcceptsWhileTyping(const std::string& text) const;
  // The number a text (suffix allowed) stands for, by the user's locale and
  // the other separator where unambiguous: a number in Number mode, the
  // digits' number in DigitsOnly mode, metres in FeetInches mode; nothing for
  // an empty or unreadable text. No limit is applied.
  std::optional<double> ValueOf(const std::string& text) const;
  // A finished entry: its value, or why the field takes none (unreadable, a
  // fraction in a field of whole numbers, beyond minimum or maximum). A value
  // is never rounded or moved to a limit: the user sees what was refused.
  NumericEntry Read(const std::string& text) const;
  // The value within minimum and maximum (for values the program sets).
  double Clamp(double value) const;
  // The value as the field shows it, with the suffix.
  std::string Format(double value) const;
  // What the field holds after editing ends: the value of Read formatted
  // (with the places typed beyond the usual ones), or `previous` when the
  // text has no value.
  std::string Finish(const std::string& text, const std::string& previous) const;
  CriticalState Critical(double value) const;

 private:
  std::string WithoutSuffix(const std::string& text) const;
  std::string Refusal(const std::string& typed, bool unreadable) const;
  std::string FormatWith(double value, int decimals) const;
  NumericEditSettings s_;
};

}  // namespace planner
