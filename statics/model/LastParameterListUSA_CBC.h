#pragma once
// The load section as the US rules (country codes 7 and 8) use it; ids in
// LastParameterList_Const.h (namespace usa). Every value is stored in SI
// units (m, m/s, kN/m2); the page converts for display. A missing property,
// or one of another kind, reads as 0, false or the empty text; no accessor
// raises. Categories read as the low byte of the stored integer; the setters
// store what they are given, without a range check (the terrain categories 4
// and 5 are stored although the US zone builder refuses them).

#include <cstdint>

class TUniversalObject;

namespace statics::LastParameterListUSA_CBC {

#define STATICS_USA_DOUBLE(Name)                     \
  double Get##Name(const TUniversalObject* lasten);  \
  void Set##Name(TUniversalObject* lasten, double wert);
#define STATICS_USA_FLAG(Name)                       \
  bool Get##Name(const TUniversalObject* lasten);    \
  void Set##Name(TUniversalObject* lasten, bool wert);
#define STATICS_USA_CATEGORY(Name)                   \
  uint8_t Get##Name(const TUniversalObject* lasten); \
  void Set##Name(TUniversalObject* lasten, int32_t wert);

STATICS_USA_DOUBLE(Gelaendehoehe)         // 80002, m
STATICS_USA_DOUBLE(Grundschneelast)       // 80003, ground snow load pg, kN/m2
STATICS_USA_DOUBLE(Windgeschwindigkeit)   // 80004, basic wind speed, m/s
STATICS_USA_DOUBLE(Schneelast)            // 80005, design roof snow load, kN/m2
STATICS_USA_DOUBLE(Eislast)               // 80006, ice-dam load, kN/m2
STATICS_USA_FLAG(SchneelastGueltig)       // 80007
STATICS_USA_FLAG(WindlastGueltig)         // 80008
STATICS_USA_CATEGORY(Gelaendekategorie)   // 80009: 1 B, 2 C, 3 D, 4 mountains, 5 Alaska
STATICS_USA_CATEGORY(Umgebung)            // 80010: 1 fully, 2 partially exposed, 3 sheltered
STATICS_USA_CATEGORY(ImportanceLevel)     // 80011: risk category 1..4
STATICS_USA_CATEGORY(ThermalCondition)    // 80012: 1..4
STATICS_USA_CATEGORY(Surface)             // 80013: 1 slippery, 2 other
STATICS_USA_FLAG(HurricaneProne)          // 80014
STATICS_USA_DOUBLE(RValue)                // 80015, m2 K/W
STATICS_USA_FLAG(IsVentilated)            // 80016

#undef STATICS_USA_DOUBLE
#undef STATICS_USA_FLAG
#undef STATICS_USA_CATEGORY

// Removes every value of the section (the country changes away from the USA).
void ResetLastParameter(TUniversalObject* lasten);

// WindlastGueltig := the wind speed is not zero (a negative one is valid),
// then SchneelastGueltig := design roof snow load > 0.
void UpdateGueltigkeit(TUniversalObject* lasten);

}  // namespace statics::LastParameterListUSA_CBC
