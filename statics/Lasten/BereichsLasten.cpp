/*
 * Computes the rail line loads for design (GZT) and characteristic (GZG) level and the roof height
 * at a position. Each function is pure: it splits dead load, snow and exceptional load by the
 * pitch, adds wind only in the normal direction and, for pressure, returns the largest
 * combination.
 */
#include "statics/Lasten/BereichsLasten.h"

#include <cmath>
#include <initializer_list>

namespace statics {

namespace {

// Exactly 1000 m still gives 0.5.
double Psi0(double gelaendehoehe) { return gelaendehoehe > 1000.0 ? 0.7 : 0.5; }

}  // namespace

// Half the module's load goes to each rail: 0.75 kN/m2 on 1700 mm gives 0.375 * 1.7 = 0.6375 kN/m.
double Streckenlast(double flaechenlast, double modulmass) { return flaechenlast / 2.0 * modulmass / 1000.0; }

// On a flat roof at 300 m, g = 0.2, s = 0.5, w = 0.4 and a = 0 give 1.02, 0.87, 1.245, 1.38 and
// 0.4; snow leading with wind governs.
double LastGZTSenkrecht(double g, double s, double w, double neigung, double gelaendehoehe, double a) {
  const double c = std::cos(neigung * kGradZuRad);
  const double gn = g * c;
  const double sn = s * c;
  const double an = a * c;
  const double psi0 = Psi0(gelaendehoehe);
  return MaxOf({1.35 * gn + 1.5 * sn,                //
                    1.35 * gn + 1.5 * w,                 //
                    1.35 * gn + 1.5 * (w + psi0 * sn),   //
                    1.35 * gn + 1.5 * (sn + 0.6 * w),    //
                    1.0 * gn + 1.0 * an + 0.5 * w});
}

// The terms keep the order of the normal case with wind dropped, which is why the first and fourth
// are equal.
double LastGZTParallel(double g, double s, double, double neigung, double gelaendehoehe, double a) {
  const double sn = std::sin(neigung * kGradZuRad);
  const double gp = g * sn;
  const double sp = s * sn;
  const double ap = a * sn;
  const double psi0 = Psi0(gelaendehoehe);
  return MaxOf({1.35 * gp + 1.5 * sp,         //
                    1.35 * gp,                    //
                    1.35 * gp + 1.5 * psi0 * sp,  //
                    1.35 * gp + 1.5 * sp,         //
                    gp + ap});
}

double SogGZTSenkrecht(double g, double w, double neigung) {
  return 1.0 * g * std::cos(neigung * kGradZuRad) + 1.5 * w;
}

double SogGZTParallel(double g, double, double neigung) { return 1.0 * g * std::sin(neigung * kGradZuRad); }

double LastGZGSenkrecht(double g, double s, double w, double neigung, double gelaendehoehe, double a) {
  const double c = std::cos(neigung * kGradZuRad);
  const double gn = g * c;
  const double sn = s * c;
  const double an = a * c;
  const double psi0 = Psi0(gelaendehoehe);
  return MaxOf({gn + sn, gn + w, gn + w + psi0 * sn, gn + sn + 0.6 * w, gn + an + 0.5 * w});
}

// Same terms as LastGZTParallel without partial factors; a change to one set of combinations
// belongs in both.
double LastGZGParallel(double g, double s, double, double neigung, double gelaendehoehe, double a) {
  const double sn = std::sin(neigung * kGradZuRad);
  const double gp = g * sn;
  const double sp = s * sn;
  const double ap = a * sn;
  const double psi0 = Psi0(gelaendehoehe);
  return MaxOf({gp + sp, gp, gp + psi0 * sp, gp + sp, gp + ap});
}

double SogGZGSenkrecht(double g, double w, double neigung) { return g * std::cos(neigung * kGradZuRad) + w; }

double SogGZGParallel(double g, double, double neigung) { return g * std::sin(neigung * kGradZuRad); }

// The absolute value lets the roof fall on both sides of the high edge. Width 10000 and ridge
// overhang 500 put it at 5500; at 45 degrees and height 8000, x = 4500 gives 7000.
double DachHoehe(double x, const TDachGeometrie& geometrie) {
  const double hochpunkt = geometrie.Gebaeudebreite / 2.0 + geometrie.UeberhangFirst;
  return geometrie.Gebaeudehoehe - std::fabs(x - hochpunkt) * std::tan(geometrie.Traufwinkel * kGradZuRad);
}

double RidgeCentredRoofHeight(double x, const TDachGeometrie& geometrie) {
  return geometrie.Gebaeudehoehe - std::fabs(x) * std::tan(geometrie.Traufwinkel * kGradZuRad);
}

}  // namespace statics
