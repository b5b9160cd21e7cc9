#pragma once
// Units of measure. Project data is stored in metric units; pages show and
// take values in the metric (0) or the imperial (1) measurement system. For
// each kind of quantity: the unit codes with their labels, the display unit a
// system uses for a stored unit, and the conversion of a value into it.
//
// Unit codes:
//   length     0 mm, 1 m, 2 km, 3 feet and inches (a text with its own marks,
//              empty label), 4 mi, 5 inch ("''")
//   area       0 m², 1 ft²          area load  0 kN/m², 1 lb/ft²
//   line load  0 kN/m, 1 lb/ft      force      0 kg, 1 kN, 2 lbf
//   speed      0 m/s, 1 mph
// A measurement system other than 0 or 1 selects unit 0; a unit code outside
// the table has no label and selects unit 0.
//
// Numbers in texts (feet and inches) follow the user's locale
// (platform/Locale.h).

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ConvertError.h"
#include "platform/Variant.h"

namespace planner {

enum MeasurementSystem : uint8_t { kMetric = 0, kImperial = 1 };

enum LengthUnit : uint8_t { kMillimetre = 0, kMetre = 1, kKilometre = 2, kFeetInches = 3, kMile = 4, kInch = 5 };
enum AreaUnit : uint8_t { kSquareMetre = 0, kSquareFoot = 1 };
enum AreaLoadUnit : uint8_t { kKiloNewtonPerSquareMetre = 0, kPoundPerSquareFoot = 1 };
enum LineLoadUnit : uint8_t { kKiloNewtonPerMetre = 0, kPoundPerFoot = 1 };
enum ForceUnit : uint8_t { kKilogram = 0, kKiloNewton = 1, kPoundForce = 2 };
enum SpeedUnit : uint8_t { kMetrePerSecond = 0, kMilePerHour = 1 };

using platform::EConvertError;

std::string GetLaengenEinheitText(uint8_t unit);
uint8_t GetLaengenEinheit(uint8_t unit, uint8_t system);
// `value` in `unit` (a number, or a feet-and-inches text for unit 3) into the
// display unit of `system`: metres become a feet-and-inches text
// ("3' 3,37''"), such a text becomes metres (a double); numbers stay numbers.
// A value already in the display unit is returned unchanged. Raises
// EConvertError for a text that is no number or no feet-and-inches text.
void ConvertLaenge(const platform::Variant& value, uint8_t unit, uint8_t system, platform::Variant& result);
platform::Variant ConvertLaenge(const platform::Variant& value, uint8_t unit, uint8_t system);

std::string GetFlaechenEinheitText(uint8_t unit);
uint8_t GetFlaechenEinheit(uint8_t unit, uint8_t system);
double ConvertFlaeche(uint8_t unit, uint8_t system, double value);

std::string GetFlaechenlastEinheitText(uint8_t unit);
uint8_t GetFlaechenlastEinheit(uint8_t unit, uint8_t system);
double ConvertFlaechenlast(uint8_t unit, uint8_t system, double value);

// Line loads are stored in kN/m: 1 kN/m = 68.5218 lb/ft.
std::string GetStreckenlastEinheitText(uint8_t unit);
uint8_t GetStreckenlastEinheit(uint8_t unit, uint8_t system);
double ConvertStreckenlast(uint8_t unit, uint8_t system, double value);

// Kilograms become kilonewtons with 1 kg = 0.01 kN before pounds-force.
std::string GetKraftEinheitText(uint8_t unit);
uint8_t GetKraftEinheit(uint8_t unit, uint8_t system);
double ConvertKraft(uint8_t unit, uint8_t system, double value);

std::string GetGeschwindigkeitEinheitText(uint8_t unit);
uint8_t GetGeschwindigkeitEinheit(uint8_t unit, uint8_t system);
double ConvertGeschwindigkeit(uint8_t unit, uint8_t system, double value);

// Metres as the feet-and-inches text: whole feet, "' ", the inches with two
// decimals, "''".
std::string MetresToFeetInchesText(double metres);
// A feet-and-inches text ("3' 3,37''") in metres: (feet + inches / 12) x
// 0.3048. Raises EConvertError unless it has a feet part and an inches part
// that read as numbers.
double FeetInchesTextToMetres(const std::string& text);

// Completes a typed feet-and-inches text for unit 3 before it is converted:
// feet only ("5" or "5'") get " 0,0''" (the user's decimal separator); a text
// of inches only ("7''") gets the feet "0' " in front; a complete text and
// every value of another unit stay as they are.
platform::Variant NormalizeFussZollText(const platform::Variant& value, uint8_t unit);

// A number the user typed, read by the user's number format. The other
// decimal separator ("." under a German locale, "," under an English one) is
// taken where the text cannot mean anything else: one such separator and no
// locale separator, and not a thousands group ("1.250" under a German locale
// may mean 1250, so it has no value). Nothing for any other text.
std::optional<double> ReadLocaleNumber(const std::string& text);
// The same; raises EConvertError for a text without a value.
double LocaleTextToFloat(const std::string& text);

}  // namespace planner
