#pragma once
// The Austrian load rules as pure functions: the characteristic ground snow
// load from the snow zone and the altitude (alpine form with the divisor
// 728 m), the roof snow shape coefficient and pitch factor, and the peak
// velocity pressure from the basic wind velocity vb,0, the terrain category
// and the height. A value that cannot be determined is -1. Nothing raises
// and nothing is logged.
//
// Snow zones 1 "2*", 2 "2", 3 "3", 4 "4"; terrain categories 1 II, 2 III,
// 3 IV. Roof forms 1 mono-pitch, 2 trough, 3 duopitch, 4 hipped main face,
// 5 hipped end face.

#include <cstdint>

class TUniversalObject;

namespace statics::CalcAUT_LastParameter {

// sk = c (1 + (A / 728)^2) in kN/m2 at the altitude A in whole metres.
double GetSchneelastBoden(uint8_t zone, int32_t gelaendehoehe);
// mu: 1.6 on a trough, else 0.8 up to 30 degrees falling to 0 at 60 (the
// gable pitch for the hipped end face, the eave pitch otherwise).
double GetSchneeformbeiwert(uint8_t dachform, double traufwinkel, double giebelwinkel);
// cos of the same pitch.
double GetNeigungsfaktor(uint8_t dachform, double traufwinkel, double giebelwinkel);
// zmin in m of the terrain category.
double GetZMin(uint8_t kategorie);
// qp = k qb (max(z, zmin) / 10)^e, qb = vb0^2 0.625 / 1000, in kN/m2; z in m.
double GetGeschwindigkeitsdruck(uint8_t kategorie, double vb0, double z);

// The snow update of the Austrian page: sk, mu and cos from the section's zone
// and altitude and the roof, 80014 := 0.0, and s := sk mu cos unless mu or
// cos is undetermined (then s keeps its value; an undetermined sk makes s
// negative, which marks it invalid).
void UpdateSchneelast(TUniversalObject* lasten, uint8_t dachform, double traufwinkel, double giebelwinkel);
// The wind update: qp from the section's category and vb,0 at the building
// height in m; an undetermined qp keeps the stored one.
void UpdateWindlast(TUniversalObject* lasten, double gebaeudehoeheMeter);

}  // namespace statics::CalcAUT_LastParameter
