#pragma once
// The Italian load rules as pure functions: ground snow load by snow zone and
// altitude, snow shape coefficient, pitch factor, snow exposure coefficient of
// the surroundings, and the wind pressure from wind zone, roughness class,
// altitude, distance to the coast, height and pitch. A value that cannot be
// determined is -1; nothing is extrapolated beyond the tables. The formulas
// explain their values in the calculation log of the calling thread.
//
// Snow zones 1 "1a", 2 "1b", 3 "2", 4 "3"; wind zones 1..9; roughness classes
// 1 A .. 4 D; surroundings 1 open, 2 normal, 3 sheltered.

#include <cstdint>

#include "statics/model/CalcESP_LastParameter.h"

namespace statics::CalcITA_LastParameter {

// qsk in kN/m2 at the altitude in whole metres (callers truncate), 0..1500 m.
double GetSchneelastBoden(uint8_t zone, int32_t gelaendehoehe);
// mu from the eave pitch alone: 0.8 up to 30 degrees, falling to 0 at 60.
double GetSchneeformbeiwert(uint8_t dachform, double traufwinkel, double giebelwinkel);
using CalcESP_LastParameter::GetNeigungsfaktor;
// Snow exposure coefficient: 0.9 open, 1.0 normal, 1.1 sheltered.
double GetSchneeCe(uint8_t umgebung);

// Basic wind speed vb in m/s at the altitude (m); -1 outside 0..1500 m or zones 1..9.
double GetBasisWindgeschwindigkeit(uint8_t zone, int32_t gelaendehoehe);
// Exposure category 1..5 (I..V) of the site; 0 where the table has none.
uint8_t GetExpositionskategorie(uint8_t zone, uint8_t klasse, int32_t abstandZurKueste, int32_t gelaendehoehe);

// q = vb^2 / 1600 ce 1.2 (1 + sin alpha) in kN/m2; z in m, alpha in degrees.
double GetGeschwindigkeitsdruck(uint8_t zone, uint8_t klasse, int32_t gelaendehoehe, int32_t abstandZurKueste,
                                double z, double traufwinkel);

}  // namespace statics::CalcITA_LastParameter
