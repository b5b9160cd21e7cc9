#pragma once
// The load section as the UK rules use it (ids in LastParameterList_Const.h,
// namespace uk): the site (altitude, snow zone, terrain category, distances
// to the sea and from the town edge, basic wind speed of the map) and the
// snow and wind loads derived from it. A missing property reads as 0 or
// false; no accessor raises.

#include <cstdint>

class TUniversalObject;

namespace statics::LastParameterListUK {

// The altitude and the sea distance: an integer of an older project is
// converted in place into a double.
double GetGelaendehoehe(TUniversalObject* lasten);  // m
void SetGelaendehoehe(TUniversalObject* lasten, double meter);
double GetAbstandZurKueste(TUniversalObject* lasten);  // m
void SetAbstandZurKueste(TUniversalObject* lasten, double meter);

// Zone 1..6 and category 1 sea, 2 country, 3 town, read as the low byte.
uint8_t GetSchneelastzone(const TUniversalObject* lasten);
void SetSchneelastzone(TUniversalObject* lasten, uint8_t zone);
uint8_t GetGelaendekategorie(const TUniversalObject* lasten);
void SetGelaendekategorie(TUniversalObject* lasten, uint8_t kategorie);

#define STATICS_UK_DOUBLE(Name)                     \
  double Get##Name(const TUniversalObject* lasten); \
  void Set##Name(TUniversalObject* lasten, double wert);
#define STATICS_UK_FLAG(Name)                     \
  bool Get##Name(const TUniversalObject* lasten); \
  void Set##Name(TUniversalObject* lasten, bool wert);

STATICS_UK_DOUBLE(SchneelastBoden)        // sk, kN/m2, -1 undetermined
STATICS_UK_DOUBLE(Geschwindigkeitsdruck)  // q, kN/m2
STATICS_UK_DOUBLE(Schneeformbeiwert)      // mu, -1 undetermined
STATICS_UK_DOUBLE(Neigungsfaktor)         // cos of the pitch, -1 undetermined
STATICS_UK_DOUBLE(Schneelast)             // s, kN/m2
STATICS_UK_DOUBLE(Windgeschwindigkeit)    // basic wind speed of the map, m/s
STATICS_UK_DOUBLE(AbstandInDerStadt)      // m
STATICS_UK_FLAG(ExponierteLage)
STATICS_UK_FLAG(SchneelastGueltig)
STATICS_UK_FLAG(WindlastGueltig)

#undef STATICS_UK_DOUBLE
#undef STATICS_UK_FLAG

// sk × mu × cos as computed, written whether or not a factor was undetermined.
void SetSchneelastUngeprueft(TUniversalObject* lasten, double wert);

// When the project leaves the UK: every short property removed; the child
// lists stay.
void ResetLastParameter(TUniversalObject* lasten);

// WindlastGueltig := q > 0, then SchneelastGueltig := s > 0.
void UpdateGueltigkeit(TUniversalObject* lasten);

}  // namespace statics::LastParameterListUK
