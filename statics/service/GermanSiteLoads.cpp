/*
 * Turns zone numbers, or a postcode resolved to zones, into single load values through the
 * CalcDEU_LastParameter functions. Zone and roof-type numbers pass through TableNumber first, so
 * 257 becomes 0 instead of wrapping to 1. The accidental load is built on the roof snow load and
 * inherits its range checks and its unknown answer. For a postcode, the caller gets the zones from
 * FindPostcodeZones and then passes them to the load functions.
 */
#include "statics/service/GermanSiteLoads.h"

#include <cmath>
#include <system_error>

#include "platform/Registry.h"
#include "platform/com/Guid.h"
#include "productstore/DBWlzSlz_.h"
#include "productstore/ProductDataFolder.h"
#include "statics/model/CalcDEU_LastParameter.h"
#include "statics/model/ValueRanges.h"
#include "statics/service/ICalculation.h"

namespace statics::german_loads {

namespace calc = CalcDEU_LastParameter;

namespace {

// A table number, or 0 (unknown to every table) when it does not fit a byte.
uint8_t TableNumber(int32_t value) { return value >= 0 && value <= 255 ? static_cast<uint8_t>(value) : 0; }

}  // namespace

double Schneelast(int32_t Zone, int32_t Dachtyp, int32_t Gelaendehoehe, double Dachneigung) {
  // The ground load grows with the altitude without a table's end: only the
  // altitudes and pitches a request may carry are answered.
  CheckRange("die Geländehöhe", static_cast<double>(Gelaendehoehe), wertebereich::kGelaendehoehe);
  CheckRange("die Dachneigung", Dachneigung, wertebereich::kNeigung);
  const uint8_t dachtyp = TableNumber(Dachtyp);
  const double sk = calc::GetSchneelastBoden(TableNumber(Zone), Gelaendehoehe);
  const double mu = calc::GetSchneeformbeiwert(dachtyp, Dachneigung, Dachneigung);
  const double c = calc::GetNeigungsfaktor(dachtyp, Dachneigung, Dachneigung);
  // Each factor is tested before the product is formed: two unknown factors of -1 would multiply
  // to a positive, plausible-looking load.
  if (mu == kUnbestimmt || c == kUnbestimmt || sk == kUnbestimmt) return kUnbestimmt;
  return c * (mu * sk);
}

double Windlast(int32_t Zone, int32_t Gebaeudehoehe) {
  // The height comes in whole mm and is handed on in m: 12500 becomes 12.5.
  return calc::GetGeschwindigkeitsdruck(TableNumber(Zone), static_cast<double>(Gebaeudehoehe) / 1000.0);
}

double AussergewoehnlicheSchneelast(int32_t Zone, int32_t Dachtyp, int32_t Gelaendehoehe, double Dachneigung) {
  const double s = Schneelast(Zone, Dachtyp, Gelaendehoehe, Dachneigung);
  // An unknown load must not be scaled, or the callers would get -2.3 instead of the agreed -1.
  if (std::fabs(s - kUnbestimmt) <= 1e-12) return kUnbestimmt;
  return 2.3 * s;
}

std::filesystem::path PostcodeFilePath() {
  const std::string key = "CLSID\\" + platform::com::GuidToString(CLASS_Calculation) + "\\InprocServer32";
  const std::optional<std::string> library =
      platform::Registry::ForThisProcess().ReadString(platform::RegistryHive::ClassesRoot, key, "");
  if (!library || library->empty()) return TPLZList::DataFileName;
  return std::filesystem::path(*library).parent_path() / TPLZList::DataFileName;
}

std::optional<PostcodeZones> FindPostcodeZones(const std::string& ZIP) {
  const std::filesystem::path path = PostcodeFilePath();
  std::error_code ec;
  // With the error code, a failing file query does not raise; it counts as a missing file.
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  TPLZList liste;
  LoadProductDataFile(liste, path, TPLZList::ItemKey);
  PostcodeZones zones;
  // This lookup also fills the lowlands flag through its last argument.
  zones.Schneelastzone = calc::FindSchneelastzone(ZIP, liste, zones.NorddeutschesTiefland);
  zones.Windlastzone = calc::FindWindlastzone(ZIP, liste);
  return zones;
}

}  // namespace statics::german_loads
