/*
 * Computes the peak wind pressure of a French project one intermediate result at a time and
 * formats the numbers for print. The derivation stops at the first step its inputs don't allow;
 * steps not reached stay NaN, which the formatter prints as empty text.
 */
#include "planner/core/report/FrenchWindDerivation.h"

#include <cmath>
#include <limits>

#include "planner/core/report/ReportNumbers.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "statics/model/CalcFRA_LastParameter.h"

namespace planner::report {

FrenchWindDerivation DeriveFrenchWind(uint8_t windRegion, uint8_t terrainCategory, double buildingHeightMm) {
  namespace fra = statics::CalcFRA_LastParameter;
  constexpr double kLeer = std::numeric_limits<double>::quiet_NaN();
  FrenchWindDerivation d;
  d.vb0 = fra::GetBasisWindgeschwindigkeit(windRegion);
  d.vb = d.cDir * d.cSeason * d.vb0;
  d.z0 = fra::GetRauhigkeitslaenge(terrainCategory);
  d.z = buildingHeightMm / 1000.0;
  // Set before the first return, since the struct gives these five no initial values.
  d.kr = d.cr = d.vm = d.lv = d.qp = kLeer;
  if (!(d.z0 > 0)) return d;
  d.kr = fra::GetGelaendefaktor(d.z0II, d.z0);
  if (!(d.z > d.z0)) return d;  // ln(z / z_0) <= 0: no profile, and l_v would divide by zero
  const double ln = std::log(d.z / d.z0);
  d.cr = d.kr * ln;
  d.vm = d.c0 * d.cr * d.vb;
  d.lv = d.kl / (d.c0 * ln);
  // With z = 10 m and z_0 = 0.05 m, ln is 5.30 and l_v 0.189; v_m = 25 m/s then gives 625 * 2.32 /
  // 1600 = 0.91 kN/m².
  d.qp = d.vm * d.vm * (7.0 * d.lv + 1.0) / 1600.0;
  return d;
}

std::string FormatFrenchWindValue(double value) {
  if (std::isnan(value)) return {};
  if (value != 0 && std::fabs(value) < 1)
    return platform::FloatToStrGeneral(value, platform::CurrentLocale().decimalSeparator, 3);
  return FormatFixed(value, 1, 3);
}

std::string FrenchKrFormula(const FrenchWindDerivation& d) {
  const char sep = platform::CurrentLocale().decimalSeparator;
  return "0" + std::string(1, sep) + "19 * (" + FormatFrenchWindValue(d.z0) + "/" + FormatFrenchWindValue(d.z0II) +
         ")\\\\{0" + std::string(1, sep) + "07|}";
}

}  // namespace planner::report
