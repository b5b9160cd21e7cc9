#include "planner/core/report/StaticsPageValues.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/NumberFormat.h"

namespace planner::report {
namespace {

constexpr double kLeer = std::numeric_limits<double>::quiet_NaN();

// Of two actions the one of the larger magnitude, with its sign: suction is
// negative and usually the larger load.
double Massgebend(double a, double b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

double StatikSpannweite(int32_t felder, double sparrenabstandMm) { return felder * sparrenabstandMm / 1000.0; }

BefestigerWerte BerechneBefestiger(const StatikZone& zone, double sparrenabstandMm) {
  const double l = StatikSpannweite(zone.felderBefestiger == 0 ? 1 : zone.felderBefestiger, sparrenabstandMm);
  const double bl = kStatikB * l;
  return {l, kStatikB, std::max(bl * zone.schubD, bl * zone.sogSchubD), bl * zone.druckD, bl * zone.sogD};
}

SpannungWerte BerechneSpannung(const StatikZone& zone, double sparrenabstandMm, const StatikProfil& profil) {
  const double l = StatikSpannweite(zone.felderSpannung, sparrenabstandMm);
  const double qn = Massgebend(zone.druckD, zone.sogD);
  const double qp = Massgebend(zone.schubD, zone.sogSchubD);
  SpannungWerte w{};
  w.m1Senk = l * (l * kStatikM1m) * qn;
  w.m1Par = l * (l * kStatikM1m) * qp;
  w.mbSenk = l * (l * kStatikMBm) * qn;
  w.mbPar = l * (l * kStatikMBm) * qp;
  w.mMaxSenk = std::max(std::fabs(w.m1Senk), std::fabs(w.mbSenk));
  w.mMaxPar = std::max(std::fabs(w.m1Par), std::fabs(w.mbPar));
  w.sigVorh = profil.wy > 0 && profil.wz > 0 ? w.mMaxSenk / profil.wy + w.mMaxPar / profil.wz : kLeer;
  return w;
}

DurchbiegungWerte BerechneDurchbiegung(const StatikZone& zone, double sparrenabstandMm, const StatikProfil& profil) {
  const double l = StatikSpannweite(zone.felderDurchbiegung, sparrenabstandMm);
  const double l4 = std::pow(100.0 * l, 4);
  const double qn = std::max(std::fabs(zone.druckK), std::fabs(zone.sogK));
  const double qp = std::max(std::fabs(zone.schubK), std::fabs(zone.sogSchubK));
  DurchbiegungWerte w{};
  w.fSenk = profil.iy > 0 ? l4 * kStatikDurchbiegung * qn / 100.0 / kStatikE / profil.iy : kLeer;
  w.fPar = profil.iz > 0 ? l4 * kStatikDurchbiegung * qp / 100.0 / kStatikE / profil.iz : kLeer;
  w.fZul = l / 300.0 * 100.0;
  w.fVorh = std::sqrt(w.fSenk * w.fSenk + w.fPar * w.fPar);  // NaN stays NaN
  return w;
}

double KragarmDurchbiegung(double lk, double l, double qc, double iy) {
  const double a = 100.0 * lk;
  const double s = 100.0 * l;
  return (a * a * a / 8.0 + a * a * s / 6.0 - s * s * s / 24.0) * (qc / 100.0 * a) / (kStatikE * iy);
}

KragarmWerte BerechneKragarm(const StatikZone& zone, double sparrenabstandMm, const StatikProfil& profil) {
  const double l = StatikSpannweite(zone.felderDurchbiegung, sparrenabstandMm);
  const double myMax = profil.wy * kStatikSigmaZul / 100.0;
  const double mxMax = profil.wz * kStatikSigmaZul / 100.0;
  const double qy = std::max(std::fabs(zone.sogD), zone.druckD);
  const double qx = std::max(std::fabs(zone.sogSchubD), zone.schubD);
  // Without action a direction allows any length and does not govern.
  const double lky = qy > 0 ? std::sqrt(2.0 * myMax / qy) : kLeer;
  const double lkx = qx > 0 ? std::sqrt(2.0 * mxMax / qx) : kLeer;
  if ((std::isnan(lky) && std::isnan(lkx)) || !(profil.iy > 0)) return {lky, lkx, kLeer, kLeer, kLeer};

  const double lk0 = std::isnan(lky) ? lkx : std::isnan(lkx) ? lky : std::min(lky, lkx);
  const double qc = std::max(std::fabs(zone.sogK), zone.druckK);
  // The cantilever in whole tenths of a metre. Deflection over admissible
  // deflection, f(a) / (a / 150), grows with a for a > 0, so the acceptable
  // lengths form a range from 0 up; the downward search in 0.1 m steps ends at
  // its top and is found by halving. At 0 both are 0 and the search stops.
  const auto passt = [&](int64_t zehntel) {
    const double lk = zehntel / 10.0;
    return KragarmDurchbiegung(lk, l, qc, profil.iy) <= lk * 100.0 / 150.0;
  };
  int64_t zehntel = static_cast<int64_t>(std::max(0.0, platform::RoundHalfEven(std::min(lk0, 1e15) * 10.0)));
  if (!passt(zehntel)) {
    int64_t gut = 0, schlecht = zehntel;  // passt(gut), !passt(schlecht)
    while (schlecht - gut > 1) {
      const int64_t mitte = gut + (schlecht - gut) / 2;
      (passt(mitte) ? gut : schlecht) = mitte;
    }
    zehntel = gut;
  }
  const double lk = zehntel / 10.0;
  return {lky, lkx, lk, KragarmDurchbiegung(lk, l, qc, profil.iy), lk * 100.0 / 150.0};
}

}  // namespace planner::report
