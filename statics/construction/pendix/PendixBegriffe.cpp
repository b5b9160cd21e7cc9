/*
 * Answers yes-or-no questions about clamping side, rail direction and the special module from
 * plan, module type and house.
 */
#include "statics/construction/pendix/PendixBegriffe.h"

#include "productstore/DBModulList.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/PlanungsParameter.h"

namespace statics {

// Without a module type the answer is no, whatever the plan says.
bool IstKlemmungKurzeSeite(const TUniversalObject* plan) {
  const TUniversalObject* modul = GetModultyp(plan);
  return GetKlemmungKurzeSeite(plan) && modul && TModulListe::GetShortSide(modul);
}

bool SchienenHangaufwaerts(const TUniversalObject* plan) {
  const int o = GetModulausrichtung(plan);
  const bool kurz = IstKlemmungKurzeSeite(plan);
  // An orientation other than 0 or 1 gives false with either clamping.
  return (o == 1 && !kurz) || (o == 0 && kurz);
}

bool IstFirstSolarFall(const TUniversalObject* plan, const TUniversalObject* haus) {
  const TUniversalObject* modul = GetModultyp(plan);
  return modul && TModulListe::GetFirstSolar(modul) && GetProperty10120(plan) == 0 &&
         GetUnterkonstruktion(haus) == 2 && GetBefestigungsart(haus) == 1;
}

}  // namespace statics
