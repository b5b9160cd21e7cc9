#pragma once
// Carrying the zone results of the structural checks over to the strands of a
// configuration: the zone that holds a point, the largest cantilever ending in
// each zone, proofs withdrawn where a cantilever or a span count fails, and
// fasteners removed where one span may bridge several base spacings.

#include <cstdint>
#include <vector>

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
// The place of that zone in "Bereiche"; -1 without zones.
int32_t FindeBereichsIndex(TGanzPunkt punkt, const TUniversalObject* konfiguration);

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

// Records the cantilevers of the cross-rail and rail strands in their zones,
// withdraws the proofs that fail, and thins the fasteners of the strands by
// the zones' span counts. Strand ends and fasteners without a zone are skipped.
void PruefeSchienenInBereichen(TUniversalObject* konfiguration);

}  // namespace statics
