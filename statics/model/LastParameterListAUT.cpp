/*
 * Maps the Austrian load values to short properties of the section object, through the id table of
 * namespace aut. Altitude reading and the reset are delegated to the German functions, while the
 * other accessors go directly to the read and write helpers. The validity flags are not kept up to
 * date by the setters; UpdateGueltigkeit derives them once pressure and snow load have been
 * written.
 */
#include "statics/model/LastParameterListAUT.h"

#include "statics/model/LastParameterList.h"
#include "statics/model/LastParameterList_Const.h"
#include "statics/model/ShortValues.h"

namespace statics::LastParameterListAUT {

namespace ids = lastparameter::aut;

// The German reader converts an older integer altitude; it serves this id
// only because both tables agree on it.
static_assert(ids::kGelaendehoehe == lastparameter::deu::kGelaendehoehe);

// The section is non-const because the delegated read may replace an integer altitude by a double.
double GetGelaendehoehe(TUniversalObject* lasten) { return LastParameterList::GetGelaendehoehe(lasten); }
void SetGelaendehoehe(TUniversalObject* lasten, double meter) {
  WriteShortDouble(lasten, ids::kGelaendehoehe, meter);
}
std::string GetStadtname(const TUniversalObject* lasten) { return ReadShortText(lasten, ids::kStadtname); }
void SetStadtname(TUniversalObject* lasten, const std::string& stadt) {
  WriteShortText(lasten, ids::kStadtname, stadt);
}
uint8_t GetSchneelastzone(const TUniversalObject* lasten) {
  // Only the low byte comes back, though the setter stores the full integer unchecked: 258 would
  // be stored as such and read as 2.
  return static_cast<uint8_t>(ReadShortLongInt(lasten, ids::kSchneelastzone) & 0xFF);
}
void SetSchneelastzone(TUniversalObject* lasten, int32_t zone) { WriteShortLongInt(lasten, ids::kSchneelastzone, zone); }
uint8_t GetGelaendekategorie(const TUniversalObject* lasten) {
  return static_cast<uint8_t>(ReadShortLongInt(lasten, ids::kGelaendekategorie) & 0xFF);
}
void SetGelaendekategorie(TUniversalObject* lasten, int32_t kategorie) {
  WriteShortLongInt(lasten, ids::kGelaendekategorie, kategorie);
}

// The id comes from the accessor name, so a new value needs a constant of the same name with a
// leading k in the aut table.
#define STATICS_AUT_DOUBLE(Name)                                                                          \
  double Get##Name(const TUniversalObject* lasten) { return ReadShortDouble(lasten, ids::k##Name); }      \
  void Set##Name(TUniversalObject* lasten, double wert) { WriteShortDouble(lasten, ids::k##Name, wert); }
#define STATICS_AUT_FLAG(Name)                                                                            \
  bool Get##Name(const TUniversalObject* lasten) { return ReadShortBoolean(lasten, ids::k##Name); }       \
  void Set##Name(TUniversalObject* lasten, bool wert) { WriteShortBoolean(lasten, ids::k##Name, wert); }

STATICS_AUT_DOUBLE(Vb0)
STATICS_AUT_DOUBLE(SchneelastBoden)
STATICS_AUT_DOUBLE(Geschwindigkeitsdruck)
STATICS_AUT_DOUBLE(Schneeformbeiwert)
STATICS_AUT_DOUBLE(Neigungsfaktor)
STATICS_AUT_DOUBLE(Schneelast)
STATICS_AUT_FLAG(ExponierteLage)
STATICS_AUT_FLAG(SchneelastGueltig)
STATICS_AUT_FLAG(WindlastGueltig)

#undef STATICS_AUT_DOUBLE
#undef STATICS_AUT_FLAG

void SetNorddeutschesTiefland(TUniversalObject* lasten, double wert) {
  WriteShortDouble(lasten, ids::kNorddeutschesTiefland, wert);
}

// The German reset suits this section because it ends by clearing the whole short property list,
// which also removes ids that Austria uses with another meaning or type. It empties the child list
// of areas as well and returns at once on a null section.
void ResetLastParameter(TUniversalObject* lasten) { LastParameterList::ResetLastParameter(lasten); }

void UpdateGueltigkeit(TUniversalObject* lasten) {
  SetWindlastGueltig(lasten, GetGeschwindigkeitsdruck(lasten) > 0.0);
  // Unlike the German and Australian rule, 0 counts as valid here and only a negative load clears
  // the flag. A missing load reads as 0 and therefore sets it, so the snow load should be written
  // before this call.
  SetSchneelastGueltig(lasten, GetSchneelast(lasten) >= 0.0);
}

}  // namespace statics::LastParameterListAUT
