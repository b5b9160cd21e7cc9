#pragma once
// The Australian load rules as pure functions: the ground snow load by snow
// region, altitude, importance level and terrain category with its four
// factor tables, the roof snow shape coefficient and pitch factor, and the
// site wind pressure from the regional wind speed and the terrain/height
// multiplier. A value that cannot be determined is -1. Nothing is logged.
//
// Snow regions 1 AN, 2 AC, 3 AS, 4 AT; wind regions 1 A, 2 W, 3 B, 4 C, 5 D;
// terrain categories 1..4; importance levels 1..4; surroundings 1 sheltered,
// 2 semi-sheltered, 3 windswept; roof forms as the house.

#include <cstdint>

#include "statics/model/CalcDEU_LastParameter.h"

namespace statics::CalcAU_LastParameter {

// cos of the eave pitch (forms 1 to 4) or of the gable pitch (form 5), as in
// Germany; -1 for any other form.
using CalcDEU_LastParameter::GetNeigungsfaktor;

// kR by snow region and kI by importance level (-1 outside 1..4); kT by
// terrain category (1.3 for any other) and kU by surroundings (1.0 for any
// other).
double GetRegionsfaktor(uint8_t schneeregion);
double GetWichtigkeitsfaktor(uint8_t importanceLevel);
double GetGelaendefaktor(uint8_t gelaendekategorie);
double GetUmgebungsfaktor(uint8_t umgebung);

// sg in kN/m2 at the altitude h in m (as stored, not truncated):
// AN, AC: kI kR (2.8 h / 1000 - 1.2) at every altitude;
// AS: the same from 600 to 1200 m, kI kT (h / 1000)^2.2 above, -1 below 600 m;
// AT: with h' = h + 300, kI kR (2.8 h' / 1000 - 1.2) from 300 to 900 m,
// kI kT (h' / 1000)^2.2 above, -1 below 300 m. -1 when kR or kI is -1.
double GetSchneelastBoden(uint8_t schneeregion, uint8_t gelaendekategorie, uint8_t importanceLevel,
                          double gelaendehoehe);

// mu by the gable pitch (form 5) or the eave pitch (other forms): 0.7 below
// 10 degrees, falling linearly to 0 at 60, 0 above. Never -1.
double GetSchneeformbeiwert(uint8_t dachform, double traufwinkel, double giebelwinkel);

// Regional wind speed VR in m/s and terrain/height multiplier M at the
// building height in m; -1 outside the tables (a level, region or category
// still to be chosen).
double GetRegionaleWindgeschwindigkeit(uint8_t importanceLevel, uint8_t windregion);
double GetHoehenbeiwert(uint8_t windregion, uint8_t gelaendekategorie, double hoehe);

// q = (VR M)² / 1600 in kN/m2; -1 outside the tables. The altitude does not
// enter.
double GetGeschwindigkeitsdruck(uint8_t windregion, uint8_t gelaendekategorie, uint8_t importanceLevel,
                                double gelaendehoehe, double hoehe);

}  // namespace statics::CalcAU_LastParameter
