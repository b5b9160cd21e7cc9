#pragma once
// The UK load rules as pure functions: the characteristic ground snow load by
// snow zone and altitude, the roof snow shape coefficient and pitch factor,
// and the peak velocity pressure from the basic wind speed of the map with
// its altitude factor, the exposure factor by height and distance to the sea
// and the town factor by height and distance from the town edge. A value
// that cannot be determined is -1. Nothing is logged.
//
// Snow zones 1..6 of the snow map; terrain categories 1 sea or lakeside,
// 2 country, 3 town; roof forms as the house (1 mono-pitch, 2 trough,
// 3 duopitch, 4 hipped main face, 5 hipped end face).

#include <cstdint>

#include "statics/model/CalcDEU_LastParameter.h"

namespace statics::CalcUK_LastParameter {

// cos of the eave pitch (forms 1 to 4) or of the gable pitch (form 5), as in
// Germany; -1 for any other form.
using CalcDEU_LastParameter::GetNeigungsfaktor;

// sk = 0.15 + (0.1 Z + 0.05) + (A - 100) / 525 in kN/m2, Z = the zone (6.5
// for zone 6), A the altitude in whole metres; -1 for zones outside 1..6.
double GetSchneelastBoden(uint8_t schneelastzone, int32_t gelaendehoehe);

// mu by the eave pitch alone, whatever the roof form: 0.8 up to 15 degrees,
// rising to 1.2 at 30, falling to 0 at 60; -1 below 0.
double GetSchneeformbeiwert(uint8_t dachform, double traufwinkel, double giebelwinkel);

// Exposure factor by the effective height z - hdis (m) and the distance to
// the sea (km); 4.25 outside the heights 2 to 30 m.
double GetExpositionsfaktor(double hoehe, double verdraengungshoehe, double abstandKuesteKm);
// Town factor by the effective height (m) and the distance from the town
// edge (km); 1.0 outside the heights 2 to 30 m.
double GetStadtfaktor(double hoehe, double verdraengungshoehe, double abstandStadtKm);

// q in kN/m2 for the category, the altitude (whole m), the distances to the
// sea and from the town edge (whole m), the height z (m) and the basic wind
// speed of the map (m/s): qb × ce (categories 1, 2) or qb × ce × cT
// (category 3), qb = 0.613 (vmap (1 + 0.001 A))² / 1000; -1 for another
// category or a wind speed of 0.
double GetGeschwindigkeitsdruck(uint8_t gelaendekategorie, int32_t gelaendehoehe, int32_t abstandKueste,
                                int32_t abstandStadt, double hoehe, double windgeschwindigkeit);

}  // namespace statics::CalcUK_LastParameter
