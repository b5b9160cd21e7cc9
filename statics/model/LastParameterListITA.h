#pragma once
// The load section as the Italian rules use it (ids in LastParameterList_Const.h,
// namespace ita): the Spanish use of 80002 to 80016 (the category being the
// roughness class A..D) and two values of its own, the distance to the coast
// and the snow surroundings.

#include <cstdint>

#include "statics/model/LastParameterListESP.h"

namespace statics::LastParameterListITA {

using namespace LastParameterListESP;  // the shared accessors, the reset and the validity update

// Snow zone 1 "1a", 2 "1b", 3 "2", 4 "3"; wind zone 1..9; roughness class 1 A .. 4 D.
// Surroundings 1 open, 2 normal, 3 sheltered (low byte; stored as given).
uint8_t GetUmgebung(const TUniversalObject* lasten);
void SetUmgebung(TUniversalObject* lasten, int32_t umgebung);
// Distance to the coast in whole metres; may be negative.
int32_t GetAbstandZurKueste(const TUniversalObject* lasten);
void SetAbstandZurKueste(TUniversalObject* lasten, int32_t meter);

}  // namespace statics::LastParameterListITA
