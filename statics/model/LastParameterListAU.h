#pragma once
// The load section as the Australian rules use it (ids in
// LastParameterList_Const.h, namespace au): the site (altitude, snow and wind
// regions, terrain category, surroundings, importance level) and the snow
// and wind loads derived from it. 80015 holds the terrain category here. A
// missing property reads as 0 or false; no accessor raises.

#include <cstdint>

class TUniversalObject;

namespace statics::LastParameterListAU {

// Regions, category, surroundings and level read as the low byte; the
// setters store the byte as a 32-bit integer.
#define STATICS_AU_BYTE(Name)                        \
  uint8_t Get##Name(const TUniversalObject* lasten); \
  void Set##Name(TUniversalObject* lasten, uint8_t wert);
#define STATICS_AU_DOUBLE(Name)                     \
  double Get##Name(const TUniversalObject* lasten); \
  void Set##Name(TUniversalObject* lasten, double wert);
#define STATICS_AU_FLAG(Name)                     \
  bool Get##Name(const TUniversalObject* lasten); \
  void Set##Name(TUniversalObject* lasten, bool wert);

STATICS_AU_BYTE(Schneelastzone)      // 1 AN, 2 AC, 3 AS, 4 AT
STATICS_AU_BYTE(Windlastzone)        // 1 A, 2 W, 3 B, 4 C, 5 D
STATICS_AU_BYTE(Gelaendekategorie)   // 1..4
STATICS_AU_BYTE(Umgebung)            // 1 sheltered, 2 semi-sheltered, 3 windswept
STATICS_AU_BYTE(ImportanceLevel)     // 1..4
STATICS_AU_DOUBLE(Gelaendehoehe)     // m; an integer property reads as 0
STATICS_AU_DOUBLE(SchneelastBoden)   // sg, kN/m2, -1 undetermined
STATICS_AU_DOUBLE(Geschwindigkeitsdruck)  // q, kN/m2
STATICS_AU_DOUBLE(Schneeformbeiwert)
STATICS_AU_DOUBLE(Neigungsfaktor)    // -1 undetermined
STATICS_AU_DOUBLE(Schneelast)        // s, kN/m2
STATICS_AU_FLAG(ExponierteLage)
STATICS_AU_FLAG(SchneelastGueltig)
STATICS_AU_FLAG(WindlastGueltig)

#undef STATICS_AU_BYTE
#undef STATICS_AU_DOUBLE
#undef STATICS_AU_FLAG

// Written as 0 on every snow update.
void SetSchneelastUngeprueft(TUniversalObject* lasten, double wert);

// When the project leaves Australia: every short property removed; the child
// lists stay.
void ResetLastParameter(TUniversalObject* lasten);

// WindlastGueltig := q > 0, then SchneelastGueltig := s > 0.
void UpdateGueltigkeit(TUniversalObject* lasten);

}  // namespace statics::LastParameterListAU
