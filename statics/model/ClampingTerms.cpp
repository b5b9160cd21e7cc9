/*
 * Answers questions about module clamping and rail direction from the plan, the house and the
 * module type; the later terms build on the earlier ones, and nothing is stored.
 */
#include "statics/model/ClampingTerms.h"

#include "productstore/DBModulList.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/HausParameterList_const.h"
#include "statics/model/PlanungsParameter.h"

namespace statics {

bool ClampedOnShortSide(const TUniversalObject* plan) {
  const TUniversalObject* modul = GetModultyp(plan);
  // A plan without a module type counts as not clamped on the short side.
  return GetKlemmungKurzeSeite(plan) && modul && TModulListe::GetShortSide(modul);
}

bool RailsUpTheSlope(const TUniversalObject* plan) {
  const int o = GetModulausrichtung(plan);
  const bool kurz = ClampedOnShortSide(plan);
  // Short-side clamping flips the answer for orientations 0 and 1; any other orientation gives
  // false.
  return (o == 1 && !kurz) || (o == 0 && kurz);
}

bool IsFirstSolarModule(const TUniversalObject* modul) { return modul && TModulListe::GetFirstSolar(modul); }

bool IsFirstSolarOnPurlins(const TUniversalObject* modul, const TUniversalObject* haus) {
  return IsFirstSolarModule(modul) && GetUnterkonstruktion(haus) == kUnterkonstruktionHolz &&
         GetBefestigungsart(haus) == kBefestigungPfetten;
}

bool IsFirstSolarCase(const TUniversalObject* plan, const TUniversalObject* haus) {
  return IsFirstSolarOnPurlins(GetModultyp(plan), haus) && GetProperty10120(plan) == 0;
}

}  // namespace statics
