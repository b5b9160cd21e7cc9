/*
 * Computes Austrian snow and wind loads and stores them in a load section. The Get functions are
 * pure and report an undetermined value as -1; the two Update functions read zone, altitude,
 * category and wind velocity from the section, call them and write the results back. Snow and wind
 * do not depend on each other, so the updates can run in either order.
 */
#include "statics/model/CalcAUT_LastParameter.h"

#include <cmath>

#include "statics/model/LastParameterListAUT.h"

namespace statics::CalcAUT_LastParameter {

namespace {

constexpr double kUnbestimmt = -1.0;
constexpr double kGradInRad = M_PI / 180.0;

// The pitch that decides: the gable pitch on the hipped end face.
double Neigung(uint8_t dachform, double traufwinkel, double giebelwinkel) {
  return dachform == 5 ? giebelwinkel : traufwinkel;
}

// Whole metres toward zero; a value beyond the integer range (from a damaged
// file) is held at its end instead of overflowing.
int32_t GanzeMeter(double meter) {
  // NaN has to go first, since it fails both range comparisons below and would reach the cast.
  // Ordinary values lose their fraction: 812.9 gives 812.
  if (std::isnan(meter)) return 0;
  if (meter >= 2147483647.0) return 2147483647;
  if (meter <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int32_t>(std::trunc(meter));
}

}  // namespace

double GetSchneelastBoden(uint8_t zone, int32_t gelaendehoehe) {
  double c = 0.0;
  switch (zone) {
    case 1: c = 1.0362; break;  // "2*"
    case 2: c = 1.293; break;
    case 3: c = 1.935; break;
    case 4: c = 2.898; break;
    default: return kUnbestimmt;
  }
  // The factor doubles at 728 m: zone 2 gives 1.293 * 2 = 2.586 there.
  return c * (1.0 + std::pow(static_cast<double>(gelaendehoehe) / 728.0, 2.0));
}

double GetSchneeformbeiwert(uint8_t dachform, double traufwinkel, double giebelwinkel) {
  // A trough has a fixed coefficient, so its pitch is never looked at.
  if (dachform == 2) return 1.6;
  if (dachform < 1 || dachform > 5) return kUnbestimmt;
  const double alpha = Neigung(dachform, traufwinkel, giebelwinkel);
  if (alpha <= 30.0) return 0.8;
  // Joins both neighbours without a step: 0.8 at 30 degrees, 0.4 at 45, 0 at 60.
  if (alpha <= 60.0) return 0.8 * (60.0 - alpha) / 30.0;
  return 0.0;
}

double GetNeigungsfaktor(uint8_t dachform, double traufwinkel, double giebelwinkel) {
  if (dachform < 1 || dachform > 5) return kUnbestimmt;
  return std::cos(Neigung(dachform, traufwinkel, giebelwinkel) * kGradInRad);
}

double GetZMin(uint8_t kategorie) {
  switch (kategorie) {
    case 1: return 5.0;
    case 2: return 10.0;
    case 3: return 15.0;
    default: return kUnbestimmt;
  }
}

double GetGeschwindigkeitsdruck(uint8_t kategorie, double vb0, double z) {
  double k = 0.0;
  double e = 0.0;
  switch (kategorie) {
    case 1: k = 2.1; e = 0.24; break;   // II
    case 2: k = 1.75; e = 0.29; break;  // III
    case 3: k = 1.2; e = 0.38; break;   // IV
    default: return kUnbestimmt;
  }
  const double vb = 1.0 * 1.0 * vb0;  // direction and season factors
  const double qb = vb * vb * 0.625 / 1000.0;
  const double zmin = GetZMin(kategorie);
  // Below zmin the pressure stays constant. Category 3 with vb0 = 20 and z = 8 uses 15 m: 1.2 *
  // 0.25 * 1.5^0.38, about 0.35.
  const double zEff = zmin > z ? zmin : z;
  return k * qb * std::pow(zEff / 10.0, e);
}

void UpdateSchneelast(TUniversalObject* lasten, uint8_t dachform, double traufwinkel, double giebelwinkel) {
  namespace lp = LastParameterListAUT;
  lp::SetSchneelastBoden(lasten,
                         GetSchneelastBoden(lp::GetSchneelastzone(lasten), GanzeMeter(lp::GetGelaendehoehe(lasten))));
  lp::SetSchneeformbeiwert(lasten, GetSchneeformbeiwert(dachform, traufwinkel, giebelwinkel));
  lp::SetNeigungsfaktor(lasten, GetNeigungsfaktor(dachform, traufwinkel, giebelwinkel));
  lp::SetNorddeutschesTiefland(lasten, 0.0);
  // Read back from the section, so the values must be stored before this point.
  const double mu = lp::GetSchneeformbeiwert(lasten);
  const double cosinus = lp::GetNeigungsfaktor(lasten);
  if (mu != kUnbestimmt && cosinus != kUnbestimmt) {
    lp::SetSchneelast(lasten, lp::GetSchneelastBoden(lasten) * mu * cosinus);
  }
}

void UpdateWindlast(TUniversalObject* lasten, double gebaeudehoeheMeter) {
  namespace lp = LastParameterListAUT;
  const double q = GetGeschwindigkeitsdruck(lp::GetGelaendekategorie(lasten), lp::GetVb0(lasten), gebaeudehoeheMeter);
  if (q != kUnbestimmt) lp::SetGeschwindigkeitsdruck(lasten, q);
}

}  // namespace statics::CalcAUT_LastParameter
