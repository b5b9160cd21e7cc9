#pragma once
// The load section as the French rules use it (ids in LastParameterList_Const.h,
// namespace fra). The values 80002 to 80013 have the German kinds and roles,
// so their accessors are the German ones; the zones are the French regions,
// 80014 says whether the region has an accidental snow load, 80015 holds that
// accidental GROUND load sAd, 80016 the terrain category. A missing property
// reads as 0, false or the empty text; no accessor raises.

#include <cstdint>

#include "statics/model/LastParameterList.h"

namespace statics::LastParameterListFRA {

using LastParameterList::GetGelaendehoehe;
using LastParameterList::SetGelaendehoehe;
using LastParameterList::SetPLZ;
using LastParameterList::GetSchneelastBoden;
using LastParameterList::SetSchneelastBoden;
using LastParameterList::GetGeschwindigkeitsdruck;
using LastParameterList::SetGeschwindigkeitsdruck;
using LastParameterList::GetSchneeformbeiwert;
using LastParameterList::SetSchneeformbeiwert;
using LastParameterList::GetNeigungsfaktor;
using LastParameterList::SetNeigungsfaktor;
using LastParameterList::GetSchneelast;
using LastParameterList::SetSchneelast;
using LastParameterList::GetExponierteLage;
using LastParameterList::SetExponierteLage;
using LastParameterList::GetSchneelastGueltig;
using LastParameterList::SetSchneelastGueltig;
using LastParameterList::GetWindlastGueltig;
using LastParameterList::SetWindlastGueltig;
using LastParameterList::GetSchneelastAussergewoehnlich;  // sAd of the region (ground)
using LastParameterList::SetSchneelastAussergewoehnlich;
using LastParameterList::GetBereichsListe;

// Regions and category read as the low byte; the setters store what they are
// given, without a range check.
uint8_t GetSchneelastzone(const TUniversalObject* lasten);  // 1 A1 .. 8 E
void SetSchneelastzone(TUniversalObject* lasten, int32_t region);
uint8_t GetWindlastzone(const TUniversalObject* lasten);    // 1..8
void SetWindlastzone(TUniversalObject* lasten, int32_t region);
uint8_t GetGelaendekategorie(const TUniversalObject* lasten);  // 1..5
void SetGelaendekategorie(TUniversalObject* lasten, int32_t kategorie);
// The region has an accidental snow load (80014).
bool GetAussergewoehnlicherFall(const TUniversalObject* lasten);
void SetNorddeutschesTiefland(TUniversalObject* lasten, bool faellt);

// The German reset: every value zeroed, the areas emptied, every short
// property removed.
void ResetLastParameter(TUniversalObject* lasten);

// WindlastGueltig := q > 0; SchneelastGueltig := s >= 0 (0 is valid in France).
void UpdateGueltigkeit(TUniversalObject* lasten);

}  // namespace statics::LastParameterListFRA
