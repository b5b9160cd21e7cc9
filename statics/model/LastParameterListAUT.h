#pragma once
// The load section as the Austrian rules (country code 6) use it; ids in
// LastParameterList_Const.h (namespace aut). Unlike Germany, 80005 holds the
// basic wind velocity vb,0 as a double, 80014 a double that every snow update
// writes as 0.0, and 80015 the terrain category as an integer. A missing
// property, or one of another kind, reads as 0, false or the empty text; no
// accessor raises. Zone and category read as the low byte of the stored
// integer; the setters store what they are given, without a range check.

#include <cstdint>
#include <string>

class TUniversalObject;

namespace statics::LastParameterListAUT {

// Reads the altitude in m; an integer 80002 of an older file is converted in
// place into a double, as the German reader does.
double GetGelaendehoehe(TUniversalObject* lasten);
void SetGelaendehoehe(TUniversalObject* lasten, double meter);
std::string GetStadtname(const TUniversalObject* lasten);
void SetStadtname(TUniversalObject* lasten, const std::string& stadt);
// 1 "2*", 2 "2", 3 "3", 4 "4"; 0 none.
uint8_t GetSchneelastzone(const TUniversalObject* lasten);
void SetSchneelastzone(TUniversalObject* lasten, int32_t zone);
// 1 II, 2 III, 3 IV; 0 none.
uint8_t GetGelaendekategorie(const TUniversalObject* lasten);
void SetGelaendekategorie(TUniversalObject* lasten, int32_t kategorie);

#define STATICS_AUT_DOUBLE(Name)                     \
  double Get##Name(const TUniversalObject* lasten);  \
  void Set##Name(TUniversalObject* lasten, double wert);
#define STATICS_AUT_FLAG(Name)                       \
  bool Get##Name(const TUniversalObject* lasten);    \
  void Set##Name(TUniversalObject* lasten, bool wert);

STATICS_AUT_DOUBLE(Vb0)                    // 80005, m/s
STATICS_AUT_DOUBLE(SchneelastBoden)        // 80006, sk, kN/m2
STATICS_AUT_DOUBLE(Geschwindigkeitsdruck)  // 80007, qp, kN/m2
STATICS_AUT_DOUBLE(Schneeformbeiwert)      // 80008
STATICS_AUT_DOUBLE(Neigungsfaktor)         // 80009
STATICS_AUT_DOUBLE(Schneelast)             // 80010, s, kN/m2
STATICS_AUT_FLAG(ExponierteLage)           // 80011
STATICS_AUT_FLAG(SchneelastGueltig)        // 80012
STATICS_AUT_FLAG(WindlastGueltig)          // 80013

#undef STATICS_AUT_DOUBLE
#undef STATICS_AUT_FLAG

// Writes 80014 as a double (there is no reader of it).
void SetNorddeutschesTiefland(TUniversalObject* lasten, double wert);

// Removes every value of the section (the country changes away from Austria).
void ResetLastParameter(TUniversalObject* lasten);

// WindlastGueltig := qp > 0, then SchneelastGueltig := s >= 0 (a roof snow
// load of 0, on a steep roof, is valid).
void UpdateGueltigkeit(TUniversalObject* lasten);

}  // namespace statics::LastParameterListAUT
