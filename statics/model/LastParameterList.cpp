/*
 * Maps the German load values to numbered short properties of the section object, with a getter
 * and setter per value. The accessors keep no state of their own; they hand the id and value to
 * the typed read and write helpers of ShortValues. Setting a load does not touch the validity
 * flags, so UpdateGueltigkeit has to run after the snow load and velocity pressure have been
 * written. ResetLastParameter empties the section again, including its list of areas.
 */
#include "statics/model/LastParameterList.h"

#include "objectstore/PropertyShort.h"
#include "objectstore/ScalarProperties.h"
#include "objectstore/UniList.h"
#include "objectstore/UniObject.h"
#include "statics/model/LastParameterList_Const.h"
#include "statics/model/ShortValues.h"

namespace statics::LastParameterList {

namespace ids = lastparameter::deu;

// Takes a non-const section, unlike the other getters, because reading may rewrite the stored
// property.
double GetGelaendehoehe(TUniversalObject* lasten) {
  // Older projects kept whole metres; converted once so the section holds
  // the double form from now on.
  return ReadShortDoubleConverting(lasten, ids::kGelaendehoehe);
}

void SetGelaendehoehe(TUniversalObject* lasten, double meter) {
  WriteShortDouble(lasten, ids::kGelaendehoehe, meter);
}

std::string GetPLZ(const TUniversalObject* lasten) { return ReadShortText(lasten, ids::kPLZ); }
void SetPLZ(TUniversalObject* lasten, const std::string& plz) { WriteShortText(lasten, ids::kPLZ, plz); }

uint8_t GetSchneelastzone(const TUniversalObject* lasten) {
  // The setter below stores 0 to 5, so the mask matters only for integers written by other means:
  // 257 would read as 1.
  return static_cast<uint8_t>(ReadShortLongInt(lasten, ids::kSchneelastzone) & 0xFF);
}
void SetSchneelastzone(TUniversalObject* lasten, int32_t zone) {
  // Zone 6 or -1 is stored as 0 and not clamped to the nearest zone, so a wrong input cannot pass
  // as a real zone.
  WriteShortLongInt(lasten, ids::kSchneelastzone, zone >= 1 && zone <= 5 ? zone : 0);
}
uint8_t GetWindlastzone(const TUniversalObject* lasten) {
  return static_cast<uint8_t>(ReadShortLongInt(lasten, ids::kWindlastzone) & 0xFF);
}
void SetWindlastzone(TUniversalObject* lasten, int32_t zone) {
  WriteShortLongInt(lasten, ids::kWindlastzone, zone >= 1 && zone <= 8 ? zone : 0);
}

// Each use defines the getter and setter pair declared by the macro of the same name in the
// header. The id is passed separately, so name and id must be matched by hand in the list below.
#define STATICS_LAST_DOUBLE(Name, Id)                                                   \
  double Get##Name(const TUniversalObject* lasten) { return ReadShortDouble(lasten, Id); } \
  void Set##Name(TUniversalObject* lasten, double wert) { WriteShortDouble(lasten, Id, wert); }
#define STATICS_LAST_FLAG(Name, Id)                                                      \
  bool Get##Name(const TUniversalObject* lasten) { return ReadShortBoolean(lasten, Id); } \
  void Set##Name(TUniversalObject* lasten, bool wert) { WriteShortBoolean(lasten, Id, wert); }

STATICS_LAST_DOUBLE(SchneelastBoden, ids::kSchneelastBoden)
STATICS_LAST_DOUBLE(Geschwindigkeitsdruck, ids::kGeschwindigkeitsdruck)
STATICS_LAST_DOUBLE(Schneeformbeiwert, ids::kSchneeformbeiwert)
STATICS_LAST_DOUBLE(Neigungsfaktor, ids::kNeigungsfaktor)
STATICS_LAST_DOUBLE(Schneelast, ids::kSchneelast)
STATICS_LAST_FLAG(ExponierteLage, ids::kExponierteLage)
STATICS_LAST_FLAG(SchneelastGueltig, ids::kSchneelastGueltig)
STATICS_LAST_FLAG(WindlastGueltig, ids::kWindlastGueltig)
STATICS_LAST_FLAG(NorddeutschesTiefland, ids::kNorddeutschesTiefland)
STATICS_LAST_DOUBLE(SchneelastAussergewoehnlich, ids::kSchneelastAussergewoehnlich)

#undef STATICS_LAST_DOUBLE
#undef STATICS_LAST_FLAG

TUniversalList* GetBereichsListe(const TUniversalObject* lasten) { return lasten ? lasten->Children() : nullptr; }

void ResetLastParameter(TUniversalObject* lasten) {
  if (!lasten) return;
  SetGelaendehoehe(lasten, 0.0);
  SetPLZ(lasten, "");
  SetSchneelastzone(lasten, 0);
  SetWindlastzone(lasten, 0);
  SetSchneelastBoden(lasten, 0.0);
  SetGeschwindigkeitsdruck(lasten, 0.0);
  SetSchneeformbeiwert(lasten, 0.0);
  SetNeigungsfaktor(lasten, 0.0);
  SetSchneelast(lasten, 0.0);
  SetExponierteLage(lasten, false);
  SetSchneelastGueltig(lasten, false);
  SetWindlastGueltig(lasten, false);
  SetNorddeutschesTiefland(lasten, false);
  SetSchneelastAussergewoehnlich(lasten, 0.0);
  if (TUniversalList* bereiche = lasten->Children()) bereiche->Clear();
  // Clearing has to stay last, since it also removes what the setters above have just written, as
  // well as values under ids that only another country's table uses. Afterwards the getters fall
  // back to 0, false or the empty text.
  if (TPropertyList_Short* alle = lasten->ShortProperties()) alle->Clear();
}

void UpdateGueltigkeit(TUniversalObject* lasten) {
  // Both flags are derived from the stored values: a pressure of 0.65 sets its flag, while 0, a
  // negative or a missing value clears it.
  SetWindlastGueltig(lasten, GetGeschwindigkeitsdruck(lasten) > 0.0);
  SetSchneelastGueltig(lasten, GetSchneelast(lasten) > 0.0);
}

}  // namespace statics::LastParameterList
