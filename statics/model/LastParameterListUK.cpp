/*
 * Keeps the site data and the resulting loads of the UK rules as short properties of one object,
 * each under its id from the uk table. The plain number and flag pairs come from two macros; the
 * values that need conversion or a low-byte read are written out by hand. UpdateGueltigkeit goes
 * through these accessors, so it has to follow the writing of the pressure and the snow load.
 */
#include "statics/model/LastParameterListUK.h"

#include "objectstore/PropertyShort.h"
#include "objectstore/UniObject.h"
#include "statics/model/LastParameterList_Const.h"
#include "statics/model/ShortValues.h"

namespace statics::LastParameterListUK {

namespace ids = lastparameter::uk;

namespace {
uint8_t LowByte(const TUniversalObject* lasten, int32_t id) {
  return static_cast<uint8_t>(ReadShortLongInt(lasten, id) & 0xFF);
}
}  // namespace

// The section is not const here because reading can replace an older integer property by a double.
double GetGelaendehoehe(TUniversalObject* lasten) { return ReadShortDoubleConverting(lasten, ids::kGelaendehoehe); }
void SetGelaendehoehe(TUniversalObject* lasten, double meter) { WriteShortDouble(lasten, ids::kGelaendehoehe, meter); }
double GetAbstandZurKueste(TUniversalObject* lasten) {
  return ReadShortDoubleConverting(lasten, ids::kAbstandZurKueste);
}
void SetAbstandZurKueste(TUniversalObject* lasten, double meter) {
  WriteShortDouble(lasten, ids::kAbstandZurKueste, meter);
}

uint8_t GetSchneelastzone(const TUniversalObject* lasten) { return LowByte(lasten, ids::kSchneelastzone); }
// The uint8_t parameter narrows the value before it is stored, so a caller passing 256 stores 0.
void SetSchneelastzone(TUniversalObject* lasten, uint8_t zone) {
  WriteShortLongInt(lasten, ids::kSchneelastzone, zone);
}
uint8_t GetGelaendekategorie(const TUniversalObject* lasten) { return LowByte(lasten, ids::kGelaendekategorie); }
void SetGelaendekategorie(TUniversalObject* lasten, uint8_t kategorie) {
  WriteShortLongInt(lasten, ids::kGelaendekategorie, kategorie);
}

// The name is pasted into both the function names and the id, so an entry without a matching
// constant in the uk table does not compile.
#define STATICS_UK_DOUBLE(Name)                                                                      \
  double Get##Name(const TUniversalObject* lasten) { return ReadShortDouble(lasten, ids::k##Name); } \
  void Set##Name(TUniversalObject* lasten, double wert) { WriteShortDouble(lasten, ids::k##Name, wert); }
#define STATICS_UK_FLAG(Name)                                                                       \
  bool Get##Name(const TUniversalObject* lasten) { return ReadShortBoolean(lasten, ids::k##Name); } \
  void Set##Name(TUniversalObject* lasten, bool wert) { WriteShortBoolean(lasten, ids::k##Name, wert); }

STATICS_UK_DOUBLE(SchneelastBoden)
STATICS_UK_DOUBLE(Geschwindigkeitsdruck)
STATICS_UK_DOUBLE(Schneeformbeiwert)
STATICS_UK_DOUBLE(Neigungsfaktor)
STATICS_UK_DOUBLE(Schneelast)
STATICS_UK_DOUBLE(Windgeschwindigkeit)
STATICS_UK_DOUBLE(AbstandInDerStadt)
STATICS_UK_FLAG(ExponierteLage)
STATICS_UK_FLAG(SchneelastGueltig)
STATICS_UK_FLAG(WindlastGueltig)

#undef STATICS_UK_DOUBLE
#undef STATICS_UK_FLAG

void SetSchneelastUngeprueft(TUniversalObject* lasten, double wert) {
  WriteShortDouble(lasten, ids::kSchneelastUngeprueft, wert);
}

// A null section or one without a property list is left as it is. After the clearing, both
// validity flags read as false too.
void ResetLastParameter(TUniversalObject* lasten) {
  if (!lasten) return;
  if (TPropertyList_Short* alle = lasten->ShortProperties()) alle->Clear();
}

// Both tests are strict: q = 0.8 with s = 0 gives valid wind and invalid snow, and a section just
// reset gives false twice.
void UpdateGueltigkeit(TUniversalObject* lasten) {
  SetWindlastGueltig(lasten, GetGeschwindigkeitsdruck(lasten) > 0.0);
  SetSchneelastGueltig(lasten, GetSchneelast(lasten) > 0.0);
}

}  // namespace statics::LastParameterListUK
