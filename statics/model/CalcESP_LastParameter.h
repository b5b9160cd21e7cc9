#pragma once
// The Spanish load rules as pure functions: ground snow load by snow zone and
// altitude band, snow shape coefficient, pitch factor and wind pressure from
// wind zone, terrain category and height band. A value that cannot be
// determined is -1; nothing is extrapolated beyond the tables. The formulas
// explain determined values in the calculation log of the calling thread.
//
// Snow zones 1..7; wind zones 1 A, 2 B, 3 C; terrain categories 1..5 = I..V
// (0: none chosen). Roof forms as the house (1 mono-pitch .. 5 hipped end face).

#include <cstdint>
#include <string>

#include "statics/model/CalcDEU_LastParameter.h"

namespace statics::CalcESP_LastParameter {

// sk in kN/m2 at the altitude in whole metres (callers truncate).
double GetSchneelastBoden(uint8_t zone, int32_t gelaendehoehe);
// mu from the eave pitch alone: 1.0 up to 30 degrees, falling to 0 at 60.
double GetSchneeformbeiwert(uint8_t dachform, double traufwinkel, double giebelwinkel);
// cos of the eave pitch (forms 1 to 4) or of the gable pitch (form 5).
using CalcDEU_LastParameter::GetNeigungsfaktor;
// q = qb ce in kN/m2 at the height in metres; category 0 gives 0.
double GetGeschwindigkeitsdruck(uint8_t windlastzone, uint8_t kategorie, double hoehe);

// A number as the calculation log writes it: fixed, 3 decimals, at most 6
// significant digits, the locale's decimal separator.
std::string LogZahl(double wert);

}  // namespace statics::CalcESP_LastParameter
