#pragma once
// The German single loads the calculation server answers without a planning
// request: roof snow load, velocity pressure and accidental roof snow load
// from given zones or from a postcode looked up in the postcode file.
//
// Every load is the value or exactly -1 when it cannot be determined. Zone
// and roof-type numbers outside their tables count as unknown (never by
// their low byte).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace statics::german_loads {

// The answer for a load that cannot be determined.
inline constexpr double kUnbestimmt = -1.0;

// Roof snow load mu x sk x cos in kN/m2 (altitude in whole m, pitch in degrees).
// An altitude or pitch outside the ranges of a calculation request (NaN
// included) is refused with ERequestRefused; so are the loads built on it.
double Schneelast(int32_t Zone, int32_t Dachtyp, int32_t Gelaendehoehe, double Dachneigung);
// Velocity pressure in kN/m2 (building height in whole mm).
double Windlast(int32_t Zone, int32_t Gebaeudehoehe);
// 2.3 times the roof snow load; -1 where that is -1.
double AussergewoehnlicheSchneelast(int32_t Zone, int32_t Dachtyp, int32_t Gelaendehoehe, double Dachneigung);

// The postcode file "cplz.cdb" beside the registered server library (the
// default value of HKCR\CLSID\{Calculation}\InprocServer32); the bare name,
// relative to the current folder, when the class is not registered.
std::filesystem::path PostcodeFilePath();

// Zones of a postcode from the postcode file. Nothing when the file does not
// exist (the callers answer kUnbestimmt); a file that cannot be read raises with a message naming it. An
// unknown postcode gives zone 0 and lowlands false.
struct PostcodeZones {
  uint8_t Schneelastzone = 0;
  uint8_t Windlastzone = 0;
  bool NorddeutschesTiefland = false;
};
std::optional<PostcodeZones> FindPostcodeZones(const std::string& ZIP);

}  // namespace statics::german_loads
