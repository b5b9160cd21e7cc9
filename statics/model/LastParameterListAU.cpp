/*
 * Maps the Australian load values to short properties of the section object, using the id table of
 * namespace au. Three macros generate the accessors for bytes, doubles and flags, and the values
 * live in the section alone. The validity flags follow the loads only when UpdateGueltigkeit is
 * called, so it belongs after the writes of pressure and snow load.
 */
#include "statics/model/LastParameterListAU.h"

#include "objectstore/PropertyShort.h"
#include "objectstore/UniObject.h"
#include "statics/model/LastParameterList_Const.h"
#include "statics/model/ShortValues.h"

namespace statics::LastParameterListAU {

namespace ids = lastparameter::au;

// The id is formed from the accessor name, so each name used below needs a constant with the same
// name and a leading k in the table. The setter takes a byte and checks no range; a caller's 260
// is already narrowed to 4 when it arrives.
#define STATICS_AU_BYTE(Name)                                                                                   \
  uint8_t Get##Name(const TUniversalObject* lasten) {                                                           \
    return static_cast<uint8_t>(ReadShortLongInt(lasten, ids::k##Name) & 0xFF);                                 \
  }                                                                                                             \
  void Set##Name(TUniversalObject* lasten, uint8_t wert) { WriteShortLongInt(lasten, ids::k##Name, wert); }
// This is a plain read for the altitude too; the conversion of integer altitudes done by the
// German getter does not happen here.
#define STATICS_AU_DOUBLE(Name)                                                                      \
  double Get##Name(const TUniversalObject* lasten) { return ReadShortDouble(lasten, ids::k##Name); } \
  void Set##Name(TUniversalObject* lasten, double wert) { WriteShortDouble(lasten, ids::k##Name, wert); }
#define STATICS_AU_FLAG(Name)                                                                       \
  bool Get##Name(const TUniversalObject* lasten) { return ReadShortBoolean(lasten, ids::k##Name); } \
  void Set##Name(TUniversalObject* lasten, bool wert) { WriteShortBoolean(lasten, ids::k##Name, wert); }

STATICS_AU_BYTE(Schneelastzone)
STATICS_AU_BYTE(Windlastzone)
STATICS_AU_BYTE(Gelaendekategorie)
STATICS_AU_BYTE(Umgebung)
STATICS_AU_BYTE(ImportanceLevel)
STATICS_AU_DOUBLE(Gelaendehoehe)
STATICS_AU_DOUBLE(SchneelastBoden)
STATICS_AU_DOUBLE(Geschwindigkeitsdruck)
STATICS_AU_DOUBLE(Schneeformbeiwert)
STATICS_AU_DOUBLE(Neigungsfaktor)
STATICS_AU_DOUBLE(Schneelast)
STATICS_AU_FLAG(ExponierteLage)
STATICS_AU_FLAG(SchneelastGueltig)
STATICS_AU_FLAG(WindlastGueltig)

#undef STATICS_AU_BYTE
#undef STATICS_AU_DOUBLE
#undef STATICS_AU_FLAG

void SetSchneelastUngeprueft(TUniversalObject* lasten, double wert) {
  WriteShortDouble(lasten, ids::kSchneelastUngeprueft, wert);
}

void ResetLastParameter(TUniversalObject* lasten) {
  if (!lasten) return;
  // Emptying the list is enough, because the getters read a missing property as 0 or false. Unlike
  // the German reset, this leaves the child list alone.
  if (TPropertyList_Short* alle = lasten->ShortProperties()) alle->Clear();
}

void UpdateGueltigkeit(TUniversalObject* lasten) {
  // Strictly greater than 0, so a missing load or a negative marker such as -1 clears the flag.
  SetWindlastGueltig(lasten, GetGeschwindigkeitsdruck(lasten) > 0.0);
  SetSchneelastGueltig(lasten, GetSchneelast(lasten) > 0.0);
}

}  // namespace statics::LastParameterListAU
