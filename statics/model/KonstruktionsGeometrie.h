#pragma once
// Small helpers of the construction steps: the trigonometry of the planning
// face, the module's extents along the eave and up the slope, the module
// pitches and grid counts of the Vorn line, whether a point lies on the roof
// face, scans over a module row, and the merge of cross-rail strands that meet.
//
// Lengths are mm in the roof-face frame (x along the eave, y the horizontal
// projection up the slope, z the height); angles are stored in degrees.

#include <cmath>
#include <cstdint>
#include <string>

#include "cad/geom/CADUtilities.h"

class TUniversalList;
class TUniversalObject;

namespace statics {

// Product lines of the construction.
inline constexpr int kLiniePendix = 0;
inline constexpr int kLinieQuarn = 1;
inline constexpr int kLinieVorn = 2;

struct TNeigung {
  double Cos = 1.0;
  double Sin = 0.0;
  double Tan = 0.0;
};

// The face pitch: the eave pitch for roof forms 1 to 4, the gable pitch for
// form 5; outside 1..5 cos 1, sin 0, tan 0.
TNeigung GetNeigungKomponenten(const TUniversalObject* plan, const TUniversalObject* haus);
void GetNeigungCosSin(const TUniversalObject* plan, const TUniversalObject* haus, double& cosA, double& sinA);
double GetNeigungCos(const TUniversalObject* plan, const TUniversalObject* haus);
// The face pitch in degrees (0 outside roof forms 1..5).
double GetNeigungGrad(const TUniversalObject* haus);

// The module's extent along the eave (its length in landscape, 5014 = 1, else
// its width) and up the slope (the other one); -1 without a module type.
double GetModulMassHorizontal(const TUniversalObject* plan);
double GetModulMassVertikal(const TUniversalObject* plan);

// The Vorn module pitches, mm: at the field edge and between two modules.
struct TModulRaster {
  int32_t Rand = 0;
  int32_t Innen = 0;
};
TModulRaster GetModulRaster(const TUniversalObject* plan);

// How many Vorn module columns fit into the module field's width and how many
// rows into its depth along the slope; 0 for any other product line, for a
// module type without a positive extent, and when one does not fit.
int32_t ZaehleVornSpalten(TUniversalObject* plan, int linie);
int32_t ZaehleVornReihen(TUniversalObject* plan, const TUniversalObject* haus, int linie);

// Whether the point lies on the roof face. Only the hipped main face (form 4)
// and the hip end face (form 5) restrict it; bounds are inclusive.
bool IstImDachbereich(const TUniversalObject* plan, const cad::TPoint3D& punkt, const TUniversalObject* haus);

// Scans over the module list of one row: modules whose removed mark 5066 is
// false count. The index scans give 0 when no module counts.
int32_t ZaehleGueltigeModule(const TUniversalList* reihe);
int32_t ErstesGueltigesModul(const TUniversalList* reihe);
int32_t LetztesGueltigesModul(const TUniversalList* reihe);

// Joins cross-rail strands whose starts lie on one line (same y and z within
// 1 mm) and that meet within 19 mm end to start; the joined partner is removed.
void VerbindeKreuzschienen(TUniversalObject* plan);

// x truncated toward zero as a whole number, clamped into the 32-bit range
// (0 for a value that is no number), as the construction counts and the zone
// lookup take them.
int32_t Ganzzahl(double x);
// The next whole number up (down), with the same clamping.
// A length or count for the calculation log: fixed point without decimals.
std::string WholeNumber(double wert);
inline int32_t CeilToWhole(double x) { return Ganzzahl(std::ceil(x)); }
inline int32_t FloorToWhole(double x) { return Ganzzahl(std::floor(x)); }

}  // namespace statics
