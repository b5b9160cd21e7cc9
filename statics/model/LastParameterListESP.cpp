/*
 * Holds the zone and terrain accessors for Spain together with the surroundings and coast distance
 * for Italy. For the remaining values both countries use the German accessors, and Italy also
 * reads its zones and terrain class through the Spanish ones. That sharing works only while the id
 * tables agree, so compile-time checks compare them and stop the build if one table is changed
 * alone. The accessors themselves keep no state and pass values on to the short property helpers.
 */
#include "statics/model/LastParameterListESP.h"

#include "statics/model/LastParameterListITA.h"
#include "statics/model/LastParameterList_Const.h"
#include "statics/model/ShortValues.h"

namespace statics {

namespace {

namespace deu = lastparameter::deu;
namespace esp = lastparameter::esp;
namespace ita = lastparameter::ita;

// The German accessors serve these ids only because the tables agree on them.
template <class T>
constexpr bool SharesGermanIds() {
  // Compares ids only, not the type of the stored value. The zones are left out because Spain and
  // Italy do not use the German zone accessors, whose setters turn out-of-range zones into 0. An
  // id newly shared with Germany has to be added here and in both structs below.
  return T::kGelaendehoehe == deu::kGelaendehoehe && T::kPLZ == deu::kPLZ &&
         T::kSchneelastBoden == deu::kSchneelastBoden && T::kGeschwindigkeitsdruck == deu::kGeschwindigkeitsdruck &&
         T::kSchneeformbeiwert == deu::kSchneeformbeiwert && T::kNeigungsfaktor == deu::kNeigungsfaktor &&
         T::kSchneelast == deu::kSchneelast && T::kExponierteLage == deu::kExponierteLage &&
         T::kSchneelastGueltig == deu::kSchneelastGueltig && T::kWindlastGueltig == deu::kWindlastGueltig &&
         T::kNorddeutschesTiefland == deu::kNorddeutschesTiefland &&
         T::kSchneelastAussergewoehnlich == deu::kSchneelastAussergewoehnlich;
}
// A namespace cannot be a template argument, so this struct presents the Spanish ids as members of
// a type that SharesGermanIds can inspect.
struct EspIds {
  static constexpr int32_t kGelaendehoehe = esp::kGelaendehoehe, kPLZ = esp::kPLZ,
                           kSchneelastBoden = esp::kSchneelastBoden,
                           kGeschwindigkeitsdruck = esp::kGeschwindigkeitsdruck,
                           kSchneeformbeiwert = esp::kSchneeformbeiwert, kNeigungsfaktor = esp::kNeigungsfaktor,
                           kSchneelast = esp::kSchneelast, kExponierteLage = esp::kExponierteLage,
                           kSchneelastGueltig = esp::kSchneelastGueltig, kWindlastGueltig = esp::kWindlastGueltig,
                           kNorddeutschesTiefland = esp::kNorddeutschesTiefland,
                           kSchneelastAussergewoehnlich = esp::kSchneelastAussergewoehnlich;
};
// The Italian counterpart; the member names must be the same as in EspIds, since the template
// looks both up by name.
struct ItaIds {
  static constexpr int32_t kGelaendehoehe = ita::kGelaendehoehe, kPLZ = ita::kPLZ,
                           kSchneelastBoden = ita::kSchneelastBoden,
                           kGeschwindigkeitsdruck = ita::kGeschwindigkeitsdruck,
                           kSchneeformbeiwert = ita::kSchneeformbeiwert, kNeigungsfaktor = ita::kNeigungsfaktor,
                           kSchneelast = ita::kSchneelast, kExponierteLage = ita::kExponierteLage,
                           kSchneelastGueltig = ita::kSchneelastGueltig, kWindlastGueltig = ita::kWindlastGueltig,
                           kNorddeutschesTiefland = ita::kNorddeutschesTiefland,
                           kSchneelastAussergewoehnlich = ita::kSchneelastAussergewoehnlich;
};
// Evaluated while compiling, so the check costs nothing at run time.
static_assert(SharesGermanIds<EspIds>() && SharesGermanIds<ItaIds>());
// Italy reads its zones and class through the Spanish accessors.
static_assert(ita::kSchneelastzone == esp::kSchneelastzone && ita::kWindlastzone == esp::kWindlastzone &&
              ita::kGelaendekategorie == esp::kGelaendekategorie);

// Shared by the byte getters of both countries. The mask keeps the lowest 8 bits: 258 reads as 2
// and -1 as 255.
uint8_t LowByte(const TUniversalObject* lasten, int32_t id) {
  return static_cast<uint8_t>(ReadShortLongInt(lasten, id) & 0xFF);
}

}  // namespace

namespace LastParameterListESP {

uint8_t GetSchneelastzone(const TUniversalObject* lasten) { return LowByte(lasten, esp::kSchneelastzone); }
// Stored without a range check, so the caller is responsible for a meaningful zone; a value above
// 255 would not read back unchanged.
void SetSchneelastzone(TUniversalObject* lasten, int32_t zone) { WriteShortLongInt(lasten, esp::kSchneelastzone, zone); }
uint8_t GetWindlastzone(const TUniversalObject* lasten) { return LowByte(lasten, esp::kWindlastzone); }
void SetWindlastzone(TUniversalObject* lasten, int32_t zone) { WriteShortLongInt(lasten, esp::kWindlastzone, zone); }
uint8_t GetGelaendekategorie(const TUniversalObject* lasten) { return LowByte(lasten, esp::kGelaendekategorie); }
void SetGelaendekategorie(TUniversalObject* lasten, int32_t kategorie) {
  // Italy stores its class through this setter too, so a range check added here would have to suit
  // both countries.
  WriteShortLongInt(lasten, esp::kGelaendekategorie, kategorie);
}

}  // namespace LastParameterListESP

namespace LastParameterListITA {

uint8_t GetUmgebung(const TUniversalObject* lasten) { return LowByte(lasten, ita::kUmgebung); }
void SetUmgebung(TUniversalObject* lasten, int32_t umgebung) { WriteShortLongInt(lasten, ita::kUmgebung, umgebung); }
// Read as the full integer and not through LowByte, because distances exceed a byte: 500 would
// come back as 244. A missing property reads as 0, the same as a site directly on the coast.
int32_t GetAbstandZurKueste(const TUniversalObject* lasten) { return ReadShortLongInt(lasten, ita::kAbstandZurKueste); }
void SetAbstandZurKueste(TUniversalObject* lasten, int32_t meter) {
  WriteShortLongInt(lasten, ita::kAbstandZurKueste, meter);
}

}  // namespace LastParameterListITA

}  // namespace statics
