/*
 * Computes snow loads from piecewise linear altitude formulas and wind pressure from a logarithmic
 * height profile. GetGeschwindigkeitsdruck drives the wind part: it fetches base speed, roughness
 * length and minimum height from tables, derives the terrain factor, and from that the roughness
 * coefficient and turbulence intensity. The small formula functions do not check their input; the
 * range check sits in the table functions and in GetGeschwindigkeitsdruck.
 */
#include "statics/model/CalcFRA_LastParameter.h"

#include <algorithm>
#include <cmath>

namespace statics::CalcFRA_LastParameter {

namespace {

constexpr double kUnbestimmt = -1.0;
constexpr uint8_t kRegionE = 8;
constexpr double kZ0Kategorie2 = 0.05;  // roughness length of category II, m

}  // namespace

double GetSchneelastBoden(uint8_t region, int32_t gelaendehoehe) {
  static constexpr double kBei200m[] = {0.45, 0.45, 0.55, 0.55, 0.65, 0.65, 0.90, 1.40};
  if (region < 1 || region > 8) return kUnbestimmt;
  const double basis = kBei200m[region - 1];
  const double a = gelaendehoehe / 1000.0;  // km
  if (gelaendehoehe < 200) return basis;
  if (gelaendehoehe > 2000) return kUnbestimmt;
  // Region 8 climbs more steeply than the others. In both sets the pieces meet at their limits: at
  // 500 m region 8 adds 0.45 by the first formula and by the second, the other regions 0.30.
  if (region == kRegionE) {
    if (gelaendehoehe <= 500) return basis + 1.5 * a - 0.30;
    if (gelaendehoehe <= 1000) return basis + 3.5 * a - 1.30;
    return basis + 7.0 * a - 4.80;
  }
  if (gelaendehoehe <= 500) return basis + a - 0.20;
  if (gelaendehoehe <= 1000) return basis + 1.5 * a - 0.45;
  return basis + 3.5 * a - 2.45;
}

double GetSchneelastAussergewoehnlich(uint8_t region) {
  switch (region) {
    case 2:
    case 3: return 1.0;
    case 4:
    case 6: return 1.35;
    case 7: return 1.8;
    // An unknown region also gives 0 here, not -1.
    default: return 0.0;
  }
}

double GetBasisWindgeschwindigkeit(uint8_t region) {
  static constexpr double kVb0[] = {22, 24, 26, 28, 36, 17, 32, 34};
  return region >= 1 && region <= 8 ? kVb0[region - 1] : kUnbestimmt;
}

double GetRauhigkeitslaenge(uint8_t kategorie) {
  static constexpr double kZ0[] = {0.005, 0.05, 0.2, 0.5, 1.0};
  return kategorie >= 1 && kategorie <= 5 ? kZ0[kategorie - 1] : kUnbestimmt;
}

double GetMindesthoehe(uint8_t kategorie) {
  static constexpr double kZmin[] = {1, 2, 5, 9, 15};
  return kategorie >= 1 && kategorie <= 5 ? kZmin[kategorie - 1] : kUnbestimmt;
}

// Category II gives exactly 0.19, as the ratio is 1; z0 = 1.0 gives 0.19 * 20^0.07 = 0.234.
double GetGelaendefaktor(double z0II, double z0) { return 0.19 * std::pow(z0 / z0II, 0.07); }

double GetRauhigkeitsbeiwert(double z, double zmin, double z0, double kr) {
  // Below zmin the profile is held constant. In each category zmin is larger than z0, so the
  // logarithm stays positive down to the ground.
  return kr * std::log(std::max(z, zmin) / z0);
}

double GetTurbulenzintensitaet(double z, double zmin, double z0, double co, double kI) {
  return kI / (co * std::log(std::max(z, zmin) / z0));
}

double GetGeschwindigkeitsdruck(uint8_t region, uint8_t kategorie, double z) {
  const double vb = GetBasisWindgeschwindigkeit(region);  // direction and season factors 1
  const double z0 = GetRauhigkeitslaenge(kategorie);
  const double zmin = GetMindesthoehe(kategorie);
  // zmin needs no test of its own, as it is undetermined for the same categories as z0.
  if (vb == kUnbestimmt || z0 == kUnbestimmt) return kUnbestimmt;
  const double kr = GetGelaendefaktor(kZ0Kategorie2, z0);
  const double cr = GetRauhigkeitsbeiwert(z, zmin, z0, kr);
  const double iv = GetTurbulenzintensitaet(z, zmin, z0, 1.0, 1.0);  // orography and turbulence factors 1
  const double vm = cr * vb;
  // Region 2, category 2 at 10 m: ln(10 / 0.05) = 5.30, cr = 1.007, Iv = 0.189, vm = 24.2, which
  // gives about 0.85.
  return vm * vm * (1.0 + 7.0 * iv) / 1600.0;
}

}  // namespace statics::CalcFRA_LastParameter
