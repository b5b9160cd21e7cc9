#pragma once
// Roof load areas: the wind-load zones of one roof face with their pressure
// coefficients, the loads on the mounting system there and their outlines.
// A TUDachLasten holds the zones ("Bereich", key 10000); each zone keeps its
// corner points ("Punktlist", key 20000, doubles 1, 2, 3 = x, y, z) in its
// child list, in outline order. Loads are kN/m2, points mm in the roof-face
// frame of the house model. A missing value reads as 0 or the empty text.

#include <cstdint>
#include <string>

#include "cad/geom/CADUtilities.h"
#include "objectstore/UniList.h"

namespace statics {

class TUDachLasten : public TUniversalList {
 public:
  using TUniversalList::TUniversalList;
  // Appends a zone with an empty short property list and an empty child list;
  // zones and their points draw their ids from the tree of this list.
  TUniversalObject* AddBereich();
};

std::string GetBereichName(const TUniversalObject* zone);
void SetBereichName(TUniversalObject* zone, const std::string& name);

#define STATICS_ZONE_DOUBLE(Name)                        \
  double GetBereich##Name(const TUniversalObject* zone); \
  void SetBereich##Name(TUniversalObject* zone, double wert);

STATICS_ZONE_DOUBLE(CpeMax)      // 10002
STATICS_ZONE_DOUBLE(DruckK)      // 10003: characteristic, normal to the roof, pressure
STATICS_ZONE_DOUBLE(SchubK)      // 10004: characteristic, parallel, pressure
STATICS_ZONE_DOUBLE(SogK)        // 10005: characteristic, normal, suction
STATICS_ZONE_DOUBLE(SogSchubK)   // 10006: characteristic, parallel, suction
STATICS_ZONE_DOUBLE(DruckD)      // 10007: design, normal, pressure
STATICS_ZONE_DOUBLE(SchubD)      // 10008: design, parallel, pressure
STATICS_ZONE_DOUBLE(SogD)        // 10009: design, normal, suction
STATICS_ZONE_DOUBLE(SogSchubD)   // 10010: design, parallel, suction
STATICS_ZONE_DOUBLE(CpeMin)      // 10011
STATICS_ZONE_DOUBLE(WindDruck)   // 10013
STATICS_ZONE_DOUBLE(WindSog)     // 10014

#undef STATICS_ZONE_DOUBLE

// The zone's child list as it is (nil for a zone without children).
TUniversalList* GetPunktliste(const TUniversalObject* zone);
// Appends a corner point; its id comes from the tree of the topmost list above.
void AddPunkt(TUniversalList& punktliste, double x, double y, double z);
// The point at the index (checked access: an index outside the list is
// reported and gives the origin).
cad::TPoint3D GetPunkt(const TUniversalList& punktliste, int32_t index);

}  // namespace statics
