#include "statics/model/CalcUK_LastParameter.h"

#include "platform/NumberFormat.h"

namespace statics::CalcUK_LastParameter {

namespace {

constexpr double kUnbestimmt = -1.0;

// The height bands in the order they are tried, each closed at both ends, so
// a height on a boundary takes the upper band (20 m lies in 20-30).
constexpr double kBaender[4][2] = {{20, 30}, {10, 20}, {5, 10}, {2, 5}};

// The band of the effective height, or -1 outside every band.
int Band(double delta) {
  for (int i = 0; i < 4; ++i) {
    if (delta >= kBaender[i][0] && delta <= kBaender[i][1]) return i;
  }
  return -1;
}

// The row of a distance: more than 10 km, 1 to 10 km, less than 1 km.
int Reihe(double km) {
  if (km > 10.0) return 0;
  if (km >= 1.0) return 1;
  return 2;
}

}  // namespace

double GetSchneelastBoden(uint8_t schneelastzone, int32_t gelaendehoehe) {
  if (schneelastzone < 1 || schneelastzone > 6) return kUnbestimmt;
  const double z = schneelastzone == 6 ? 6.5 : schneelastzone;
  return 0.15 + (0.1 * z + 0.05) + (gelaendehoehe - 100) / 525.0;
}

double GetSchneeformbeiwert(uint8_t /*dachform*/, double traufwinkel, double /*giebelwinkel*/) {
  const double a = traufwinkel;
  if (a < 0.0) return kUnbestimmt;
  if (a <= 15.0) return 0.8;
  if (a <= 30.0) return 0.8 + 0.4 * (a - 15.0) / 15.0;
  if (a < 60.0) return 1.2 * (60.0 - a) / 30.0;
  return 0.0;
}

double GetExpositionsfaktor(double hoehe, double verdraengungshoehe, double abstandKuesteKm) {
  static constexpr double kTabelle[3][4] = {
      {3.25, 2.95, 2.5, 2.05},   // more than 10 km from the sea
      {3.45, 3.2, 2.75, 2.25},   // 1 to 10 km
      {3.45, 3.2, 2.825, 2.45},  // less than 1 km
  };
  const int band = Band(hoehe - verdraengungshoehe);
  return band < 0 ? 4.25 : kTabelle[Reihe(abstandKuesteKm)][band];
}

double GetStadtfaktor(double hoehe, double verdraengungshoehe, double abstandStadtKm) {
  static constexpr double kTabelle[3][4] = {
      {0.91, 0.87, 0.8, 0.72},  // more than 10 km into the town
      {1.0, 1.0, 0.92, 0.83},   // 1 to 10 km
      {1.0, 1.0, 1.0, 1.0},     // less than 1 km
  };
  const int band = Band(hoehe - verdraengungshoehe);
  return band < 0 ? 1.0 : kTabelle[Reihe(abstandStadtKm)][band];
}

double GetGeschwindigkeitsdruck(uint8_t gelaendekategorie, int32_t gelaendehoehe, int32_t abstandKueste,
                                int32_t abstandStadt, double hoehe, double windgeschwindigkeit) {
  // Probability, direction and season factors are 1 (annual probability of
  // exceedance 0.02).
  const double calt = 1.0 + 0.001 * gelaendehoehe;
  const double vb = windgeschwindigkeit * calt;
  const double qb = 0.613 * vb * vb / 1000.0;
  // No displacement height in any category.
  const double ce = GetExpositionsfaktor(hoehe, 0.0, abstandKueste / 1000.0);
  const double ct = GetStadtfaktor(hoehe, 0.0, abstandStadt / 1000.0);
  if (platform::SameValue(windgeschwindigkeit, 0.0)) return kUnbestimmt;
  switch (gelaendekategorie) {
    case 1:
    case 2: return qb * ce;
    case 3: return qb * ce * ct;
    default: return kUnbestimmt;
  }
}

}  // namespace statics::CalcUK_LastParameter
