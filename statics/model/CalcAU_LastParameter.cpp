/*
 * Computes Australian ground snow loads, snow shape coefficients and wind pressures from region,
 * category, importance level, altitude and height. Small table lookups supply the factors, and the
 * two load functions combine them. An input outside a table usually gives -1, which the load
 * functions pass on instead of calculating with it; the terrain and surroundings factors fall back
 * to a usable number instead. There is no shared state, so calls may come in any order.
 */
#include "statics/model/CalcAU_LastParameter.h"

#include <cmath>

namespace statics::CalcAU_LastParameter {

namespace {

// The lookups return this constant unchanged, so comparing with == is exact.
constexpr double kUnbestimmt = -1.0;
enum : uint8_t { kAN = 1, kAC = 2, kAS = 3, kAT = 4 };
enum : uint8_t { kRegionA = 1, kRegionW = 2, kRegionB = 3, kRegionC = 4, kRegionD = 5 };

// kI kR (2.8 h / 1000 - 1.2): the lower, linear branch.
double Linear(double kI, double kR, double h) { return kI * kR * (2.8 * h / 1000.0 - 1.2); }
// kI kT (h / 1000)^2.2: the upper branch of the alpine regions.
double Alpin(double kI, double kT, double h) { return kI * kT * std::pow(h / 1000.0, 2.2); }

// The height band: upper limits of the bands, each closed, tried in order
// (so 5 m is in 3-5 and 10 m in 5-10); above 75 m the last band.
int Hoehenband(double h) {
  // Nine limits give bands 0 to 9, which must match the ten columns of the height tables. A height
  // of 12 m passes 3, 5 and 10 and stops at 15, which is band 3.
  static constexpr double kGrenzen[] = {3, 5, 10, 15, 20, 30, 40, 50, 75};
  int band = 0;
  for (double grenze : kGrenzen) {
    if (h <= grenze) return band;
    ++band;
  }
  return band;
}

}  // namespace

double GetRegionsfaktor(uint8_t schneeregion) {
  static constexpr double kR[] = {0.2, 0.7, 1.0, 1.6};
  return schneeregion >= 1 && schneeregion <= 4 ? kR[schneeregion - 1] : kUnbestimmt;
}

double GetWichtigkeitsfaktor(uint8_t importanceLevel) {
  static constexpr double kI[] = {1.4, 1.5, 1.6, 1.7};
  return importanceLevel >= 1 && importanceLevel <= 4 ? kI[importanceLevel - 1] : kUnbestimmt;
}

double GetGelaendefaktor(uint8_t gelaendekategorie) {
  static constexpr double kT[] = {0.7, 1.0, 1.3, 1.3};
  // An unknown category counts as 1.3, the same as categories 3 and 4, so it never makes the snow
  // load undetermined.
  return gelaendekategorie >= 1 && gelaendekategorie <= 4 ? kT[gelaendekategorie - 1] : 1.3;
}

double GetUmgebungsfaktor(uint8_t umgebung) {
  static constexpr double kU[] = {1.0, 0.75, 0.6};
  return umgebung >= 1 && umgebung <= 3 ? kU[umgebung - 1] : 1.0;
}

double GetSchneelastBoden(uint8_t schneeregion, uint8_t gelaendekategorie, uint8_t importanceLevel,
                          double gelaendehoehe) {
  const double kR = GetRegionsfaktor(schneeregion);
  const double kI = GetWichtigkeitsfaktor(importanceLevel);
  // Must come before the formulas, where a -1 would be multiplied in as if it were a real factor.
  if (kR == kUnbestimmt || kI == kUnbestimmt) return kUnbestimmt;
  const double kT = GetGelaendefaktor(gelaendekategorie);
  const double h = gelaendehoehe;
  switch (schneeregion) {
    case kAN:
    case kAC: return Linear(kI, kR, h);
    case kAS:
      // Exactly 1200 m still belongs to the linear branch. At 1000 m with importance level 2 the
      // result is 1.5 * 1.0 * (2.8 - 1.2) = 2.4. The terrain factor matters only above 1200 m.
      if (h > 1200.0) return Alpin(kI, kT, h);
      return h >= 600.0 ? Linear(kI, kR, h) : kUnbestimmt;
    case kAT: {
      // The Tasmanian curves start 300 m lower.
      const double h2 = h + 300.0;
      // The limits are compared with the real altitude, and only the formulas get the raised one.
      // At 500 m and level 2 that means 800 m: 1.5 * 1.6 * (2.24 - 1.2) = 2.496.
      if (h > 900.0) return Alpin(kI, kT, h2);
      return h >= 300.0 ? Linear(kI, kR, h2) : kUnbestimmt;
    }
    default: return kUnbestimmt;
  }
}

double GetSchneeformbeiwert(uint8_t dachform, double traufwinkel, double giebelwinkel) {
  const double a = dachform == 5 ? giebelwinkel : traufwinkel;
  if (a < 10.0) return 0.7;
  // Falls from 0.7 at 10 degrees through 0.35 at 35 to 0 at 60, so there is no step at either end.
  if (a <= 60.0) return 0.7 * (60.0 - a) / 50.0;
  return 0.0;
}

double GetRegionaleWindgeschwindigkeit(uint8_t importanceLevel, uint8_t windregion) {
  static constexpr double kVR[4][5] = {
      {41, 47, 48, 61, 72},
      {45, 51, 57, 66, 80},
      {46, 53, 60, 70, 85},
      {48, 54, 63, 73, 90},
  };
  // Both values are table positions counted from 1, so they are checked before 1 is subtracted.
  if (importanceLevel < 1 || importanceLevel > 4 || windregion < 1 || windregion > 5) return kUnbestimmt;
  return kVR[importanceLevel - 1][windregion - 1];
}

double GetHoehenbeiwert(uint8_t windregion, uint8_t gelaendekategorie, double hoehe) {
  // Regions A, W and B by category.
  static constexpr double kNichtZyklon[4][10] = {
      {0.99, 1.05, 1.12, 1.16, 1.19, 1.22, 1.24, 1.25, 1.27, 1.38},
      {0.91, 0.91, 1.00, 1.05, 1.08, 1.12, 1.16, 1.18, 1.22, 1.37},
      {0.83, 0.83, 0.83, 0.89, 0.94, 1.00, 1.04, 1.07, 1.12, 1.35},
      {0.75, 0.75, 0.75, 0.75, 0.75, 0.80, 0.85, 0.90, 0.98, 1.31},
  };
  // Regions C and D: categories 1 and 2 share a row, 3 and 4 the other.
  static constexpr double kZyklon[2][10] = {
      {0.90, 0.95, 1.00, 1.07, 1.13, 1.20, 1.25, 1.29, 1.35, 1.40},
      {0.80, 0.80, 0.89, 0.95, 1.05, 1.15, 1.25, 1.29, 1.35, 1.40},
  };
  // Checked ahead of the switch because both tables take their row from the category.
  if (gelaendekategorie < 1 || gelaendekategorie > 4) return kUnbestimmt;
  const int band = Hoehenband(hoehe);
  switch (windregion) {
    case kRegionA:
    case kRegionW:
    case kRegionB: return kNichtZyklon[gelaendekategorie - 1][band];
    case kRegionC:
    case kRegionD: return kZyklon[gelaendekategorie <= 2 ? 0 : 1][band];
    default: return kUnbestimmt;
  }
}

double GetGeschwindigkeitsdruck(uint8_t windregion, uint8_t gelaendekategorie, uint8_t importanceLevel,
                                double /*gelaendehoehe*/, double hoehe) {
  const double vr = GetRegionaleWindgeschwindigkeit(importanceLevel, windregion);
  const double m = GetHoehenbeiwert(windregion, gelaendekategorie, hoehe);
  if (vr == kUnbestimmt || m == kUnbestimmt) return kUnbestimmt;
  // Every further multiplier (shielding, topography, direction) is 1.
  const double v = vr * m;
  // Level 2 in region A with category 2 at 12 m gives 45 * 1.05 = 47.25, and 47.25^2 / 1600 is
  // about 1.395.
  return v * v / 1600.0;
}

}  // namespace statics::CalcAU_LastParameter
