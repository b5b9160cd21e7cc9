#pragma once
// The values of the statics pages of the long printout, zone by zone: the
// fastener forces, the rail stresses, the rail deflection and the admissible
// rail cantilever, computed from the zone actions with the fixed
// coefficients of a continuous beam over three spans with pattern loading.
// They are shown next to their formulas and are independent of the
// calculation engine's own proof.
//
// Units: actions in kN/m, spans and cantilevers in m, rafter spacing in mm,
// section values in cm^4 and cm^3, forces in kN, moments in kNm, deflections
// in cm. A value that cannot be computed is NaN; the report prints it as an
// empty cell.

#include <cstdint>
#include <string>

namespace planner::report {

inline constexpr double kStatikB = 1.2;           // support reaction factor: F = B l q
inline constexpr double kStatikM1m = 0.101;       // span moment factor
inline constexpr double kStatikMBm = -0.117;      // support moment factor
inline constexpr double kStatikDurchbiegung = 0.0099;  // f = 0.0099 q l^4 / (E I)
inline constexpr double kStatikE = 7000.0;        // kN/cm^2
inline constexpr double kStatikSigmaZul = 15.455; // kN/cm^2

// What one zone contributes: its actions and the span counts of the checks.
struct StatikZone {
  std::string name;
  double druckK = 0, schubK = 0, sogK = 0, sogSchubK = 0;  // 10003..10006 characteristic
  double druckD = 0, schubD = 0, sogD = 0, sogSchubD = 0;  // 10007..10010 design
  int32_t felderBefestiger = 0;   // 10059
  int32_t felderSpannung = 0;     // 10060
  int32_t felderDurchbiegung = 0; // 10062
};

// The rail's section values.
struct StatikProfil {
  double iy = 0, iz = 0;  // cm^4
  double wy = 0, wz = 0;  // cm^3
};

struct BefestigerWerte {
  double l, b, fPar, fSenkDruck, fSenkSog;
};
struct SpannungWerte {
  double m1Senk, m1Par, mbSenk, mbPar, mMaxSenk, mMaxPar, sigVorh;
};
struct DurchbiegungWerte {
  double fSenk, fPar, fVorh, fZul;
};
struct KragarmWerte {
  double lky, lkx, lk, fVorh, fZul;
};

// The span of a check: n spans of the rafter spacing, in m.
double StatikSpannweite(int32_t felder, double sparrenabstandMm);

// F = B l q with l from 10059 (one span when the count is 0). The parallel
// force is the larger of the pressure and the suction case.
BefestigerWerte BerechneBefestiger(const StatikZone& zone, double sparrenabstandMm);

// Span and support moments from the governing load of each direction (the
// action of the larger magnitude). The largest moment is compared by
// magnitude: the support moment, not the smaller span moment, governs a
// downward load. The stress is empty when a section modulus is not positive.
SpannungWerte BerechneSpannung(const StatikZone& zone, double sparrenabstandMm, const StatikProfil& profil);

// Deflections from the characteristic action of the larger magnitude in each
// direction; a direction whose moment of inertia is not positive gives empty
// deflections. f_zul = l / 300 in cm.
DurchbiegungWerte BerechneDurchbiegung(const StatikZone& zone, double sparrenabstandMm, const StatikProfil& profil);

// The tip deflection (cm) of a cantilever of length lk beside a span of
// length l (both m) under the characteristic load qc (kN/m).
double KragarmDurchbiegung(double lk, double l, double qc, double iy);

// The admissible cantilever: the shorter of the lengths at which each
// direction reaches the admissible stress (a direction without action does
// not govern), rounded to 0.1 m and shortened in 0.1 m steps until the tip
// deflection keeps within l_k / 150. The search ends at 0 at the latest. A
// zone where no direction governs, or a rail without a positive Iy, gives an
// empty row.
KragarmWerte BerechneKragarm(const StatikZone& zone, double sparrenabstandMm, const StatikProfil& profil);

}  // namespace planner::report
