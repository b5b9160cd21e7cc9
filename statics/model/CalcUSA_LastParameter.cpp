/*
 * Derives the roof snow and ice loads of a load section from its stored categories.
 * UpdateSchneelast drives the rest: lookups turn the categories into factors, the factors and the
 * ground load give pf, and the slope curve scales pf to the roof load, to which a surcharge may be
 * added. An undetermined factor does not stop the chain; it runs through the arithmetic as -1, and
 * a check at the end decides whether both results are stored or neither.
 */
#include "statics/model/CalcUSA_LastParameter.h"

#include <algorithm>

#include "platform/NumberFormat.h"
#include "statics/model/LastParameterListUSA_CBC.h"

namespace statics::CalcUSA_LastParameter {

namespace {

constexpr double kUnbestimmt = -1.0;
// Ground snow load up to which the minimum load is Is pg and rain on snow is added.
constexpr double kPgGrenze = 0.96;

// One slope-factor curve: 1.0 from 0 up to the bound, (70 - slope) / divisor
// above it and for negative slopes; not cut at 0 above 70 degrees.
double Kurve(double slope, double bound, double divisor) {
  if (slope >= 0.0 && slope <= bound) return 1.0;
  // In each call below, bound and divisor add up to 70, so the line leaves the bound at exactly
  // 1.0: with 30 and 40, a slope of 50 gives 20 / 40 = 0.5.
  return (70.0 - slope) / divisor;
}

}  // namespace

double GetCe(uint8_t kategorie, uint8_t umgebung) {
  static constexpr double kTabelle[5][3] = {
      {0.9, 1.0, 1.2},   // B
      {0.9, 1.0, 1.1},   // C
      {0.8, 0.9, 1.0},   // D
      {0.7, 0.8, -1.0},  // above the treeline
      {0.7, 0.8, -1.0},  // Alaska
  };
  // The codes count from 1, so 0 has to be refused before the subtraction.
  if (kategorie < 1 || kategorie > 5 || umgebung < 1 || umgebung > 3) return kUnbestimmt;
  return kTabelle[kategorie - 1][umgebung - 1];
}

double GetCt(uint8_t thermalCondition) {
  switch (thermalCondition) {
    case 1: return 1.0;
    case 2: return 1.1;
    case 3: return 1.2;
    case 4: return 0.85;
    default: return kUnbestimmt;
  }
}

double GetIs(uint8_t importanceLevel) {
  switch (importanceLevel) {
    case 1: return 0.8;
    case 2: return 1.0;
    case 3: return 1.1;
    case 4: return 1.2;
    default: return kUnbestimmt;
  }
}

double GetMinSchneelast(double pg, double is) { return pg <= kPgGrenze ? is * pg : kPgGrenze * is; }

double GetFlachdachSchneelast(uint8_t dachform, double slope, double w, double pg, double is, double ct, double ce) {
  const double pf = 0.7 * ce * ct * is * pg;
  double grenze = 15.0;
  if (dachform == 4 || dachform == 5) {
    // The limit falls with the width: W = 8 gives 3.16 degrees, while W = 12 gives 2.275 and is
    // raised to 2.38.
    grenze = std::max(21.3 / w + 0.5, 2.38);
  }
  // With all factors 1 and pg 0.8, pf is 0.56: below the limit the minimum of 0.8 wins, from the
  // limit on 0.56 stands.
  if (slope < grenze) return std::max(GetMinSchneelast(pg, is), pf);
  return pf;
}

double GetCs(uint8_t surface, bool ventilated, double ct, double slope, double r) {
  if (surface != 1 && surface != 2) return kUnbestimmt;
  if (platform::SameValue(ct, 1.0)) {
    const bool rutschigWirksam = surface == 1 && (ventilated || r >= 3.5);
    return rutschigWirksam ? Kurve(slope, 5.0, 65.0) : Kurve(slope, 30.0, 40.0);
  }
  if (platform::SameValue(ct, 1.1)) {
    return surface == 1 ? Kurve(slope, 10.0, 60.0) : Kurve(slope, 37.5, 32.5);
  }
  if (platform::SameValue(ct, 1.2)) {
    return surface == 1 ? Kurve(slope, 15.0, 55.0) : Kurve(slope, 45.0, 25.0);
  }
  // Ct 0.85 of thermal condition 4 has no curve and ends here, as does an undetermined Ct.
  return kUnbestimmt;
}

double GetDachSchneelast(double pf, double cs) { return cs * pf; }

double GetRainOnSnow(double w, double pg, double slope) {
  if (pg > 0.0 && pg <= kPgGrenze && w / 15.2 > slope) return 0.24;
  return kUnbestimmt;
}

double GetEislast(bool ventilated, double r, double pf) {
  if ((ventilated && r <= 3.5) || (!ventilated && r <= 5.3)) return 2.0 * pf;
  return 0.0;
}

void UpdateSchneelast(TUniversalObject* lasten, uint8_t dachform, double traufwinkel, double giebelwinkel,
                      double ortganglaengeMeter) {
  namespace lp = LastParameterListUSA_CBC;
  const double slope = dachform == 5 ? giebelwinkel : traufwinkel;
  const double w = ortganglaengeMeter;
  const double pg = lp::GetGrundschneelast(lasten);
  const double ce = GetCe(lp::GetGelaendekategorie(lasten), lp::GetUmgebung(lasten));
  const double ct = GetCt(lp::GetThermalCondition(lasten));
  const double is = GetIs(lp::GetImportanceLevel(lasten));
  const double pf = GetFlachdachSchneelast(dachform, slope, w, pg, is, ct, ce);
  const bool ventilated = lp::GetIsVentilated(lasten);
  const double r = lp::GetRValue(lasten);
  const double cs = GetCs(lp::GetSurface(lasten), ventilated, ct, slope, r);
  double ps = GetDachSchneelast(pf, cs);
  const double regen = GetRainOnSnow(w, pg, slope);
  // Without this test a missing surcharge would take 1.0 off the load.
  if (regen != kUnbestimmt) ps += regen;
  const double eis = GetEislast(ventilated, r, pf);
  // Each factor is tested by itself because a product can hide the sentinel: two factors of -1
  // multiply to a positive pf.
  if (ce != kUnbestimmt && ct != kUnbestimmt && is != kUnbestimmt && cs != kUnbestimmt) {
    lp::SetSchneelast(lasten, ps);
    lp::SetEislast(lasten, eis);
  }
}

}  // namespace statics::CalcUSA_LastParameter
