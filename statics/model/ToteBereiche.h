#pragma once
// Dead areas of the roof face: obstacles the planner places (1 custom, 2 dormer,
// 3 roof window, 4 chimney) and the areas left by modules deleted or cut off on
// product line 2 (kind 5). Each is a "ToterBereich" (key 4001) in the plan's
// "ToteBereiche" with two opposite corners P1, P2 and its kind 5022.

#include <cstdint>

#include "cad/geom/CADUtilities.h"

class TUniversalList;
class TUniversalObject;

namespace statics {

// The kind keeps its low seven bits.
TUniversalObject* AddToterBereich(TUniversalList& list, const cad::TPoint3D& p1, const cad::TPoint3D& p2,
                                  int32_t art);
// Checked item access: an index outside the list is reported and gives nil.
TUniversalObject* GetToterBereich(const TUniversalList* list, int32_t index);
cad::TPoint3D GetProperty5002(const TUniversalObject* bereich);
cad::TPoint3D GetProperty5005(const TUniversalObject* bereich);
int32_t GetProperty5022(const TUniversalObject* bereich);

// Richtung: 1 for a segment that runs up the slope, 0 for one along the eave.
inline constexpr int kRichtungHangaufwaerts = 1;
inline constexpr int kRichtungTraufparallel = 0;

// Whether the segment A-B hits a dead area of the list. The segment is taken as
// the rectangle it spans, widened to 20 mm when it has no extent across its
// direction (A.x = B.x up the slope, A.y = B.y along the eave). For kinds 1, 3
// and 5 all y values are divided by the scale h (positive; callers pass the
// cosine of the pitch); every coordinate is truncated to whole millimetres.
// A hit needs an overlap of positive area; kind 5 counts only with mitArt5.
// The corners may be given either way round, for the dead areas and the
// segment alike. Kinds above 5 count as plain obstacles, without the division.
bool TrifftToterBereich(const TUniversalList* list, const cad::TPoint3D& a, const cad::TPoint3D& b, bool mitArt5,
                        double h, int richtung);

// The two probes with which the Vorn rail layout tests a seam, both up the
// slope with the cosine of the pitch as scale. The first (the wide probe
// around the seam) sees only the planner's obstacles; the second (the narrow
// probe at the seam) also sees the areas of deleted and cut-off modules
// (kind 5), which lie 52.5 mm inside their module, so that a seam next to such
// a module can still carry a strand when it keeps clear of it.
enum class TToterBereichModus { Erster, Zweiter };
inline bool TrifftToterBereich(const TUniversalList* list, const cad::TPoint3D& a, const cad::TPoint3D& b,
                               TToterBereichModus modus, double cosNeigung) {
  return TrifftToterBereich(list, a, b, modus == TToterBereichModus::Zweiter, cosNeigung, kRichtungHangaufwaerts);
}

}  // namespace statics
