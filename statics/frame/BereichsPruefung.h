#pragma once
// Carrying the zone results of the structural checks over to the strands of a
// configuration: the zone that holds a point, the largest cantilever ending in
// each zone, proofs withdrawn where a cantilever or a span count fails, and
// fasteners removed where one span may bridge several base spacings.

#include <cstdint>
#include <vector>

#include "cad/geom/CADUtilities.h"

class TUniversalObject;

namespace statics {

struct TGanzPunkt {
  int32_t X = 0;
  int32_t Y = 0;
};

// Crossing-number test of the point against the outline vertices[0..highIndex]
// in outline order. On an outline with edges parallel to the axes, a point on
// its left or lower edge is inside, one on its right or upper edge outside.
bool PunktInPolygon(TGanzPunkt punkt, const std::vector<TGanzPunkt>& ecken, int32_t highIndex);

// The first zone of the configuration's "Bereiche" whose outline (x and y
// truncated toward zero) holds the point. A point on a zone's outline lies
// between zones: it takes the zone of the most severe design loads it
// touches (the holder on equal loads). A point that no zone holds
// or touches takes the most severe zone of all (the last on equal loads);
// nil without zones.
TUniversalObject* FindeBereich(TGanzPunkt punkt, const TUniversalObject* konfiguration);

// FindeBereich for many points of one configuration: the zones' outlines and
// loads are read once. Valid while the zones' outlines and design loads stay
// as they were read (their results may change).
class TBereichsSuche {
 public:
  explicit TBereichsSuche(const TUniversalObject* konfiguration);
  // As FindeBereich.
  TUniversalObject* Finde(TGanzPunkt punkt) const;
  // The position of that zone in "Bereiche", or -1 without zones.
  int32_t IndexVon(TGanzPunkt punkt) const;

 private:
  struct TZone {
    TUniversalObject* zone;
    std::vector<TGanzPunkt> ecken;
    double schwere;  // how hard its design loads press on a fastener
  };
  int32_t Position(TGanzPunkt punkt) const;
  std::vector<TZone> zonen_;
};

// The outlines of the configuration's zones (corner points, plan mm), in the
// order of "Bereiche".
std::vector<std::vector<cad::TPoint3D>> BereichsUmrisse(const TUniversalObject* konfiguration);

// Whether an outline shares some area with the rectangle x0..x1, y0..y1
// (x0 < x1, y0 < y1); touching is not enough.
bool UmrissUeberlappt(const std::vector<cad::TPoint3D>& umriss, double x0, double y0, double x1, double y1);

// Records the cantilevers of the cross-rail and rail strands in their zones,
// withdraws the proofs that fail, and thins the fasteners of the strands by
// the zones' span counts: a fastener takes the fewest spans of the zone that
// holds it and of the zones the modules over the strand beside it reach
// into. Strand ends and fasteners without a zone are skipped.
void PruefeSchienenInBereichen(TUniversalObject* konfiguration);

}  // namespace statics
