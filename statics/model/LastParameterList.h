#pragma once
// Typed access to the load section as the German rules use it (ids in
// LastParameterList_Const.h). Every function takes the section object; a nil
// object, a missing property or one of another kind reads as 0, false or the
// empty text. No accessor raises.

#include <cstdint>
#include <string>

class TUniversalObject;
class TUniversalList;

namespace statics::LastParameterList {

// Reads the altitude; an integer 80002 of older projects is converted in
// place into a double (the integer property is removed).
double GetGelaendehoehe(TUniversalObject* lasten);
void SetGelaendehoehe(TUniversalObject* lasten, double meter);
std::string GetPLZ(const TUniversalObject* lasten);
void SetPLZ(TUniversalObject* lasten, const std::string& plz);
// Zones read as the low byte; the setters store 0 for values outside 1..5
// (snow) and 1..8 (wind).
uint8_t GetSchneelastzone(const TUniversalObject* lasten);
void SetSchneelastzone(TUniversalObject* lasten, int32_t zone);
uint8_t GetWindlastzone(const TUniversalObject* lasten);
void SetWindlastzone(TUniversalObject* lasten, int32_t zone);

#define STATICS_LAST_DOUBLE(Name)                          \
  double Get##Name(const TUniversalObject* lasten);        \
  void Set##Name(TUniversalObject* lasten, double wert);
#define STATICS_LAST_FLAG(Name)                            \
  bool Get##Name(const TUniversalObject* lasten);          \
  void Set##Name(TUniversalObject* lasten, bool wert);

STATICS_LAST_DOUBLE(SchneelastBoden)               // 80006
STATICS_LAST_DOUBLE(Geschwindigkeitsdruck)         // 80007
STATICS_LAST_DOUBLE(Schneeformbeiwert)             // 80008
STATICS_LAST_DOUBLE(Neigungsfaktor)                // 80009
STATICS_LAST_DOUBLE(Schneelast)                    // 80010
STATICS_LAST_FLAG(ExponierteLage)                  // 80011
STATICS_LAST_FLAG(SchneelastGueltig)               // 80012
STATICS_LAST_FLAG(WindlastGueltig)                 // 80013
STATICS_LAST_FLAG(NorddeutschesTiefland)           // 80014
STATICS_LAST_DOUBLE(SchneelastAussergewoehnlich)   // 80015

#undef STATICS_LAST_DOUBLE
#undef STATICS_LAST_FLAG

// The roof load areas kept as the section's child list; nil without one.
TUniversalList* GetBereichsListe(const TUniversalObject* lasten);

// Zeroes every property of the table, empties the child list of areas and
// then removes every short property, whatever country wrote them.
void ResetLastParameter(TUniversalObject* lasten);

// WindlastGueltig := velocity pressure > 0, then SchneelastGueltig := roof
// snow load > 0 (strict: 0 is invalid).
void UpdateGueltigkeit(TUniversalObject* lasten);

}  // namespace statics::LastParameterList
