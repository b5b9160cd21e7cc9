#pragma once
// The load section as the Spanish rules use it (ids in LastParameterList_Const.h,
// namespace esp). 80002 to 80015 have the German kinds and roles, so their
// accessors are the German ones; the zones are the Spanish zones and 80016
// holds the terrain category. A missing property reads as 0, false or the
// empty text; no accessor raises.

#include <cstdint>

#include "statics/model/LastParameterList.h"

namespace statics::LastParameterListESP {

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
using LastParameterList::GetNorddeutschesTiefland;
using LastParameterList::SetNorddeutschesTiefland;
using LastParameterList::SetSchneelastAussergewoehnlich;
using LastParameterList::GetBereichsListe;
// Every value zeroed, the areas emptied, every short property removed.
using LastParameterList::ResetLastParameter;
// WindlastGueltig := q > 0, then SchneelastGueltig := s > 0.
using LastParameterList::UpdateGueltigkeit;

// Zones and category read as the low byte; the setters store what they are given.
uint8_t GetSchneelastzone(const TUniversalObject* lasten);  // 1..7
void SetSchneelastzone(TUniversalObject* lasten, int32_t zone);
uint8_t GetWindlastzone(const TUniversalObject* lasten);  // 1 A, 2 B, 3 C
void SetWindlastzone(TUniversalObject* lasten, int32_t zone);
uint8_t GetGelaendekategorie(const TUniversalObject* lasten);  // 1..5 = I..V
void SetGelaendekategorie(TUniversalObject* lasten, int32_t kategorie);

}  // namespace statics::LastParameterListESP
