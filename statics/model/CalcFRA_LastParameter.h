#pragma once
// The French load rules (Eurocode with the French values) as pure functions:
// ground snow load by snow region and altitude, the accidental ground snow
// load of the region, and the peak velocity pressure from the wind region,
// the terrain category and the height. A value that cannot be determined is
// -1; no value is extrapolated beyond its table. Nothing is logged.
//
// Snow regions: 1 A1, 2 A2, 3 B1, 4 B2, 5 C1, 6 C2, 7 D, 8 E. Wind regions:
// 1..4 mainland, 5 Guadeloupe, 6 Guyane, 7 Martinique, 8 Reunion. Terrain
// categories 1..5 (0, II, IIIa, IIIb, IV).

#include <cstdint>

#include "statics/model/CalcDEU_LastParameter.h"

namespace statics::CalcFRA_LastParameter {

// The shape coefficient and the pitch factor follow the German rules.
using CalcDEU_LastParameter::GetNeigungsfaktor;
using CalcDEU_LastParameter::GetSchneeformbeiwert;

// sk in kN/m2 at the altitude in whole metres (callers truncate); -1 above 2000 m.
double GetSchneelastBoden(uint8_t region, int32_t gelaendehoehe);
// sAd in kN/m2; 0 for regions without an accidental load.
double GetSchneelastAussergewoehnlich(uint8_t region);

// vb,0 in m/s, z0 and zmin in m; -1 outside the tables.
double GetBasisWindgeschwindigkeit(uint8_t region);
double GetRauhigkeitslaenge(uint8_t kategorie);
double GetMindesthoehe(uint8_t kategorie);

// kr = 0.19 (z0 / z0,II)^0.07.
double GetGelaendefaktor(double z0II, double z0);
// cr = kr ln(max(z, zmin) / z0).
double GetRauhigkeitsbeiwert(double z, double zmin, double z0, double kr);
// Iv = kI / (co ln(max(z, zmin) / z0)).
double GetTurbulenzintensitaet(double z, double zmin, double z0, double co, double kI);

// qp = (cr vb)^2 (1 + 7 Iv) / 1600 in kN/m2 at the height z in metres.
double GetGeschwindigkeitsdruck(uint8_t region, uint8_t kategorie, double z);

}  // namespace statics::CalcFRA_LastParameter
