#pragma once
// Line loads on one mounting rail and their combinations for a roof zone.
//
// G, S and A (dead load, snow, exceptional load) arrive as line loads on the
// rail in kN/m and are split into the part normal to the roof plane (cos of the
// pitch) and the part parallel to it (sin). The wind line load W acts normal to
// the roof and is used as it is; it is the zone's WindDruck in the pressure
// functions and its WindSog (negative for suction) in the suction functions.
// Pitches in degrees, the site altitude in m.

#include <initializer_list>

#include "statics/Lasten/AussendruckbeiwerteAllgemein.h"

namespace statics {

// The largest of the values (at least one); a later one wins only when
// strictly larger, so the combination that governs is the first of equals.
inline double MaxOf(std::initializer_list<double> werte) {
  const double* it = werte.begin();
  double m = *it;
  for (++it; it != werte.end(); ++it) {
    if (*it > m) m = *it;
  }
  return m;
}

// Line load on one rail of a module row: the area load (kN/m2) on half the
// module dimension (mm), in kN/m.
double Streckenlast(double flaechenlast, double modulmass);

// Design loads (partial factors 1.35 / 1.5), pressure case: the largest of
// snow leading, wind leading, wind leading with snow, snow leading with wind,
// and the exceptional combination. The combination factor of snow is 0.7 above
// 1000 m altitude, else 0.5.
double LastGZTSenkrecht(double g, double s, double w, double neigung, double gelaendehoehe, double a);
// Parallel to the roof: wind has no component there and is not used.
double LastGZTParallel(double g, double s, double w, double neigung, double gelaendehoehe, double a);
// Suction case: the dead load alone, unfactored, against the wind.
double SogGZTSenkrecht(double g, double w, double neigung);
double SogGZTParallel(double g, double w, double neigung);

// Characteristic loads: the same combinations with every partial factor 1.
double LastGZGSenkrecht(double g, double s, double w, double neigung, double gelaendehoehe, double a);
double LastGZGParallel(double g, double s, double w, double neigung, double gelaendehoehe, double a);
double SogGZGSenkrecht(double g, double w, double neigung);
double SogGZGParallel(double g, double w, double neigung);

// Height (mm) of a mono-pitch or troughed face at the position x across the
// face: the building height less the fall from the high edge, which lies at
// half the width plus the ridge overhang.
double DachHoehe(double x, const TDachGeometrie& geometrie);
// Height (mm) of a duopitch or hipped main face at x, the ridge at x = 0.
double RidgeCentredRoofHeight(double x, const TDachGeometrie& geometrie);

}  // namespace statics
