#pragma once
// The exposed-site section (request object "Exponiert"): the topography
// coefficient that raises the wind load on hills, ridges and cliffs.

class TUniversalObject;

namespace statics {

double GetTopographieBeiwert(const TUniversalObject* exponiert);  // 70006, 0 when missing
void SetTopographieBeiwert(TUniversalObject* exponiert, double wert);

}  // namespace statics
