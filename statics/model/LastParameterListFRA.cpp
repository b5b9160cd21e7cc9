/*
 * Reads and writes the load section under the French ids, as short properties of the object passed
 * in, so nothing is held here between calls. Accessors of this namespace that are not defined here
 * are the German ones, tied to the same numbers by the compile-time check below. The loads have to
 * be stored before UpdateGueltigkeit runs, because it derives both validity flags from the values
 * it finds at that moment.
 */
#include "statics/model/LastParameterListFRA.h"

#include "statics/model/LastParameterList_Const.h"
#include "statics/model/ShortValues.h"

namespace statics::LastParameterListFRA {

namespace ids = lastparameter::fra;
namespace deu = lastparameter::deu;

// The German accessors serve these ids only because both tables agree on them.
static_assert(ids::kGelaendehoehe == deu::kGelaendehoehe && ids::kPLZ == deu::kPLZ &&
              ids::kSchneelastBoden == deu::kSchneelastBoden &&
              ids::kGeschwindigkeitsdruck == deu::kGeschwindigkeitsdruck &&
              ids::kSchneeformbeiwert == deu::kSchneeformbeiwert && ids::kNeigungsfaktor == deu::kNeigungsfaktor &&
              ids::kSchneelast == deu::kSchneelast && ids::kExponierteLage == deu::kExponierteLage &&
              ids::kSchneelastGueltig == deu::kSchneelastGueltig && ids::kWindlastGueltig == deu::kWindlastGueltig &&
              ids::kSchneelastAussergewoehnlich == deu::kSchneelastAussergewoehnlich);

namespace {
uint8_t LowByte(const TUniversalObject* lasten, int32_t id) {
  // Just the lowest eight bits survive: a stored 257 reads back as 1 and -1 as 255, although the
  // setters keep the full integer.
  return static_cast<uint8_t>(ReadShortLongInt(lasten, id) & 0xFF);
}
}  // namespace

uint8_t GetSchneelastzone(const TUniversalObject* lasten) { return LowByte(lasten, ids::kSchneelastzone); }
void SetSchneelastzone(TUniversalObject* lasten, int32_t region) {
  WriteShortLongInt(lasten, ids::kSchneelastzone, region);
}
uint8_t GetWindlastzone(const TUniversalObject* lasten) { return LowByte(lasten, ids::kWindlastzone); }
void SetWindlastzone(TUniversalObject* lasten, int32_t region) { WriteShortLongInt(lasten, ids::kWindlastzone, region); }
uint8_t GetGelaendekategorie(const TUniversalObject* lasten) { return LowByte(lasten, ids::kGelaendekategorie); }
void SetGelaendekategorie(TUniversalObject* lasten, int32_t kategorie) {
  WriteShortLongInt(lasten, ids::kGelaendekategorie, kategorie);
}
bool GetAussergewoehnlicherFall(const TUniversalObject* lasten) {
  return ReadShortBoolean(lasten, ids::kAussergewoehnlicherFall);
}
// Writes the property that GetAussergewoehnlicherFall reads (80014); the two form a pair despite
// their names.
void SetNorddeutschesTiefland(TUniversalObject* lasten, bool faellt) {
  WriteShortBoolean(lasten, ids::kAussergewoehnlicherFall, faellt);
}

void ResetLastParameter(TUniversalObject* lasten) { LastParameterList::ResetLastParameter(lasten); }

void UpdateGueltigkeit(TUniversalObject* lasten) {
  SetWindlastGueltig(lasten, GetGeschwindigkeitsdruck(lasten) > 0.0);
  // A load of exactly 0 passes, and so does a missing one, which reads as 0; a negative value such
  // as -1 clears the flag.
  SetSchneelastGueltig(lasten, GetSchneelast(lasten) >= 0.0);
}

}  // namespace statics::LastParameterListFRA
