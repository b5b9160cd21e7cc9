/*
 * Converts quantities between metric and imperial display units and reads and writes the number
 * texts this needs. Each kind of quantity has a label lookup, a choice of display unit and a
 * conversion that works towards that same unit. Quantities with just two units share PairUnit and
 * ConvertPair; length and force have tables of their own. Partly typed feet-and-inches texts have
 * to pass NormalizeFussZollText before ConvertLaenge can read them. Nothing is stored here, but
 * texts depend on the locale's decimal separator at the moment of the call.
 */
#include "planner/core/common/EinheitenUtils.h"

#include <cmath>
#include <iterator>

#include "platform/Locale.h"
#include "platform/NumberFormat.h"

namespace planner {

using platform::Variant;

namespace {

// N is taken from the label array itself, so a table can grow without a separate count; a code
// past its end gives an empty text.
template <size_t N>
std::string Label(const char* const (&labels)[N], uint8_t unit) {
  return unit < N ? labels[unit] : "";
}

// Units whose display unit is the system itself (code 0 metric, 1 imperial).
uint8_t PairUnit(uint8_t system) { return system == kImperial ? 1 : 0; }

// A conversion between the two units of a pair.
double ConvertPair(uint8_t unit, uint8_t system, double value, double toImperial, double toMetric) {
  if (unit > 1) return value;  // no unit of the table
  const uint8_t target = PairUnit(system);
  if (unit == target) return value;
  // Here the value is known to be in the other unit of the pair. The two factors are rounded
  // separately, so a round trip is not exact: 1 m² becomes 10.76391 ft² and then 0.9999995 m².
  // Convert from the stored value, not from a displayed one.
  return value * (target == 1 ? toImperial : toMetric);
}

// Texts are read by the user's number format, other variants by their own conversion. A variant
// type error is turned into EConvertError, so callers have one exception type to handle for both.
double NumberOf(const Variant& value) {
  if (value.Type() == platform::VariantType::String) return LocaleTextToFloat(value.AsString());
  try {
    return value.AsDouble();
  } catch (const platform::EVariantTypeError& error) {
    throw EConvertError(error.what());
  }
}

std::string Trimmed(std::string text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::string ZeroInchesText() { return std::string("0") + platform::CurrentLocale().decimalSeparator + "0''"; }

}  // namespace

std::optional<double> ReadLocaleNumber(const std::string& text) {
  const char separator = platform::CurrentLocale().decimalSeparator;
  if (const std::optional<double> value = platform::TextToFloat(text, separator)) return value;
  const char other = separator == ',' ? '.' : ',';
  const std::string plain = Trimmed(text);
  const size_t at = plain.find(other);
  // A separator that occurs twice can only be grouping, as in "1.250.000", so the text gets no
  // value.
  if (at == std::string::npos || plain.find(other, at + 1) != std::string::npos) return std::nullopt;
  if (plain.find(separator) != std::string::npos) return std::nullopt;  // "1.250,5": grouped
  // One to three digits, not starting with 0, before exactly three digits: a thousands group.
  const size_t digitsFrom = plain[0] == '-' || plain[0] == '+' ? 1 : 0;
  // A sign stands before the separator, so digitsFrom never exceeds at; for ".5" or "-.5" the
  // whole part is simply empty.
  const std::string whole = plain.substr(digitsFrom, at - digitsFrom);
  const std::string part = plain.substr(at + 1);
  const auto allDigits = [](const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
  };
  // With a comma locale "1.250" is ambiguous and refused, while "0.250", "1.25" and "1250.500"
  // cannot be thousands groups and read as 0.25, 1.25 and 1250.5. The allDigits test comes first
  // because whole[0] needs a non-empty text.
  if (allDigits(whole) && whole.size() <= 3 && whole[0] != '0' && part.size() == 3 && allDigits(part)) {
    return std::nullopt;
  }
  return platform::TextToFloat(plain, other);
}

double LocaleTextToFloat(const std::string& text) {
  const std::optional<double> value = ReadLocaleNumber(text);
  if (!value) throw EConvertError("'" + text + "' ist kein gültiger Gleitkommawert");
  return *value;
}

// 1 m is 3.28084 ft: 3 whole feet, and 0.28084 x 12 gives 3.37 inches. Truncation goes towards
// zero, so for a negative length the inches carry the sign as well: -1 m gives "-3' -3,37''",
// which FeetInchesTextToMetres adds up again correctly.
std::string MetresToFeetInchesText(double metres) {
  const double feetTotal = metres * 3.28084;
  const double feet = std::trunc(feetTotal);
  const double inches = (feetTotal - feet) * 12.0;
  return std::to_string(static_cast<long long>(feet)) + "' " +
         platform::FloatToStrFixed(inches, platform::CurrentLocale().decimalSeparator, 17, 2) + "''";
}

// Only spaces separate the parts. Marks are turned into spaces after that decision and trimmed off
// later, so "3' 3,37''" yields "3" and "3,37", about 1 m, while "3'4''" stays one part and raises.
// Each part is read with its own sign.
double FeetInchesTextToMetres(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (c == ' ') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part.push_back(c == '\'' ? ' ' : c);
    }
  }
  if (!part.empty()) parts.push_back(part);
  if (parts.size() != 2) throw EConvertError("'" + text + "' ist keine Angabe in Fuß und Zoll");
  const double feet = LocaleTextToFloat(Trimmed(parts[0]));
  const double inches = LocaleTextToFloat(Trimmed(parts[1]));
  return (inches / 12.0 + feet) * 0.3048;
}

// The cases build on each other: no mark at all means feet, a mark but no double mark means feet
// with their mark, and a leading double mark without a space means inches. So "5" and "5'" both
// become "5' 0,0''" and "7''" becomes "0' 7''" under a comma locale.
Variant NormalizeFussZollText(const Variant& value, uint8_t unit) {
  if (unit != kFeetInches) return value;
  const std::string text = Trimmed(value.AsString());
  const size_t firstMark = text.find('\'');
  if (firstMark == std::string::npos) return Variant(text + "' " + ZeroInchesText());
  const size_t doubleMark = text.find("''");
  if (doubleMark == std::string::npos) return Variant(text + " " + ZeroInchesText());
  // Inches only: the double mark is the first mark and no feet part stands before it.
  if (doubleMark == firstMark && text.find(' ') == std::string::npos) return Variant("0' " + text);
  return value;
}

std::string GetLaengenEinheitText(uint8_t unit) {
  static const char* const kLabels[] = {"mm", "m", "km", "", "mi", "''"};
  return Label(kLabels, unit);
}

// Both units of a pair lead to the same answer, so a unit that is already the display unit maps to
// itself. ConvertLaenge relies on this to detect that nothing has to be done.
uint8_t GetLaengenEinheit(uint8_t unit, uint8_t system) {
  if (system != kMetric && system != kImperial) return kMillimetre;
  const bool imperial = system == kImperial;
  switch (unit) {
    case kMillimetre:
    case kInch: return imperial ? kInch : kMillimetre;
    case kMetre:
    case kFeetInches: return imperial ? kFeetInches : kMetre;
    case kKilometre:
    case kMile: return imperial ? kMile : kKilometre;
    default: return kMillimetre;
  }
}

// The result's type can differ from the input's: metres become a text and feet-and-inches become a
// double, so callers must not assume a number. For system 0 or 1 the source unit alone decides the
// factor, since each unit has one counterpart; 100 mm becomes 3.937 inches.
void ConvertLaenge(const Variant& value, uint8_t unit, uint8_t system, Variant& result) {
  const uint8_t target = GetLaengenEinheit(unit, system);
  if (target == unit) {
    result = value;
    return;
  }
  switch (unit) {
    case kMillimetre: result = NumberOf(value) * 0.03937; return;
    case kInch: result = NumberOf(value) * 25.4; return;
    case kMetre: result = MetresToFeetInchesText(NumberOf(value)); return;
    case kFeetInches: result = FeetInchesTextToMetres(value.AsString()); return;
    case kKilometre: result = NumberOf(value) * 0.621; return;
    case kMile: result = NumberOf(value) * 1.60934; return;
    default: result = value; return;  // no unit of the table: nothing to convert
  }
}

Variant ConvertLaenge(const Variant& value, uint8_t unit, uint8_t system) {
  Variant result;
  ConvertLaenge(value, unit, system, result);
  return result;
}

std::string GetFlaechenEinheitText(uint8_t unit) {
  static const char* const kLabels[] = {"m²", "ft²"};
  return Label(kLabels, unit);
}
uint8_t GetFlaechenEinheit(uint8_t unit, uint8_t system) { return unit <= 1 ? PairUnit(system) : 0; }
double ConvertFlaeche(uint8_t unit, uint8_t system, double value) {
  return ConvertPair(unit, system, value, 10.76391, 0.092903);
}

std::string GetFlaechenlastEinheitText(uint8_t unit) {
  static const char* const kLabels[] = {"kN/m²", "lb/ft²"};
  return Label(kLabels, unit);
}
uint8_t GetFlaechenlastEinheit(uint8_t unit, uint8_t system) { return unit <= 1 ? PairUnit(system) : 0; }
double ConvertFlaechenlast(uint8_t unit, uint8_t system, double value) {
  return ConvertPair(unit, system, value, 20.8854, 0.0478803374606);
}

std::string GetStreckenlastEinheitText(uint8_t unit) {
  static const char* const kLabels[] = {"kN/m", "lb/ft"};
  return Label(kLabels, unit);
}
uint8_t GetStreckenlastEinheit(uint8_t unit, uint8_t system) { return unit <= 1 ? PairUnit(system) : 0; }
double ConvertStreckenlast(uint8_t unit, uint8_t system, double value) {
  // 1 lbf/ft = 4.448222 N / 0.3048 m = 14.5939 N/m = 0.0145939 kN/m.
  return ConvertPair(unit, system, value, 68.5218, 0.0145939);
}

std::string GetKraftEinheitText(uint8_t unit) {
  static const char* const kLabels[] = {"kg", "kN", "lbf"};
  return Label(kLabels, unit);
}

// The mapping is not symmetric: kilograms and kilonewtons both show as pounds-force, but
// pounds-force go back to kilonewtons, never to kilograms.
uint8_t GetKraftEinheit(uint8_t unit, uint8_t system) {
  if (system != kMetric && system != kImperial) return kKilogram;
  if (unit == kKilogram) return system == kImperial ? kPoundForce : kKilogram;
  if (unit == kKiloNewton || unit == kPoundForce) return system == kImperial ? kPoundForce : kKiloNewton;
  return kKilogram;
}

double ConvertKraft(uint8_t unit, uint8_t system, double value) {
  const uint8_t target = GetKraftEinheit(unit, system);
  if (target == unit) return value;
  // 100 kg x 0.01 is 1 kN, which gives 224.8089 lbf.
  if (unit == kKilogram && target == kPoundForce) return value * 0.01 * 224.8089;
  if (unit == kKiloNewton && target == kPoundForce) return value * 224.8089;
  if (unit == kPoundForce && target == kKiloNewton) return value * 0.004448;
  // A unit code outside the table, such as 9, gets target 0, matches no factor and keeps its
  // value.
  return value;
}

std::string GetGeschwindigkeitEinheitText(uint8_t unit) {
  static const char* const kLabels[] = {"m/s", "mph"};
  return Label(kLabels, unit);
}
uint8_t GetGeschwindigkeitEinheit(uint8_t unit, uint8_t system) { return unit <= 1 ? PairUnit(system) : 0; }
double ConvertGeschwindigkeit(uint8_t unit, uint8_t system, double value) {
  return ConvertPair(unit, system, value, 2.23694, 0.447039);
}

}  // namespace planner
